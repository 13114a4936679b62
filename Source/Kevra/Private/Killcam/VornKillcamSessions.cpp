/*
 * Turns queued deaths into killcam sessions and sends their recordings to the viewers. Each update
 * empties the queue, stops what the round phase no longer allows, and then lets ChooseDeathCam
 * pick the viewers of each death. A session with viewers is announced and gets part 0 at once; a
 * later update sends part 1. A death that nobody can watch gets the ordinary waiting times back
 * instead. The session list is the shared state: a viewer is told to stop before his session is
 * dropped, except when it merely grows too old.
 */
#include "Killcam/VornKillcamSessions.h"

#include "Engine/Core/Log.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Match/VornRespawn.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr double SecondsBefore = FVornKillcamRecord::SecondsBeforeKill;
constexpr double SecondsAfter = FVornKillcamRecord::SecondsAfterKill;
constexpr double MaxSessionSeconds = 60;
constexpr int32 PieceBytes = 1000;
// A round's result stays up this long without a killcam, and this long after the kill in a short one.
constexpr double RoundEndSeconds = 3;
// A little under the full seven seconds, because the oldest frame kept seldom falls exactly on the
// start of the window.
constexpr double FullRecordingSeconds = SecondsBefore - 0.1;
} // namespace

AVornGameMode& UVornKillcamSessions::GetGame() const
{
    return *GetWorld()->GetAuthGameMode<AVornGameMode>();
}

// Goes on while a session is open, even with killcams switched off, because its second part still
// needs frames from after the kill.
bool UVornKillcamSessions::IsRecording() const
{
    return GetGame().IsKillcamEnabled() || !KillcamSessions.empty();
}

void UVornKillcamSessions::UpdateKillcamSessions()
{
    const EVornRoundPhase Phase = GetGame().Rules.Phase;
    // Emptied before the early return below, so deaths from a phase without killcams are dropped
    // and do not surface in a later round.
    const std::vector<FVornPendingDeath> Deaths = std::exchange(PendingDeaths, {});
    if (Phase == EVornRoundPhase::Waiting || Phase == EVornRoundPhase::MapOver)
        return StopKillcamSessions(false);
    if (Phase != EVornRoundPhase::RoundOver)
        StopKillcamSessions(true);
    for (const FVornPendingDeath& Death : Deaths)
        ChooseDeathCam(Death);

    const double Now = GetWorld()->GetTimeSeconds();
    // The exchange runs only once the time has come, so part 1 goes out a single time. Its window
    // leaves out the kill's own moment, which part 0 includes: for a kill at 100, part 0 covers 93
    // up to and including 100, and part 1 what comes after 100 up to 102.
    for (FVornKillcamSession& Session : KillcamSessions)
        if (Now >= Session.KillTime + SecondsAfter && !std::exchange(Session.bPart1Sent, true))
            SendKillcamPart(Session, 1, {Session.KillTime, Session.KillTime + SecondsAfter, false});
    std::erase_if(KillcamSessions,
                  [Now](const FVornKillcamSession& Session) { return Now > Session.KillTime + MaxSessionSeconds; });
}

// The figures are chosen here once and serve both parts, so part 1 carries no track that part 0
// did not ask for.
void UVornKillcamSessions::ChooseDeathCam(const FVornPendingDeath& Death)
{
    FVornKillcamSession Session{.Id = NextKillcamSession++,
                                .KillerId = Death.KillerId,
                                .VictimId = Death.VictimId,
                                .KillTime = Death.Time,
                                .bRound = Death.bLastHunter && GetGame().Rules.Phase == EVornRoundPhase::RoundOver,
                                .Figures = History.SelectFigures(Death.KillerId, Death.VictimId, Death.Time)};
    const FVornKillcamKeptTrack* Killer = History.FindTrack(Death.KillerId);
    // Two frames are the least that can show movement. The killer must also still be known to the
    // rules, because Announce uses him without a check.
    const bool bRecorded = GetGame().Rules.FindPlayer(Death.KillerId) && Killer && Killer->Frames.size() >= 2;
    if (bRecorded)
        Session.Viewers = Session.bRound ? GatherRoundViewers(Death.Time - Killer->Frames.front().Time)
                                         : GatherVictim(Death.VictimId);
    if (Session.Viewers.empty())
    {
        FallBackToDeathCam(Death, Session.bRound);
        return Log::Info("[killcam] geen killcam voor %d door %d (%s)", Death.VictimId, Death.KillerId,
                         bRecorded ? "niemand kijkt" : "geen opname");
    }
    // The header goes ahead of the first pieces. The session joins the list last, after the
    // gathering above has stopped or thinned out the older ones.
    Announce(Session);
    SendKillcamPart(Session, 0, {Death.Time - SecondsBefore, Death.Time, true});
    KillcamSessions.push_back(std::move(Session));
}

