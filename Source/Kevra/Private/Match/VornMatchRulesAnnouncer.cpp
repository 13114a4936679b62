/*
 * Turns kills into messages about headshots, first blood, quick series of kills and long sprees.
 * AnnounceKill closes the victim's own series first, then credits the killer if there is one and
 * the round is still running. Messages for one player go through OnBold with an id, and lines
 * without an addressee through OnEventLine.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr double MultiKillWindowSeconds = 3;
constexpr size_t MaxRecentKills = 6;
constexpr const char* MultiKillTexts[] = {"Double kill !", "Multi kill !", "Mega kill !", "Ultra kill !",
                                          "Monster kill !!"};

struct FSpree
{
    const char* Title;
    const char* Suffix;
};

constexpr int32 KillsPerSpree = 3;
constexpr FSpree Sprees[] = {
    {"Killing spree !", "is on a killing spree !"},
    {"Rage !", "is raging !"},
    {"Dominating !", "is dominating !"},
    {"Rampage !", "is on the rampage !"},
    {"Unstoppable !", "is unstoppable !"},
    {"Ownage !", "is owning !"},
    {"Berzerk !", "has gone berzerk !"},
    {"Whicked sick !", "is whicked sick !"},
    {"Godlike !", "is godlike !"},
    {"Holy shit !!", "is 1337 !!"},
};

const FSpree* FindSpree(int32 SpreeKills)
{
    if (SpreeKills < KillsPerSpree || SpreeKills % KillsPerSpree != 0)
        return nullptr;
    // Every third kill moves one title up: 3 gives the first, 6 the second, and 7 gives none. 33
    // kills would be the eleventh, so the last of the ten titles is used again.
    return &Sprees[std::min(size_t(SpreeKills / KillsPerSpree), std::size(Sprees)) - 1];
}
} // namespace

std::string FVornMatchRules::GetMultiKillText(int32 Kills)
{
    // Two kills take index 0 and six take index 4, the last text, which also serves larger
    // numbers. Testing for fewer than two first keeps a negative number out of the unsigned
    // conversion.
    return Kills < 2 ? "" : MultiKillTexts[std::min(size_t(Kills - 2), std::size(MultiKillTexts) - 1)];
}

std::string FVornMatchRules::GetSpreeText(int32 SpreeKills)
{
    const FSpree* Spree = FindSpree(SpreeKills);
    return Spree ? Spree->Title : "";
}

std::string FVornMatchRules::GetSpreeSuffix(const std::string& Name, int32 SpreeKills)
{
    const FSpree* Spree = FindSpree(SpreeKills);
    return Spree ? Printf("%s %s", VornUI::EndColorsAfter(Name), Spree->Suffix) : std::string();
}

void FVornMatchRules::AnnounceKill(FVornRulesPlayer& Victim, FVornRulesPlayer* Killer, bool bBash, bool bHeadshot)
{
    // The old count is read before the reset below. This part also runs without a killer, so a
    // death by the world ends a spree too.
    if (Victim.SpreeKills >= KillsPerSpree)
        Notify(OnEventLine, Printf("%s's spree has finally come to an end...", VornUI::EndColorsAfter(Victim.Name)));
    Victim.SpreeKills = 0;
    Victim.RecentKillTimes.clear();

    // The phase is tested here, so the caller must announce a kill before anything that may end
    // the round.
    if (!Killer || Phase != EVornRoundPhase::Round)
        return;
    if (bHeadshot)
        Notify(OnBold, Killer->Id, bBash ? "Headhunter !" : "Headshot !");
    if (!bFirstBloodDone)
        AnnounceFirstBlood(Victim, *Killer);
    AnnounceMultiKill(*Killer);
    AnnounceSpree(*Killer);
}

void FVornMatchRules::AnnounceFirstBlood(const FVornRulesPlayer& Victim, const FVornRulesPlayer& Killer)
{
    bFirstBloodDone = true;
    Notify(OnBold, Killer.Id, "You got the first blood !");
    Notify(OnBold, Victim.Id, "You are the first blood !");
    Notify(OnEventLine, Printf("%s is the first blood !", VornUI::EndColorsAfter(Victim.Name)));
}

void FVornMatchRules::AnnounceMultiKill(FVornRulesPlayer& Killer)
{
    std::vector<double>& Times = Killer.RecentKillTimes;
    Times.push_back(Now);
    // The window slides with the newest kill. With kills at 0, 2 and 4 seconds, the first has
    // dropped out at 4, so the third kill reads as a double again.
    std::erase_if(Times, [this](double Time) { return Now - Time > MultiKillWindowSeconds; });
    // Six kills already reach the last text, so older times need not be kept.
    if (Times.size() > MaxRecentKills)
        Times.erase(Times.begin());

    if (const std::string Text = GetMultiKillText(int32(Times.size())); !Text.empty())
        Notify(OnBold, Killer.Id, Text);
}

void FVornMatchRules::AnnounceSpree(FVornRulesPlayer& Killer)
{
    // The count goes up with each credited kill, even when no title is due.
    if (!FindSpree(++Killer.SpreeKills))
        return;
    Notify(OnBold, Killer.Id, GetSpreeText(Killer.SpreeKills));
    Notify(OnEventLine, GetSpreeSuffix(Killer.Name, Killer.SpreeKills));
}
