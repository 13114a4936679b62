#include "Match/VornPlayerNames.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Text.h"
#include "Match/VornNameCharacters.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace
{
constexpr int32 MaxNameLengthWithCodes = 60;
constexpr double RosterLifeSeconds = 120;

// The highest rights first.
constexpr struct
{
    std::string_view Text;
    int32 Rights;
} ClanTags[] = {{"*|KV|*", EVornRights::Moderator}, {"'KV ~", EVornRights::VIP}};

// What the chat, the scoreboard and the kill feed read at the start of a line or a name: team chat, a bot, the
// server's answer.
constexpr std::string_view PosingMarks[] = {"(Team) ", "[BOT] ", "* "};
constexpr std::string_view ServerName = "SERVER";
constexpr const char* PosingNameRefused = "A name may not look like the server, a bot or team chat";
constexpr const char* EmptyNameRefused = "A name needs at least one letter or number";
// Besides the letters and digits of ASCII: what no address gives a meaning, and the colour codes' "^".
constexpr std::string_view BytesThatTravelAsTheyAre = "-_.~|^";

bool IsColorCodeAt(std::u32string_view Text, size_t Index)
{
    return Text[Index] == '^' && Index + 1 < Text.size() && Str::IsDigit(Text[Index + 1]);
}

// Drops what may not be in a name and the marks beyond the few that one letter may carry, makes the blanks between
// words single spaces and those at the ends none, and turns the colon of a ": " into "_", so that no name can seem to
// end before a chat line begins.
std::string CleanName(std::string_view Name)
{
    using namespace VornNameCharacters;
    const std::u32string Text = Str::ToUtf32(Name);
    std::u32string Clean;
    size_t LastVisible = std::u32string::npos;
    bool bSpaceAfterLast = false;
    std::u32string MarksOnLast;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char32_t Character = Text[Index];
        if (IsColorCodeAt(Text, Index))
        {
            Clean += Text.substr(Index++, 2);
        }
        else if (IsSpace(Character))
        {
            bSpaceAfterLast = LastVisible != std::u32string::npos;
        }
        else if (IsUnwanted(Character))
        {
            // Some of them, such as the variation selectors, are marks too: they draw nothing either way.
        }
        else if (const Str::EMarkKind Mark = Str::GetMarkKind(Character); Mark != Str::EMarkKind::None)
        {
            // A mark on nothing, a ring around a letter, the same mark twice on one letter: none are writing.
            const bool bOnALetter = LastVisible != std::u32string::npos && !bSpaceAfterLast;
            if (Mark == Str::EMarkKind::OnLetter && bOnALetter && Num(MarksOnLast) < MaxMarksOnOneLetter &&
                MarksOnLast.find(Character) == std::u32string::npos)
            {
                MarksOnLast += Character;
                Clean += Character;
            }
        }
        else
        {
            if (std::exchange(bSpaceAfterLast, false))
            {
                if (IsColon(Clean[LastVisible]))
                    Clean[LastVisible] = '_';
                Clean += ' ';
            }
            LastVisible = Clean.size();
            Clean += Character;
            MarksOnLast.clear();
        }
    }
    return Str::FromUtf32(Clean);
}

// The characters at the start of the name that read as the mark, colour codes among them; 0 when it does not begin
// with it.
size_t FindLeadingMark(std::u32string_view Name, std::string_view Mark)
{
    // A character may stand for several of the skeleton's ("m" is "rn"), but not for many.
    const int32 MaxCharacters = 4 * Str::Len(Mark);
    const std::string Wanted = Str::GetConfusableSkeleton(Mark, true);
    std::u32string Plain;
    for (size_t Index = 0; Index < Name.size() && Num(Plain) < MaxCharacters; ++Index)
    {
        if (IsColorCodeAt(Name, Index))
        {
            ++Index;
            continue;
        }
        Plain += Name[Index];
        if (Str::GetConfusableSkeleton(Str::FromUtf32(Plain), true) == Wanted)
            return Index + 1;
    }
    return 0;
}

std::u32string ColorCodesIn(std::u32string_view Text)
{
    std::u32string Codes;
    for (size_t Index = 0; Index < Text.size(); ++Index)
        if (IsColorCodeAt(Text, Index))
            Codes += Text.substr(Index++, 2);
    return Codes;
}

// Takes the marks off the start of a clean name, however many there are, and keeps the colour codes among them.
// Nothing is left of "SERVER".
std::string StripPosingMarks(std::string_view Name)
{
    std::u32string Text = Str::ToUtf32(Name);
    for (bool bFound = true; bFound;)
    {
        bFound = false;
        for (const std::string_view Mark : PosingMarks)
            if (const size_t End = FindLeadingMark(Text, Mark))
            {
                Text = ColorCodesIn(Text.substr(0, End)) + Text.substr(End);
                bFound = true;
            }
    }
    const std::string Left = CleanName(Str::FromUtf32(Text));
    const std::string Plain = VornUI::StripColorCodes(Left);
    return Str::GetConfusableSkeleton(Plain, true) == Str::GetConfusableSkeleton(ServerName, true) ? "" : Left;
}
} // namespace

std::string VornClampPlayerName(std::string_view Name)
{
    const std::string Cut = VornUI::LeftVisible(Str::Left(StripPosingMarks(CleanName(Name)), MaxNameLengthWithCodes),
                                                VornMaxVisibleNameLength);
    // The cut may end in a space.
    const std::string Clamped = StripPosingMarks(CleanName(Cut));
    return VornUI::StripColorCodes(Clamped).empty() ? "" : Clamped;
}

bool VornNamePosesAsAnother(std::string_view Name)
{
    const std::string Clean = CleanName(Name);
    return StripPosingMarks(Clean) != Clean;
}

