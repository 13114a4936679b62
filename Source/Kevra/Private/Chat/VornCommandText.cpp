/*
 * Turns typed chat lines into command words, and turns lists, names, durations and rights into
 * text for the chat. VornSplitCommandLine yields a FVornCommandLine, whose Rest and Arg let a
 * command read its arguments by index without checking the count first. The duration and rights
 * functions work from two constant tables, so reading a word and printing a name stay in step. No
 * function here keeps state between calls.
 */
#include "Chat/VornCommandText.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

#include <algorithm>

namespace
{
constexpr int32 MinutesPerHour = 60;
constexpr int32 MinutesPerDay = 24 * MinutesPerHour;
constexpr int32 PermanentMinutes = 600000;

constexpr struct
{
    char Letter;
    int32 Minutes;
} TimeUnits[] = {{'m', 1}, {'h', MinutesPerHour}, {'d', MinutesPerDay}, {'w', 7 * MinutesPerDay}};

// VornRightsName keeps the last row whose level is reached, so the rows must stand in ascending
// order of Level.
constexpr struct
{
    int32 Level;
    const char* Name;
    std::string_view Word;
    // A row that gives no long word repeats its Word here, so both comparisons in VornParseRights
    // always have something valid to read.
    std::string_view LongWord = Word;
} RightsLevels[] = {
    {EVornRights::Guest, "Guest", "guest"},
    {EVornRights::Registered, "Registered", "registered"},
    {EVornRights::VIP, "VIP", "vip"},
    {EVornRights::Infantry, "Infantry", "infantry"},
    {EVornRights::Moderator, "Moderator", "mod", "moderator"},
    {EVornRights::Admin, "Admin", "admin"},
    {EVornRights::HighAdmin, "High admin", "highadmin"},
    {EVornRights::SuperAdmin, "Super admin", "super", "superadmin"},
    {EVornRights::Manager, "Manager", "manager"},
    {EVornRights::Owner, "Owner", "owner"},
};

bool IsControlCharacter(char32_t Character)
{
    return Character < 0x20 || (Character >= 0x7F && Character < 0xA0);
}
} // namespace

std::string FVornCommandLine::Rest(int32 Index) const
{
    // The clamp keeps the start inside the list: with two arguments, Rest(5) begins at the end and
    // joins nothing, and Rest(-1) joins both.
    return Str::Join({Args.begin() + std::clamp(Index, 0, Num(Args)), Args.end()}, " ");
}

std::string FVornCommandLine::Arg(int32 Index) const
{
    return IsValidIndex(Args, Index) ? Args[Index] : std::string();
}

std::optional<FVornCommandLine> VornSplitCommandLine(std::string_view Line)
{
    const std::string Text = Str::Trim(Line);
    if (!Text.starts_with('!') && !Text.starts_with('@'))
        return {};
    const std::vector<std::string> Words = Str::SplitWords(Text.substr(1));
    // A lone "!" has no words, and front() below needs at least one.
    if (Words.empty())
        return {};
    return FVornCommandLine{Text.starts_with('@'), Str::ToLower(Words.front()), {Words.begin() + 1, Words.end()}};
}

std::string VornCleanChatText(std::string_view Text)
{
    // The replacement works on code points, not bytes. In UTF-8 the bytes 0x80 to 0x9F also occur
    // inside ordinary letters, such as the second byte of "À", and replacing them there would
    // break the letter.
    std::u32string Characters = Str::ToUtf32(Text);
    std::ranges::replace_if(Characters, IsControlCharacter, U' ');
    return Str::FromUtf32(Characters);
}

std::vector<std::string> VornWrapList(const std::string& Head, const std::vector<std::string>& Items, int32 MaxChars)
{
    std::vector<std::string> Lines{Head};
    for (int32 Index = 0; Index < Num(Items); ++Index)
    {
        const std::string& Item = Items[Index];
        if (Index == 0)
        {
            Lines.back() += Head.empty() ? Item : " " + Item;
        }
        else if (Str::Len(Lines.back()) + 2 + Str::Len(Item) > MaxChars)
        {
            // The length test counts the ", " and the new item, but not this closing comma. With
            // MaxChars 10, "Maps: abc" (9) plus 2 plus 1 makes 12, so the line ends as "Maps:
            // abc," and the item starts the next one.
            Lines.back() += ",";
            Lines.push_back(Item);
        }
        else
        {
            Lines.back() += ", " + Item;
        }
    }
    return Lines;
}

std::string VornJoinFirst(std::vector<std::string> Items, int32 MaxItems)
{
    if (Num(Items) > MaxItems)
    {
        Items.resize(MaxItems);
        Items.push_back("...");
    }
    return Str::Join(Items, ", ");
}

std::string VornNormalForm(std::string_view Name)
{
    return Str::ToLower(VornUI::StripColorCodes(Name));
}

std::string VornFormatDuration(int64 Seconds)
{
    // Negative input counts as 0, and leftover seconds are dropped. 187000 seconds are 3116
    // minutes: 2 days and 236 minutes, shown as "2d 3h".
    const int64 Minutes = std::max<int64>(Seconds, 0) / 60;
    const int64 Days = Minutes / MinutesPerDay;
    const int64 Hours = Minutes % MinutesPerDay / MinutesPerHour;
    if (Days > 0)
        return Printf("%dd %dh", Days, Hours);
    return Hours > 0 ? Printf("%dh %dm", Hours, Minutes % MinutesPerHour) : Printf("%dm", Minutes);
}

int32 VornParseBanMinutes(std::string_view Text)
{
    std::string Word = Str::ToLower(Text);
    if (Word == "perm" || Word == "long" || Word == "alot")
        return PermanentMinutes;
    // Without a unit letter the number is taken as minutes. An empty word has to leave here too,
    // because back() below needs a character.
    if (Word.empty() || Str::IsNumeric(Word))
        return std::max(Str::ToInt(Word), 0);

    const char Letter = Word.back();
    Word.pop_back();
    if (!Str::IsNumeric(Word))
        return 0;
    const double Count = Str::ToDouble(Word);
    // Seconds round up and give at least one minute, so "90s" gives 2 and "0s" gives 1. The other
    // units round to the nearest minute: "1.5d" is 1.5 * 1440 = 2160.
    if (Letter == 's')
        return std::max(FMath::CeilToInt(Count / 60), 1);
    for (const auto& Unit : TimeUnits)
        if (Unit.Letter == Letter)
            return std::max(FMath::RoundToInt(Count * Unit.Minutes), 0);
    return 0;
}

std::string VornRightsName(int32 Level)
{
    // Starting from the first row gives a level below every row a name as well.
    const char* Name = RightsLevels[0].Name;
    for (const auto& Row : RightsLevels)
        if (Level >= Row.Level)
            Name = Row.Name;
    return Name;
}

std::optional<int32> VornParseRights(std::string_view Word)
{
    for (const auto& Row : RightsLevels)
        if (Str::Equals(Word, Row.Word) || Str::Equals(Word, Row.LongWord))
            return Row.Level;
    return {};
}

std::vector<std::string> VornGiveableRightsWords()
{
    std::vector<std::string> Words;
    // One word is listed per level, the short one where a row has two: "mod", not "moderator".
    for (const auto& Row : RightsLevels)
        if (Row.Level < EVornRights::Owner)
            Words.emplace_back(Row.Word);
    return Words;
}