// Also shortens the wait at the end of the round when the recording is short: with 4 seconds
// recorded it becomes 4, plus the killcam delay, plus 3. A full recording leaves the delay as it
// was set.
std::vector<int32> UVornKillcamSessions::GatherRoundViewers(double RecordedSeconds)
{
    AVornGameMode& Game = GetGame();
    if (RecordedSeconds < FullRecordingSeconds)
        Game.Rules.SetRoundEndDelay(FMath::Max(RecordedSeconds, 0.0) + Game.GetKillcamDelay() + RoundEndSeconds);
    // Players still watching their own death are cut off as well, since everybody moves to the
    // round's killcam.
    StopKillcamSessions(false);
    std::vector<int32> Viewers;
    // Ids without a controller are left out here, and Announce relies on that.
    for (const auto& [PlayerId, Controller] : Game.Controllers)
        if (Game.FindPlayerControllerById(PlayerId))
            Viewers.push_back(PlayerId);
    return Viewers;
}

// Gives the victim alone, and nobody when he is alive again, has no controller or the round is not
// being played.
std::vector<int32> UVornKillcamSessions::GatherVictim(int32 VictimId)
{
    AVornGameMode& Game = GetGame();
    const FVornRulesPlayer* Victim = Game.Rules.FindPlayer(VictimId);
    if (!Victim || Victim->bAlive || Game.Rules.Phase != EVornRoundPhase::Round ||
        !Game.FindPlayerControllerById(VictimId))
        return {};
    // Ends what he was still watching, so that he is never in two sessions.
    RemoveKillcamViewer(VictimId);
    return {VictimId};
}

// The rules have planned for a killcam; without one the wait is as short as it is with killcams off.
void UVornKillcamSessions::FallBackToDeathCam(const FVornPendingDeath& Death, bool bRoundCam)
{
    AVornGameMode& Game = GetGame();
    if (bRoundCam)
        return Game.Rules.SetRoundEndDelay(RoundEndSeconds);
    // Only a human victim had his respawn planned around a killcam here; for others nothing
    // changes.
    if (const FVornRulesPlayer* Victim = Game.Rules.FindPlayer(Death.VictimId); !Victim || !Victim->bHuman)
        return;
    Game.Rules.SetRespawnDelay(Death.VictimId, VornDeathCamSeconds(Death.bInfected));
    // The erase tells whether a class pick was still waiting for the death cam, so it is scheduled
    // only then, and once.
    if (Game.DeathCamPending.erase(Death.VictimId))
        Game.ScheduleClassPick(Death.VictimId, VornDeathCamSeconds(true));
}

// Uses the killer and the viewers' controllers unchecked; ChooseDeathCam has just made sure of
// both.
void UVornKillcamSessions::Announce(const FVornKillcamSession& Session) const
{
    AVornGameMode& Game = GetGame();
    const FVornRulesPlayer& Killer = *Game.Rules.FindPlayer(Session.KillerId);
    const FVornRulesPlayer* Victim = Game.Rules.FindPlayer(Session.VictimId);
    const FVornKillcamHeader Header{.Session = Session.Id,
                                    .bRound = Session.bRound,
                                    .bSkippable = !Session.bRound,
                                    .KillerName = Killer.Name,
                                    .VictimName = Victim ? Victim->Name : "",
                                    .bKillerZombie = Killer.Team == EVornTeam::Zombie,
                                    .Delay = static_cast<float>(Game.GetKillcamDelay())};
    for (const int32 ViewerId : Session.Viewers)
        Game.FindPlayerControllerById(ViewerId)->ClientKillcamStart(Header);
}

