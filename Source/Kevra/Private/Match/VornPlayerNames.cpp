#include "Match/VornPlayerNames.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Text.h"
#include "Match/VornNameCharacters.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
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

bool IsColorCodeAt(std::u32string_view Text, size_t Index)
{
    return Text[Index] == '^' && Index + 1 < Text.size() && Str::IsDigit(Text[Index + 1]);
}

// Drops what may not be in a name, makes the blanks between words single spaces and those at the ends none, and turns
// the colon of a ": " into "_", so that no name can seem to end before a chat line begins.
std::string CleanName(std::string_view Name)
{
    using namespace VornNameCharacters;
    const std::u32string Text = Str::ToUtf32(Name);
    std::u32string Clean;
    size_t LastVisible = std::u32string::npos;
    bool bSpaceAfterLast = false;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (IsColorCodeAt(Text, Index))
        {
            Clean += Text.substr(Index++, 2);
        }
        else if (IsSpace(Text[Index]))
        {
            bSpaceAfterLast = LastVisible != std::u32string::npos;
        }
        else if (!IsUnwanted(Text[Index]))
        {
            if (std::exchange(bSpaceAfterLast, false))
            {
                if (IsColon(Clean[LastVisible]))
                    Clean[LastVisible] = '_';
                Clean += ' ';
            }
            LastVisible = Clean.size();
            Clean += Text[Index];
        }
    }
    return Str::FromUtf32(Clean);
}
} // namespace

std::string VornClampPlayerName(std::string_view Name)
{
    const std::string Cut =
        VornUI::LeftVisible(Str::Left(CleanName(Name), MaxNameLengthWithCodes), VornMaxVisibleNameLength);
    // The cut may end in a space.
    const std::string Clamped = CleanName(Cut);
    return VornUI::StripColorCodes(Clamped).empty() ? "" : Clamped;
}

bool VornNamesMatch(std::string_view A, std::string_view B)
{
    using VornNameCharacters::Fold;
    const std::u32string PlainA = Str::ToUtf32(VornUI::StripColorCodes(A));
    const std::u32string PlainB = Str::ToUtf32(VornUI::StripColorCodes(B));
    return Fold(PlainA, false) == Fold(PlainB, false) || Fold(PlainA, true) == Fold(PlainB, true);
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
