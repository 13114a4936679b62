/*
 * Drives the match frame by frame. The rules go first, so that the killcam, the freeze at a new
 * round and the map change work with the phase of this same frame. Slower chores such as uploads,
 * the heartbeat, the ban list and the bot fill run on timers of their own, and a periodic sync of
 * the player states closes the frame.
 */
#include "Backend/VornServerPerf.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Stats.h"
#include "Engine/World/World.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornSceneHooks.h"
#include "LagComp/VornNetStats.h"
#include "Match/VornPasswordGuard.h"

namespace
{
constexpr float SyncPeriodSeconds = 0.25f;
constexpr float BotFillPeriodSeconds = 2;
constexpr float HeartbeatPeriodSeconds = 30;
constexpr float ProgressPeriodSeconds = 60;
constexpr float BanListPeriodSeconds = 60;

// How long a respawn, and the result of a round, wait for a killcam beyond its delay.
constexpr double KillcamRespawnSeconds = 12;
constexpr double RoundKillcamSeconds = 10;

// People go through their own player controller; a bot merely has its movement input ignored.
void SetFrozen(AController& Controller, bool bFrozen)
{
    if (AVornPlayerController* Player = Cast<AVornPlayerController>(&Controller))
        Player->SetNewRoundFrozen(bFrozen);
    else
        Controller.SetIgnoreMoveInput(bFrozen);
}
} // namespace

void AVornGameMode::Tick(float DeltaSeconds)
{
    if (GetNetMode() == NM_DedicatedServer)
        FVornServerPerf::RecordFrame(*GetWorld());
    MeasureFrameRate();

    STAT_SCOPE("VornGM_Tick");
    VornNetStats::Tick(*GetWorld(), DeltaSeconds);
    // A vote whose time is up is settled here.
    if (Vote.IsRunning() && GetWorld()->GetTimeSeconds() - Vote.StartTime >= FVornVote::Seconds)
        ResolveVote(false);
    TickRules(DeltaSeconds);
    TickKillcam();
    TickWeather(DeltaSeconds);
    TickUpkeep(DeltaSeconds);
    UpdateNewRoundFreeze();
    TickMapChange(DeltaSeconds);
    if (Scenes)
        Scenes->Tick();
    if (SyncTimer.Elapse(DeltaSeconds, SyncPeriodSeconds))
        SyncPlayerStates();
}

void AVornGameMode::MeasureFrameRate()
{
    ++FpsSampleFrames;
    const double Now = FPlatformTime::Seconds();
    if (Now - FpsSampleTime < 1)
        return;
    // 63 frames in 1.05 seconds give 60. While FpsSampleTime is still 0 there is no start to
    // measure from, so 0 is shown until the next sample.
    GetGameState().ServerFps = FpsSampleTime > 0 ? static_cast<float>(FpsSampleFrames / (Now - FpsSampleTime)) : 0;
    FpsSampleTime = Now;
    FpsSampleFrames = 0;
}

void AVornGameMode::TickRules(float DeltaSeconds)
{
    STAT_SCOPE("VornGM_Rules");
    const bool bKillcam = IsKillcamEnabled();
    // Set anew each frame, before the rules tick, so that a changed killcam setting counts at
    // once. A killcam delay of 5 seconds gives 17 for a respawn and 15 for the result of a round.
    Rules.KillcamRespawnDelay = bKillcam ? GetKillcamDelay() + KillcamRespawnSeconds : 0;
    Rules.RoundOverKillcamDelay = bKillcam ? GetKillcamDelay() + RoundKillcamSeconds : 0;
    CopyClassTuning();
    Rules.Tick(DeltaSeconds);
}

void AVornGameMode::TickUpkeep(float DeltaSeconds)
{
    if (ProgressTimer.Elapse(DeltaSeconds, ProgressPeriodSeconds))
        UploadProgress();
    if (HeartbeatTimer.Elapse(DeltaSeconds, HeartbeatPeriodSeconds))
    {
        // Shares the period of the heartbeat, so logged commands wait 30 seconds at most in normal
        // play.
        UploadCommandLog();
        SendHeartbeat();
    }
    if (SecondTimer.Elapse(DeltaSeconds, 1))
    {
        CheckAfk();
        CheckPendingVerifications();
        FVornPasswordGuard::Get().Flush(FPlatformTime::Seconds());
    }
    if (BanListTimer.Elapse(DeltaSeconds, BanListPeriodSeconds))
        RequestBanList();
    if (BotsTimer.Elapse(DeltaSeconds, BotFillPeriodSeconds))
        UpdateBotFill();
}

void AVornGameMode::UpdateNewRoundFreeze()
{
    if (Rules.Phase == EVornRoundPhase::Pause)
    {
        // The insert succeeds once per controller, so each is frozen a single time, and somebody
        // who joins during the pause is caught in the next frame.
        for (const auto& [PlayerId, Controller] : Controllers)
            if (Controller && FrozenControllers.insert(Controller).second)
                SetFrozen(*Controller, true);
        return;
    }
    // Outside the pause the set is normally empty and this does nothing; in the first frame after
    // it, everybody is released.
    for (AController* Controller : FrozenControllers)
        if (Controller)
            SetFrozen(*Controller, false);
    FrozenControllers.clear();
}
