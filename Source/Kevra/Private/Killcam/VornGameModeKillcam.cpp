/*
 * Ties the game mode to the killcam sessions of its world: deaths, events and the viewers' answers
 * are handed on to that subsystem, which also holds the recorded history. TickKillcam records
 * first and then moves the sessions on, so they work with this tick's frames. Two console
 * variables, the server configuration and the gameplay tuning decide whether killcams run and
 * after what delay.
 */
#include "Armory/VornGameplayTuning.h"
#include "Backend/VornServerConfig.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Stats.h"
#include "Engine/Framework/PlayerState.h"
#include "Game/VornGameMode.h"
#include "Game/VornKillcamHeader.h"
#include "Game/VornPlayerController.h"
#include "Killcam/VornKillcamSessions.h"

namespace
{
// On by default, but it can only switch killcams off: IsKillcamEnabled also needs the server
// configuration's consent.
FConsoleVariable KillcamOn("vorn.Killcam", 1,
                           "Server: killcam na een kill door een andere speler (1) of alleen de oude deathcam (0)");
// Zero is a real setting, no delay at all, which is why a negative value is needed to mean that
// the tuning decides.
FConsoleVariable KillcamDelay("vorn.KillcamDelay", -1,
                              "Server: seconden deathcam tussen dood en killcam (0 = meteen); -1 = DA_Gameplay "
                              "KillcamDelaySeconds (standaard 0,75)");

UVornKillcamSessions& GetSessions(const AVornGameMode& Game)
{
    return Game.GetWorld()->GetSubsystem<UVornKillcamSessions>();
}
} // namespace

bool AVornGameMode::IsKillcamEnabled() const
{
    return KillcamOn.GetBool() && FVornServerConfig::Get().Killcam;
}

double AVornGameMode::GetKillcamDelay() const
{
    // At -1 the tuning's value counts; at 0 the killcam follows at once; at 2 it waits two
    // seconds, if the limit below allows that.
    const float Seconds =
        KillcamDelay.GetFloat() >= 0 ? KillcamDelay.GetFloat() : UVornGameplayTuning::Get()->KillcamDelaySeconds;
    // Whichever source it came from, the delay stays within the limit that the killcam's header
    // sets.
    return FMath::Clamp(Seconds, 0.f, FVornKillcamHeader::MaxDelaySeconds);
}

void AVornGameMode::RemoveKillcamViewer(int32 PlayerId)
{
    GetSessions(*this).RemoveKillcamViewer(PlayerId);
}

void AVornGameMode::HandleKillcamDone(AVornPlayerController* Viewer, int32 Session)
{
    // Sessions go by player id, so a controller without a player state has nothing to report and
    // is passed over.
    if (const APlayerState* Player = Viewer->GetPlayerState<APlayerState>())
        GetSessions(*this).HandleKillcamDone(Player->GetPlayerId(), Session);
}

void AVornGameMode::QueueKillcam(const FVornPendingDeath& Death, AVornCharacter* Victim)
{
    // The victim's pose is recorded at the time of death, before the death is queued. Without it
    // the last frame could be almost a recording interval older than the kill. The victim must not
    // be null.
    GetSessions(*this).History.RecordCharacterNow(*Victim, Death.Time);
    GetSessions(*this).QueueDeath(Death);
}

void AVornGameMode::TickKillcam()
{
    UVornKillcamSessions& Sessions = GetSessions(*this);
    // Only recording depends on this; the sessions are updated in either case.
    if (Sessions.IsRecording())
    {
        STAT_SCOPE("VornGM_KillcamRecord");
        Sessions.History.RecordTick(*GetWorld());
    }
    STAT_SCOPE("VornGM_Killcams");
    Sessions.UpdateKillcamSessions();
}

void VornKillcam::RecordEvent(const UWorld& World, FVornKillcamEvent Event)
{
    const AVornGameMode* Game = World.GetAuthGameMode<AVornGameMode>();
    // Callers need not ask first: where there is no authoritative game mode, or nothing is being
    // recorded, the event is dropped.
    if (!Game || !GetSessions(*Game).IsRecording())
        return;
    // Replaces whatever time the caller gave, so that events share the clock by which RecordTick
    // stamps its frames.
    Event.Time = World.GetTimeSeconds();
    GetSessions(*Game).History.AddEvent(std::move(Event));
}