void UVornKillcamSessions::SendKillcamPart(const FVornKillcamSession& Session, uint8 Part,
                                           const FVornKillcamWindow& Window) const
{
    // Start and end are those of the whole killcam in both parts; only the window decides which
    // frames and events go in.
    FVornKillcamRecord Record{.KillTime = Session.KillTime,
                              .StartTime = Session.KillTime - SecondsBefore,
                              .EndTime = Session.KillTime + SecondsAfter,
                              .KillerId = Session.KillerId,
                              .VictimId = Session.VictimId,
                              .bRound = Session.bRound};
    History.BuildRecord(Window, Session.Figures, Record);
    const std::vector<uint8> Bytes = Record.Encode();
    const std::vector<std::vector<uint8>> Pieces = VornKillcam::SplitIntoPieces(Bytes, PieceBytes);
    // Looked up again, because a viewer may have left between the two parts. The last piece is
    // known by its address, not its contents, so the loop must take the pieces by reference.
    for (const int32 ViewerId : Session.Viewers)
        if (AVornPlayerController* Viewer = GetGame().FindPlayerControllerById(ViewerId))
            for (const std::vector<uint8>& Piece : Pieces)
                Viewer->ClientKillcamChunk(Session.Id, Part, Piece, &Piece == &Pieces.back());
    Log::Info("[killcam] sessie %d deel %d: %d bytes in %d stukken, %d sporen, %d gebeurtenissen, %d kijkers%s",
              Session.Id, Part, Num(Bytes), Num(Pieces), Num(Record.Tracks), Num(Record.Events), Num(Session.Viewers),
              Session.bRound ? " (ronde)" : "");
}

void UVornKillcamSessions::StopKillcamSessions(bool bOnlyRoundSessions)
{
    std::erase_if(KillcamSessions, [&](const FVornKillcamSession& Session) {
        if (bOnlyRoundSessions && !Session.bRound)
            return false;
        for (const int32 ViewerId : Session.Viewers)
            if (AVornPlayerController* Viewer = GetGame().FindPlayerControllerById(ViewerId))
                Viewer->ClientKillcamStop(Session.Id);
        return true;
    });
}

// Also works for a player whose controller has gone: he is taken out without a message. A personal
// session ends with its last viewer, but a round's session stays.
void UVornKillcamSessions::RemoveKillcamViewer(int32 PlayerId)
{
    AVornPlayerController* Viewer = GetGame().FindPlayerControllerById(PlayerId);
    for (FVornKillcamSession& Session : KillcamSessions)
        if (std::erase(Session.Viewers, PlayerId) > 0 && Viewer)
            Viewer->ClientKillcamStop(Session.Id);
    std::erase_if(KillcamSessions,
                  [](const FVornKillcamSession& Session) { return !Session.bRound && Session.Viewers.empty(); });
}

void UVornKillcamSessions::HandleKillcamDone(int32 PlayerId, int32 SessionId)
{
    const auto Session = std::ranges::find(KillcamSessions, SessionId, &FVornKillcamSession::Id);
    // A message about a session that has ended, or that he does not watch, must not bring him back
    // early; a round's killcam cannot be skipped at all.
    if (Session == KillcamSessions.end() || Session->bRound || std::ranges::count(Session->Viewers, PlayerId) == 0)
        return;
    if (GetGame().Rules.RespawnNow(PlayerId))
        return Log::Info("[killcam] speler %d klaar met sessie %d", PlayerId, SessionId);
    // No respawn ends his part: a new round has begun, or it waits for his class. He has seen it all.
    RemoveKillcamViewer(PlayerId);
}
