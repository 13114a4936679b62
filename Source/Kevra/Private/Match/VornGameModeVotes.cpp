/*
 * Runs the end-of-map ballot, carries out votes that players have called, and moves the server to
 * the next map. TickMapChange drives the ballot: when the rules reach MapOver it opens one, counts
 * it down, takes the winner, and lets a second countdown end in TravelToMap. ChangeMap goes round
 * the ballot and reaches TravelToMap through a timer. The ballots stay in the game mode, keyed by
 * player id, while options, counts and winner are written to the game state. bMapVoteRunning and
 * bMapChanging keep the MapOver phase from opening a second ballot.
 */
#include "Backend/VornServerConfig.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Map/VornMapData.h"
#include "Match/VornPlayerNames.h"

#include <utility>

namespace
{
constexpr int32 MaxOtherMaps = 4;
constexpr float MapVoteSeconds = 25;
constexpr float IntermissionSeconds = 10;
// 0 would read as "no intermission" on the clients.
constexpr float MinIntermissionShown = 0.01f;
constexpr double ChangeMapDelaySeconds = 3;

void RemoveMap(std::vector<std::string>& Maps, const std::string& Unwanted)
{
    std::erase_if(Maps, [&](const std::string& Map) { return Str::Equals(Map, Unwanted); });
}

// The first of the most wanted; without any vote, any but the last, which is the current map.
int32 ChooseWinner(const std::vector<int32>& Counts)
{
    // max_element gives the first of equal counts, so a tie goes to the lower index: {0, 2, 2}
    // gives 1. With {0, 0, 0} the draw is between 0 and 1. A single option gives 0. Counts must
    // not be empty, which DrawVoteOptions ensures by adding the current map.
    const auto Best = std::ranges::max_element(Counts);
    return *Best > 0 ? static_cast<int32>(Best - Counts.begin()) : FMath::RandRange(0, FMath::Max(Num(Counts) - 2, 0));
}
} // namespace

void AVornGameMode::TickMapChange(float DeltaSeconds)
{
    if (Rules.Phase == EVornRoundPhase::MapOver && !bMapVoteRunning && !bMapChanging)
        StartMapVote();
    // The countdown is handled before the ballot, so the frame that closes the ballot takes
    // nothing off the intermission it has just started. Once the countdown falls to zero this
    // block is skipped, so one countdown asks for one travel.
    if (TravelCountdown > 0)
    {
        TravelCountdown -= DeltaSeconds;
        GetGameState().IntermissionTimeLeft = FMath::Max(TravelCountdown, MinIntermissionShown);
        if (TravelCountdown <= 0)
            TravelToMap(NextMap);
    }
    if (bMapVoteRunning)
        UpdateMapVote(DeltaSeconds);
}

std::vector<std::string> AVornGameMode::DrawVoteOptions() const
{
    std::vector<std::string> Maps = VornMapData::ListInstalledMaps();
    if (GetNetMode() == NM_DedicatedServer)
        Maps = FVornServerConfig::Get().FilterByRotation(Maps);
    RemoveMap(Maps, CurrentMap);
    // The previous map is dropped when enough others remain to fill the list. Five others lose it
    // and leave four; with four others it stays.
    if (Num(Maps) > MaxOtherMaps)
        RemoveMap(Maps, PrevMap);

    // A Fisher-Yates shuffle, done before the list is cut, so that the cut keeps a random
    // selection.
    for (int32 Index = Num(Maps) - 1; Index > 0; --Index)
        std::swap(Maps[Index], Maps[FMath::RandRange(0, Index)]);
    // Without the minimum, resize would pad a short list with empty map names.
    Maps.resize(FMath::Min(Num(Maps), MaxOtherMaps));
    // The current map must stay last, because ChooseWinner leaves out the last index when nobody
    // has voted.
    Maps.push_back(CurrentMap);
    return Maps;
}

void AVornGameMode::StartMapVote()
{
    UploadProgress();
    AVornGameState& State = GetGameState();
    State.VoteOptions = DrawVoteOptions();
    State.VoteTimeLeft = MapVoteSeconds;
    State.VoteWinner.clear();
    MapVoteBallots.clear();
    // With the ballots cleared, this writes one zero per option. ChooseWinner needs that
    // full-length list even if no vote comes in.
    CountBallots();
    bMapVoteRunning = true;
    State.MulticastAnnounce("Vote for the next map!");
}

