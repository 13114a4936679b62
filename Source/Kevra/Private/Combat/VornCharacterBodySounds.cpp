/*
 * Turns changes in movement, reload and health into sounds. UpdateBodySounds drives the rest, and
 * each part compares the present state with what it kept from the call before, mostly by
 * std::exchange, which reads the old value and stores the new one in one step. The reload part
 * shares ReloadSoundStartTime with the code that shows the magazines.
 */
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Audio/AudioComponent.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"
#include "Map/VornMap.h"
#include "Sound/VornSounds.h"

#include <utility>

// Nothing is sent for these: each machine makes them from the movement and the health that it sees.

namespace
{
constexpr double JumpSoundCmPerSecond = 200;
constexpr double LoudestLandingCmPerSecond = 800;
constexpr double MinLandingVolume = 0.3;
constexpr double MinStepCmPerSecond = 50;
constexpr double StrideCm = 170;
constexpr double CrouchedStrideCm = 120;
constexpr float MinSplashWetness = 0.5f;

constexpr int32 PantingHealth = 30;
constexpr double BreathIntervalSeconds = 2.5;
// A reload that got this far counts as finished, and its sound plays out.
constexpr double FinishedReloadShare = 0.9;
} // namespace

void AVornCharacter::UpdateBodySounds(float DeltaSeconds)
{
    UpdateFootsteps(DeltaSeconds);
    // The exchange stands first so that bWasOnMG is updated on each call, also when the character
    // leaves the gun. Only the change to mounted makes a sound.
    if (!std::exchange(bWasOnMG, bMG) && bMG)
        VornSound::PlayAtLocation(GetWorld(), "MG42_Deploy", GetActorLocation());
    CutAbandonedReloadSound();
    UpdateHealthSounds();
}

void AVornCharacter::UpdateFootsteps(float DeltaSeconds)
{
    const FVector Velocity = GetVelocity();
    const bool bFalling = GetCharacterMovement()->IsFalling();
    const bool bChanged = std::exchange(bWasFalling, bFalling) != bFalling;
    if (bFalling)
    {
        // The upward speed tells a jump from a step off an edge, which starts the fall without it.
        if (bChanged && Velocity.Z > JumpSoundCmPerSecond)
            VornSound::PlayAtLocation(GetWorld(), "Jump", GetFeetLocation());
        // The peak is kept for the landing, when the velocity may already have been stopped by the
        // ground.
        FallSpeedPeak = FMath::Max(FallSpeedPeak, -Velocity.Z);
        return;
    }
    // A fall that peaked at 400 cm/s lands at volume 400 / 800 = 0.5; one at 160 would give 0.2
    // and is raised to 0.3. The exchange clears the peak for the next fall.
    if (bChanged)
        VornSound::PlayAtLocation(
            GetWorld(), "Land", GetFeetLocation(),
            static_cast<float>(
                FMath::Clamp(std::exchange(FallSpeedPeak, 0) / LoudestLandingCmPerSecond, MinLandingVolume, 1.0)));

    // Distance, not time, sets the pace: upright at 340 cm/s, a step sounds about every half
    // second. Standing still keeps the part of a stride already walked.
    if (Velocity.Size2D() > MinStepCmPerSecond && GetCharacterMovement()->IsMovingOnGround())
        StepDistance += Velocity.Size2D() * DeltaSeconds;
    if (StepDistance < (bIsCrouched ? CrouchedStrideCm : StrideCm))
        return;
    // The surplus over a stride is dropped, so one call makes at most one step.
    StepDistance = 0;

    const AVornMap* Map = AVornMap::FindInWorld(GetWorld());
    const FName Surface = Map ? Map->TraceSurface(GetActorLocation(), this) : "Concrete";
    const float Volume = bIsCrouched ? 0.4f : IsZombie() ? 0.8f : 1;
    VornSound::PlayAtLocation(GetWorld(), "Step_" + Surface.ToString(), GetFeetLocation(), Volume);
    if (Map && Map->GetWetness() > MinSplashWetness)
        VornSound::PlayAtLocation(GetWorld(), "Step_WetLayer", GetFeetLocation(), Volume);
}

void AVornCharacter::CutAbandonedReloadSound()
{
    // A negative start time means that no reload is being followed.
    if (bReloading || ReloadSoundStartTime < 0)
        return;
    // With a reload of 2 s the limit is 1.8 s: one that ended after 1.5 s is cut off, one that
    // ended after 1.9 s plays on.
    if (ReloadAudio && GetNow() - ReloadSoundStartTime < FinishedReloadShare * GetActiveWeaponStats().ReloadTime)
        ReloadAudio->Stop();
    ReloadAudio = nullptr;
    ReloadSoundStartTime = -1;
}

void AVornCharacter::UpdateHealthSounds()
{
    const AVornPlayerState* State = GetVornPlayerState();
    if (!State)
        return;
    // LastHealth is updated before the test for being alive, so a fatal drop is not taken for
    // fresh pain later.
    const bool bHurt = State->Health < std::exchange(LastHealth, State->Health);
    if (!State->bAlive)
        return;
    if (bHurt && GetNow() >= NextPainTime)
    {
        NextPainTime = GetNow() + (IsZombie() ? 0.4 : 0.5);
        VornSound::PlayAttached(GetMesh(), IsZombie() ? "Zombie_Pain" : "Player_Pain", 1, "head");
    }
    // Breath is heard only by whoever looks through this character's eyes, at a health above 0 and
    // below 30.
    if (!IsZombie() && State->Health > 0 && State->Health < PantingHealth && IsViewedInFirstPerson() &&
        GetNow() >= NextBreathTime)
    {
        NextBreathTime = GetNow() + BreathIntervalSeconds;
        VornSound::Play2D(GetWorld(), "Player_Breath");
    }
}
