/*
 * Drives the match from phase to phase: it starts a round or the pause before it, deals the active
 * players to sides, records results and ends the map once a score reaches the limit. StartRound
 * sets the clocks and the phase, and StartNewRound and SwitchTeams then put players on their sides
 * through EnterRound. EndRound and EndMap store a phase and a deadline counted from Now, and start
 * nothing themselves. Spectators stay in the player list but are passed over when sides are dealt.
 */
#include "Game/VornMatchRules.h"

#include "Engine/Core/Scalar.h"
#include "Engine/Core/Text.h"
#include "Text/VornColorCodes.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32 BaseScoreLimit = 1500;
constexpr int32 SurvivalPoints = 175;
constexpr double MapOverSeconds = 10;
} // namespace

void FVornMatchRules::StartRound()
{
    RoundTimeLeft = RoundSeconds;
    // Drops the deadline that an earlier EndRound may have left.
    PhaseEndTime = -1;
    Phase = PreRoundPause > 0 ? EVornRoundPhase::Pause : EVornRoundPhase::Round;
    if (Phase == EVornRoundPhase::Pause)
        PauseEndTime = Now + PreRoundPause;
}

void FVornMatchRules::EnterRound(FVornRulesPlayer& Player, EVornTeam Team)
{
    // Runs even for a player who keeps his side, because it also clears his streak and unspent
    // rewards.
    ChangeSide(Player, Team);
    if (bClassEachRound && Player.bHuman)
    {
        Player.bClassChosen = false;
        Player.bAwaitingClass = false;
    }
    SpawnPlayerRecord(Player);
}

void FVornMatchRules::StartNewRound(int32 ZombieId)
{
    StartRound();
    for (FVornRulesPlayer& Player : Players)
    {
        // An id that matches no active player leaves everyone a hunter.
        if (Player.IsActive())
            EnterRound(Player, Player.Id == ZombieId ? EVornTeam::Zombie : EVornTeam::Hunter);
    }

    const FVornRulesPlayer* Zombie = FindPlayer(ZombieId);
    const std::string ZombieName = Zombie ? Zombie->Name : std::string();
    Notify(OnAnnounce, Printf("New round! %s is the zombie", ZombieName));
    if (ZombieName.empty())
        return;
    Notify(OnEventLine, Printf("%s can't be shot, just bashed.", VornUI::EndColorsAfter(ZombieName)));
    Notify(OnNotice, ZombieId, "Hunters can only bash you till reinforcements");
}

void FVornMatchRules::SwitchTeams()
{
    StartRound();
    for (FVornRulesPlayer& Player : Players)
    {
        // The old side is read before EnterRound overwrites it: one zombie and four hunters become
        // four zombies and one hunter.
        if (Player.IsActive())
            EnterRound(Player, Player.IsZombie() ? EVornTeam::Hunter : EVornTeam::Zombie);
    }
    Notify(OnAnnounce, "New round! Teams switched");
}

bool FVornMatchRules::ForceNewRound()
{
    const bool bLacksASide = CountTeam(EVornTeam::Zombie) == 0 || CountTeam(EVornTeam::Hunter) == 0;
    if (!IsRoundOrPause() || !bLacksASide || CountActivePlayers() < 2)
        return false;
    StartNewRound(PickRandomPlayer());
    return true;
}

void FVornMatchRules::WaitForPlayers()
{
    Phase = EVornRoundPhase::Waiting;
    PhaseEndTime = -1;
    for (FVornRulesPlayer& Player : Players)
    {
        if (!Player.IsActive())
            continue;
        // Must be worked out before the team is overwritten below. A living hunter keeps his body
        // and is not spawned again.
        const bool bNeedsNewBody = Player.IsZombie() || !Player.bAlive;
        Player.Team = EVornTeam::Hunter;
        if (bNeedsNewBody)
            SpawnPlayerRecord(Player);
    }
    Notify(OnAnnounce, "Waiting for players...");
}

void FVornMatchRules::SetRoundResult(EVornRoundWinner Winner, const std::string& Reason)
{
    RoundWinner = Winner;
    RoundReason = Reason;
    // Goes up with each result, so two rounds with the same winner and reason can still be told
    // apart.
    ++RoundResultSeq;
}

void FVornMatchRules::EndRound(EVornRoundWinner Winner, const std::string& Reason, double RoundOverSeconds,
                               int32 ZombieId)
{
    SetRoundResult(Winner, Reason);
    Phase = EVornRoundPhase::RoundOver;
    PhaseEndTime = Now + RoundOverSeconds;
    NextZombieId = ZombieId;
}

void FVornMatchRules::EndRoundBySurvival()
{
    // Points are paid before SwitchTeams, which would turn these hunters into zombies.
    for (FVornRulesPlayer& Player : Players)
    {
        if (Player.Team == EVornTeam::Hunter)
            AddScore(Player, SurvivalPoints);
    }
    Notify(OnAnnounce, "The hunters survived!");
    SetRoundResult(EVornRoundWinner::Hunters, "Survived until the round timer ran out");
    // If the limit was reached, EndMap has already set MapOver, and SwitchTeams would overwrite
    // that phase with a new round.
    if (!CheckMaxScore())
        SwitchTeams();
}

int32 FVornMatchRules::GetScoreLimit() const
{
    // The backend names the multiplier: a huge one gives the largest limit, never a negative one.
    const int64 Limit = int64{std::max(1, FMath::RoundToInt(XpMultiplier))} * BaseScoreLimit;
    // A multiplier of 2 gives 3000, and 0.3 rounds to 0, is raised to 1 and gives 1500. The
    // product is made in 64 bits so that it can pass the int32 range before it is cut.
    return static_cast<int32>(std::min<int64>(Limit, std::numeric_limits<int32>::max()));
}

bool FVornMatchRules::CheckMaxScore()
{
    const int32 Limit = GetScoreLimit();
    const auto Winner =
        std::ranges::find_if(Players, [Limit](const FVornRulesPlayer& Player) { return Player.Score >= Limit; });
    if (Winner == Players.end())
        return false;

    // Names the first player in list order who is at the limit. The scores are then cut to it
    // before EndMap compares them: 1575 and 1500 under a limit of 1500 end as a tie.
    Notify(OnAnnounce, Printf("** %s reached the Max Score! **", VornUI::EndColorsAfter(Winner->Name)));
    for (FVornRulesPlayer& Player : Players)
        Player.Score = std::min(Player.Score, Limit);
    Notify(OnMapEnd);
    EndMap();
    return true;
}

void FVornMatchRules::EndMap()
{
    Phase = EVornRoundPhase::MapOver;
    MapOverEndTime = Now + MapOverSeconds;

    const auto Best = std::ranges::max_element(Players, {}, &FVornRulesPlayer::Score);
    const bool bHasPlayers = Best != Players.end();
    // Best may be dereferenced only when there are players. A best score held twice is a tie and
    // leaves MapWinner empty.
    bMapTie = bHasPlayers && std::ranges::count(Players, Best->Score, &FVornRulesPlayer::Score) > 1;
    MapWinner = bHasPlayers && !bMapTie ? Best->Name : std::string();
}

void FVornMatchRules::StartNextMap()
{
    MapTimeLeft = MapSeconds;
    for (FVornRulesPlayer& Player : Players)
        Player.Score = 0;

    if (CountActivePlayers() < 2)
        Phase = EVornRoundPhase::Waiting;
    else
        StartNewRound(PickRandomPlayer());
}
