/*
 * Server calls arrive here on the owning client and change what he sees and hears. A shellshock is
 * kept as a start and an end time, from which the look and fade factors are worked out on demand.
 * A death spawns a camera that turns after the killer, and a killcam may then take over the view
 * until EndKillcam hands it back. The killcam also puts a hold on moving and looking, which has to
 * be raised and dropped in pairs.
 */
#include "Engine/Core/Log.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornClientParts.h"
#include "Game/VornKillcamView.h"
#include "Game/VornPlayerController.h"
#include "Settings/VornPlayerSettings.h"
#include "Settings/VornSoundMixes.h"

#include <utility>

// What takes over the player's senses: shellshock, the death camera and the killcam.

namespace
{
constexpr double ShockLookFadeSeconds = 2;
constexpr double ShockFadeInSeconds = 0.4;
constexpr double ShockFadeOutSeconds = 1;
// The mix is let go early, since it takes a while to fade.
constexpr double ShockMixLeadSeconds = 1.5;

constexpr float DeathCamBlendSeconds = 0.25f;
constexpr double DeathCamTurnSpeed = 6;
constexpr FVector DeathCamAimOffset(0, 0, 50);
constexpr double PitchWithoutKiller = -60;

// Above every other context.
constexpr int32 KillcamPriority = 30;
} // namespace

void AVornPlayerController::ClientPlaceView_Implementation(FVector Location, FRotator Rotation)
{
    SetInitialLocationAndRotation(Location, Rotation);
}

// A shock that would end no later than the running one is ignored, and a longer one moves the end
// but keeps the start, so the fade-in does not play again. After 5 s at time 10 the end is 15: a 2
// s shock at 12 would end at 14 and is dropped, while 6 s at 12 moves the end to 18.
void AVornPlayerController::ClientShellshock_Implementation(float Seconds)
{
    const double Now = GetWorld()->GetTimeSeconds();
    if (Seconds <= 0 || Now + Seconds <= ShellshockEnd || !IsLocalController())
        return;
    if (Now >= ShellshockEnd)
        ShellshockStart = Now;
    ShellshockEnd = Now + Seconds;
    Log::Info("[shellshock] %.0f s", Seconds);
    GetLocalPlayer()->Audio.PushSoundMix(VornSound::GetShockMix());
    // A 5 s shock lets the mix go after 3.5 s; the floor of 0.1 s covers shocks too short for the
    // lead.
    GetWorldTimerManager().SetTimer(ShockMixTimer, this, FMath::Max(Seconds - ShockMixLeadSeconds, 0.1),
                                    [this] { EndShockMix(); });
}

void AVornPlayerController::EndShockMix()
{
    GetLocalPlayer()->Audio.PopSoundMix(VornSound::GetShockMix().Name);
}

float AVornPlayerController::GetShellshockLookFactor() const
{
    return static_cast<float>(
        FMath::Clamp((ShellshockEnd - GetWorld()->GetTimeSeconds()) / ShockLookFadeSeconds, 0.0, 1.0));
}

// The lower of the two ramps wins. In a 5 s shock it is 0.5 at 0.2 s and falls from 1 over the
// last second; a shock under 1.4 s never reaches 1.
float AVornPlayerController::GetShellshockFadeFactor() const
{
    const double Now = GetWorld()->GetTimeSeconds();
    return static_cast<float>(FMath::Clamp(
        FMath::Min((Now - ShellshockStart) / ShockFadeInSeconds, (ShellshockEnd - Now) / ShockFadeOutSeconds), 0.0,
        1.0));
}