bool VornNamesMatch(std::string_view A, std::string_view B)
{
    return Str::GetConfusableSkeleton(VornUI::StripColorCodes(A), true) ==
           Str::GetConfusableSkeleton(VornUI::StripColorCodes(B), true);
}

int32 VornRequiredRightsForName(std::string_view Name)
{
    const std::string Plain = VornUI::StripColorCodes(Name);
    for (const auto& Tag : ClanTags)
        if (Str::Contains(Plain, Tag.Text))
            return Tag.Rights;
    return 0;
}

std::string VornStripClanTags(std::string_view Name)
{
    // Taking out a tag or a code can join what was around it into another tag, a colour code or a ": ", and cleaning
    // the blanks that it leaves can join another tag again.
    std::string Result(Name);
    for (std::string Before; Result != Before;)
    {
        Before = Result;
        Result = VornUI::StripColorCodes(Result);
        for (const auto& Tag : ClanTags)
            Result = Str::Replace(Result, Tag.Text, "");
        Result = VornClampPlayerName(Result);
    }
    return Result.empty() ? "#tag" : Result;
}

std::string VornWhyNameChanged(std::string_view Asked, std::string_view Played)
{
    // A colour code may move past a blank, which shows the same.
    const std::string Typed = Str::Trim(Asked);
    if (VornUI::StripColorCodes(Typed) == VornUI::StripColorCodes(Played))
        return {};
    if (VornNamePosesAsAnother(Typed))
        return "a name may not look like the server, a bot or team chat";
    const std::string Clean = VornClampPlayerName(Typed);
    if (Clean.empty() || Str::Equals(Clean, "Player"))
        return "every player needs a name of his own";
    if (Clean != Typed)
        return Str::Len(VornUI::StripColorCodes(CleanName(Typed))) > VornMaxVisibleNameLength
                   ? "a name has at most 20 characters"
                   : "a name holds only characters that show, with single spaces between its words";
    if (VornStripClanTags(Clean) == Played)
        return "the KV clan tag is only for clan members";
    return "that name is already taken on this server";
}

FVornRename VornJudgeRename(std::string_view Asked, int32 Rights, const std::function<bool(std::string_view)>& IsTaken)
{
    FVornRename Rename{VornClampPlayerName(Asked)};
    if (Rename.Name.empty())
        return {"", VornNamePosesAsAnother(Asked) ? PosingNameRefused : EmptyNameRefused};
    if (Rights < VornRequiredRightsForName(Rename.Name))
    {
        Rename.Name = VornStripClanTags(Rename.Name);
        Rename.bClanTagRemoved = true;
    }
    if (IsTaken(Rename.Name))
        return {"", "That name is already taken on this server", Rename.bClanTagRemoved};
    return Rename;
}

FVornRename VornJudgeRename(std::string_view Asked)
{
    return VornJudgeRename(Asked, EVornRights::Owner, [](std::string_view) { return false; });
}

std::string VornSanitizePlayerName(std::string_view Name)
{
    const std::string Cut = VornUI::LeftVisible(Str::Trim(Name), VornMaxVisibleNameLength);
    if (VornUI::StripColorCodes(Cut).empty())
        return "Player";
    std::string Escaped;
    for (const char Byte : Cut)
    {
        const auto Code = static_cast<unsigned char>(Byte);
        if (Code < 0x80 && (std::isalnum(Code) || BytesThatTravelAsTheyAre.find(Byte) != std::string_view::npos))
            Escaped += Byte;
        else
            Escaped += Printf("%%%02X", Code);
    }
    return Escaped;
}

std::string VornNameFromAddress(std::string_view Text)
{
    std::string Name;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const std::string_view Digits = Text.substr(Index + 1, 2);
        if (Text[Index] == '%' && Digits.size() == 2 && std::ranges::all_of(Digits, [](char Digit) {
                return std::isxdigit(static_cast<unsigned char>(Digit)) != 0;
            }))
        {
            Name += static_cast<char>(std::stoi(std::string(Digits), nullptr, 16));
            Index += 2;
        }
        else
            Name += Text[Index];
    }
    return Name;
}

std::string HostFromAddress(std::string_view Address)
{
    const size_t Colon = Address.find(':');
    const bool bHostAndPort = !Address.starts_with('[') && Colon == Address.rfind(':');
    return std::string(bHostAndPort ? Address.substr(0, Colon) : Address);
}

FVornJoinRoster& FVornJoinRoster::Get()
{
    static FVornJoinRoster Roster;
    return Roster;
}

bool FVornJoinRoster::IsFresh(double Now) const
{
    return Time >= 0 && Now - Time <= RosterLifeSeconds;
}

const FVornJoinRoster::FEntry* FVornJoinRoster::FindFormer(std::string_view Address, double Now) const
{
    if (Address.empty() || !IsFresh(Now))
        return nullptr;
    const auto Found = std::ranges::find(Entries, Address, &FEntry::Address);
    return Found == Entries.end() ? nullptr : &*Found;
}

std::optional<std::string> FVornJoinRoster::FindFormerName(std::string_view Address, double Now) const
{
    const FEntry* Former = FindFormer(Address, Now);
    return Former ? std::optional(Former->Name) : std::nullopt;
}

bool FVornJoinRoster::TakeKnownPlayer(int32 AccountId, std::string_view Name, double Now)
{
    if (!IsFresh(Now))
        return false;
    const auto Found = std::ranges::find_if(Entries, [&](const FEntry& Entry) {
        return Entry.bInField &&
               ((AccountId > 0 && Entry.AccountId == AccountId) || (!Name.empty() && Str::Equals(Entry.Name, Name)));
    });
    if (Found == Entries.end())
        return false;
    Entries.erase(Found);
    return true;
}