void AVornGameMode::CastVote(AController* Voter, int32 Option)
{
    // The index check here lets CountBallots use a stored option as an index without testing it
    // again.
    if (!bMapVoteRunning || !Voter || !Voter->PlayerState || !IsValidIndex(GetGameState().VoteOptions, Option))
        return;
    // Keyed by player id, so a second vote replaces the first instead of adding to it.
    MapVoteBallots[Voter->PlayerState->GetPlayerId()] = Option;
    CountBallots();
}

void AVornGameMode::CountBallots() const
{
    AVornGameState& State = GetGameState();
    State.VoteCounts.assign(State.VoteOptions.size(), 0);
    for (const auto& [PlayerId, Option] : MapVoteBallots)
        ++State.VoteCounts[Option];
}

void AVornGameMode::UpdateMapVote(float DeltaSeconds)
{
    AVornGameState& State = GetGameState();
    State.VoteTimeLeft -= DeltaSeconds;
    if (State.VoteTimeLeft > 0)
        return;

    NextMap = State.VoteWinner = State.VoteOptions[ChooseWinner(State.VoteCounts)];
    State.MulticastAnnounce(Printf("Next map: %s", FormatMapName(NextMap)));
    bMapVoteRunning = false;
    bMapChanging = true;
    State.MapWinner = Rules.MapWinner;
    State.bMapTie = Rules.bMapTie;
    TravelCountdown = State.IntermissionTimeLeft = IntermissionSeconds;
}

void AVornGameMode::CheckVoteMajority()
{
    if (!Vote.IsRunning())
        return;
    const int32 Voters = FMath::Max(CountHumanPlayers(), 1);
    // Yes needs more than half, and no needs just enough to make that impossible. With 4 voters, 3
    // yes pass and 2 no reject; with 5, either side needs 3.
    if (Num(Vote.YesVoters) > Voters / 2)
        ResolveVote(true);
    else if (Num(Vote.NoVoters) >= (Voters + 1) / 2)
        ResolveVote(false);
}

void AVornGameMode::ResolveVote(bool bPassed)
{
    // The ended vote is taken out first, so the effects below work on a copy while Vote is already
    // back at its default.
    const FVornVote Ended = std::exchange(Vote, {});
    LastVoteEndTime = GetWorld()->GetTimeSeconds();
    Log::Info("[callvote] %s: %s (ja %d, nee %d)", bPassed ? "aangenomen" : "verworpen", Ended.Title,
              Num(Ended.YesVoters), Num(Ended.NoVoters));
    GetGameState().MulticastEvent(Printf("Vote %s: %s", bPassed ? "passed" : "failed", Ended.Title));
    if (!bPassed)
        return;

    const FName Kind = Ended.Kind;
    if (Kind == "map" || Kind == "restart")
    {
        ChangeMap(Kind == "map" ? Ended.Argument : CurrentMap);
    }
    else if (Kind == "nextmap" && Rules.IsRoundOrPause())
    {
        // This leads to the map ballot, which TickMapChange opens once the phase reads MapOver.
        Rules.EndMap();
    }
    else if (Kind == "kick" && FindPlayerControllerById(Ended.TargetId))
    {
        UploadProgress(Ended.TargetId);
        KickPlayer(Ended.TargetId, "Kicked by vote");
    }
}

void AVornGameMode::ChangeMap(const std::string& Map)
{
    UploadProgress();
    bMapVoteRunning = false;
    bMapChanging = true;
    GetGameState().MulticastAnnounce(Printf("Changing map to %s", FormatMapName(Map)));
    // Map is captured by value, because the caller's string may be gone when the timer fires.
    GetWorldTimerManager().SetTimer(this, ChangeMapDelaySeconds, [this, Map] { TravelToMap(Map); });
}

void AVornGameMode::TravelToMap(const std::string& Map)
{
    // A new level would forget the timers of the shut-down.
    if (bStopPending)
        return;

    FVornJoinRoster& Roster = FVornJoinRoster::Get();
    // The roster is replaced as a whole, so no entry of an earlier travel remains. Bots are left
    // out of it; the URL below carries BotFillTarget instead.
    Roster = {.Time = FPlatformTime::Seconds()};
    for (const FVornRulesPlayer& Record : Rules.Players)
        if (Record.bHuman)
            Roster.Entries.push_back({GetAccountId(Record.Id), Record.Name, GetRosterAddress(Record.Id),
                                      !Record.bPendingJoin, Record.bJoinAnnounced});

    GetWorld()->GetEngine()->ServerTravel(Printf("/Game/Maps/VornBase?VornMap=%s%s?VornBots=%d?VornPrev=%s", Map,
                                                 GetNetMode() == NM_ListenServer ? "?listen" : "", BotFillTarget,
                                                 CurrentMap));
}