void AVornPlayerController::ClientStartDeathCam_Implementation(FVector Position, APawn* Killer,
                                                               const std::string& KillerName, float InRespawnDelay)
{
    if (!IsLocalController())
        return;
    // Goes first, because it clears the killer fields that are filled in below.
    StopDeathCam();
    CloseQuickMenu(false);
    RespawnDelay = InRespawnDelay;
    DeathCamKillerName = KillerName;
    DeathCamTarget = Killer;
    Log::Info("[deathcam] gedood door %s", KillerName);

    const FRotator Rotation = Killer ? (Killer->GetActorLocation() - Position).Rotation()
                                     : FRotator(PitchWithoutKiller, GetControlRotation().Yaw, 0);
    ACameraActor* Camera = GetWorld()->SpawnActor<ACameraActor>(Position, Rotation);
    Camera->Camera->FieldOfView = VornViewportFov(FVornPlayerSettings::Get().FieldOfView, GetViewport());
    DeathCam = Camera;
    SetViewTarget(Camera, DeathCamBlendSeconds);
}

void AVornPlayerController::TickDeathCam(float DeltaSeconds)
{
    // Without a killer the camera keeps the angle it was spawned with.
    if (!DeathCam || !DeathCamTarget)
        return;
    const FVector ToKiller = DeathCamTarget->GetActorLocation() + DeathCamAimOffset - DeathCam->GetActorLocation();
    DeathCam->SetActorRotation(
        FMath::RInterpTo(DeathCam->GetActorRotation(), ToKiller.Rotation(), DeltaSeconds, DeathCamTurnSpeed));
}

void AVornPlayerController::StopDeathCam()
{
    DeathCamKillerName.clear();
    DeathCamTarget = nullptr;
    if (DeathCam)
        DeathCam->Destroy();
}

void AVornPlayerController::ClientKillcamStart_Implementation(const FVornKillcamHeader& Header)
{
    if (!IsLocalController() || IsFrontEnd())
        return;
    const TSubclassOf<AVornKillcamView> Replay = FVornClientParts::Get().Killcam;
    if (!Replay)
        return;
    // Clears an earlier replay along with KillcamView and the hold, so it has to come before the
    // new ones are set.
    EndKillcam();
    Killcam = GetWorld()->SpawnActor(Replay);
    if (!Killcam->StartFromHeader(*this, Header))
        return EndKillcam();
    KillcamView.SkipKeyName = SkipKey.GetDisplayName();
    CloseQuickMenu(false);
    // A skip key that is down already counts only after it has been released.
    if (Header.bSkippable)
        GetPlayerInput()->AddMappingContext(KillcamMapping, KillcamPriority, EPressedKeys::IgnoreUntilReleased);
    SetKillcamHold(true);
}

void AVornPlayerController::ClientKillcamChunk_Implementation(int32 Session, uint8 Part,
                                                              const std::vector<uint8>& Bytes, bool bLast)
{
    if (Killcam && Session == Killcam->Header.Session)
        Killcam->ReceivePiece(Part, Bytes, bLast);
}

void AVornPlayerController::ClientKillcamStop_Implementation(int32 Session)
{
    // Session 0 stops whichever replay is running.
    if (Killcam && (Session == 0 || Session == Killcam->Header.Session))
        EndKillcam();
}

void AVornPlayerController::SkipKillcam()
{
    if (Killcam && KillcamView.bSkippable && !ChatInput && !Menu)
        Killcam->RequestSkip();
}

void AVornPlayerController::EndKillcam()
{
    // Killcam is emptied first, so that code reached from Stop no longer finds a running replay.
    if (AVornKillcamView* Ended = std::exchange(Killcam, nullptr))
    {
        Ended->Stop();
        Ended->Destroy();
        // The death camera gets the view back only while he has no body and does not spectate.
        if (!GetPawn() && !IsSpectating() && DeathCam)
            SetViewTarget(DeathCam);
    }
    KillcamView = {};
    if (IsLocalController())
        GetPlayerInput()->RemoveMappingContext(KillcamMapping);
    SetKillcamHold(false);
}

void AVornPlayerController::SetKillcamHold(bool bHold)
{
    // The ignore calls add up, so a repeated value must not reach them a second time.
    if (std::exchange(bKillcamHold, bHold) == bHold)
        return;
    SetIgnoreMoveInput(bHold);
    SetIgnoreLookInput(bHold);
}
