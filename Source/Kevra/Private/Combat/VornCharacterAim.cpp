/*
 * Raises and lowers the sights and the binoculars, works out how far shots spread, and zooms the
 * view. The owner changes its own state at once and then tells the server, whose handlers check
 * the request again before they follow. SpreadBloom, which UpdateSpread moves on each call, sets
 * the spread from the hip, and AimStartTime tells GetSpread when the aimed value takes over.
 * AimAlpha is separate from that: UpdateAimView moves it between 0 and 1 for the zoom and the
 * scope.
 */
#include "Combat/VornWeaponIds.h"
#include "Engine/Assets/Texture.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Printf.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Settings/VornPlayerSettings.h"

#include <utility>

namespace
{
constexpr float DefaultAimSeconds = 0.25f;
// The share of the way into the sights after which the aimed spread applies.
constexpr double AimSettledShare = 0.9;
constexpr float DefaultAimedSpreadScale = 0.3f;
constexpr float ScopedAimAlpha = 0.95f;
constexpr double MinBloomingSpeedShare = 0.1;

// A weapon's AdsZoomFov is meant for a player who plays with this field of view.
constexpr float ReferenceFov = 80;
constexpr float DefaultZoom = 0.72f;

// In the weapon data a value of zero or less means "not set" for the fields read through this.
float OrElse(float Value, float Fallback)
{
    return Value > 0 ? Value : Fallback;
}

struct FSpreadLimits
{
    float Min, Max, Decay;
};

// The limits for the current stance, with the standing ones filling any gap. Decay differs from
// Min and Max: the stance value is a factor on the standing decay, so 4 standing and 1.5 crouched
// give 6, and an unset factor leaves 4.
FSpreadLimits GetSpreadLimits(const FVornWeaponStats& Stats, bool bProne, bool bCrouched)
{
    const FSpreadLimits Standing{Stats.SpreadDegrees, OrElse(Stats.HipSpreadMax, Stats.SpreadDegrees),
                                 Stats.HipSpreadDecay};
    if (!bProne && !bCrouched)
        return Standing;
    const FSpreadLimits Own =
        bProne ? FSpreadLimits{Stats.HipSpreadProneMin, Stats.HipSpreadProneMax, Stats.HipSpreadProneDecay}
               : FSpreadLimits{Stats.HipSpreadDuckedMin, Stats.HipSpreadDuckedMax, Stats.HipSpreadDuckedDecay};
    return {OrElse(Own.Min, Standing.Min), OrElse(Own.Max, Standing.Max), Standing.Decay * OrElse(Own.Decay, 1)};
}
} // namespace

bool AVornCharacter::CanAim() const
{
    return bArmed && !bReloading && GetNow() >= KnifeSwingUntil && !IsKnifeInHand();
}

void AVornCharacter::SetAiming(bool bWanted)
{
    // Climbing blocks only raising the sights; a call to lower them still goes through.
    if (bWanted && IsClimbing())
        return;
    const bool bNew = bWanted && CanAim();
    // Stops here when nothing changes, so callers may repeat a request in every frame without
    // sending calls or restarting AimStartTime.
    if (std::exchange(bAiming, bNew) == bNew)
        return;
    if (bNew)
        AimStartTime = GetNow();
    // On the server this is false, so the handler below can use the same method without calling
    // itself again.
    if (!HasAuthority())
        ServerSetAiming(bNew);
}

void AVornCharacter::ServerSetAiming_Implementation(bool bNew)
{
    if (AllowServerRequest())
        SetAiming(bNew);
}

void AVornCharacter::ToggleBinoculars()
{
    if (bMG || !bArmed || !UVornArmory::FindWeapon(VornWeaponIds::Binoculars))
        return;
    SetAiming(false);
    // The owner's own lock on firing, on the platform clock. Max keeps a longer wait that is
    // already running.
    NextLocalFireTime = FMath::Max(NextLocalFireTime, FPlatformTime::Seconds() + WeaponSwitchSeconds);
    bBinoculars = !bBinoculars;
    if (!HasAuthority())
    {
        ServerSetBinoculars(bBinoculars);
        return;
    }
    // The host's own key asks nobody, so it spends no request. A reload ends as it does for a client.
    CancelReload();
    BeginWeaponSwitchDelay();
}

void AVornCharacter::ServerSetBinoculars_Implementation(bool bNew)
{
    if (!AllowServerRequest())
        return;
    // Checked again on the server, whose state may have changed since the owner pressed the key.
    // Putting the binoculars away passes in any case.
    bNew = bNew && !bMG && bArmed && UVornArmory::FindWeapon(VornWeaponIds::Binoculars);
    // A repeated request must not cancel a reload or start the switch delay anew.
    if (std::exchange(bBinoculars, bNew) == bNew)
        return;
    CancelReload();
    BeginWeaponSwitchDelay();
}

const UVornWeaponData* AVornCharacter::GetScopedWeaponData() const
{
    // A secondary weapon never shows a scope, even if its data asks for one.
    const UVornWeaponData* Weapon = bBinoculars || Slot == PrimarySlot ? GetActiveWeaponData() : nullptr;
    return Weapon && Weapon->Stats.bScopeOverlay ? Weapon : nullptr;
}

bool AVornCharacter::IsScoped() const
{
    return AimAlpha > ScopedAimAlpha && GetScopedWeaponData();
}

const UTexture2D* AVornCharacter::GetReticleTexture() const
{
    const UVornWeaponData* Weapon = GetScopedWeaponData();
    if (!Weapon || Weapon->Stats.ScopeReticle.IsNone())
        return nullptr;
    return LoadAsset<UTexture2D>(Printf("/Game/Art/UI/Reticles/T_Reticle_%s.T_Reticle_%s", Weapon->Stats.ScopeReticle,
                                        Weapon->Stats.ScopeReticle));
}

void AVornCharacter::UpdateSpread(float DeltaSeconds)
{
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    if (!Weapon)
    {
        // Without weapon data, as on the mounted MG, the spread stays at the plain value and does
        // not bloom.
        SpreadBloom = GetActiveWeaponStats().SpreadDegrees;
        return;
    }
    const FSpreadLimits Limits = GetSpreadLimits(Weapon->Stats, bProne, bIsCrouched);
    // Being in the air counts as full speed. On the ground, 240 cm/s is half of the run speed and
    // gives 0.5.
    const double Motion =
        GetCharacterMovement()->IsFalling() ? 1 : FMath::Min(GetVelocity().Size2D() / RunSpeedCmPerSecond, 1.0);
    // At a motion of 0.5 and a HipSpreadMoveAdd of 4 the cone grows by 2 degrees per second. At a
    // tenth of the run speed or less, up to 48 cm/s, it shrinks by the decay.
    const double Rate = Motion > MinBloomingSpeedShare ? Motion * Weapon->Stats.HipSpreadMoveAdd : -Limits.Decay;
    // The upper limit is raised to Min where the data has them the wrong way round, since a clamp
    // needs an ordered range.
    SpreadBloom = FMath::Clamp(SpreadBloom + static_cast<float>(Rate * DeltaSeconds), Limits.Min,
                               FMath::Max(Limits.Max, Limits.Min));
}

float AVornCharacter::GetSpread() const
{
    if (CommandLine::HasSwitch<"VornTestNoSpread">())
        return 0;
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    const float BaseSpread = GetActiveWeaponStats().SpreadDegrees;
    const float SettleSeconds = OrElse(Weapon ? Weapon->Stats.AdsTransIn : 0, DefaultAimSeconds);
    // With an AdsTransIn of 0.3 s the hip spread still applies for the first 0.27 s, so a quick
    // shot while raising the sights gains nothing.
    if (!bAiming || AimStartTime < 0 || GetNow() - AimStartTime < AimSettledShare * SettleSeconds)
        return OrElse(SpreadBloom, BaseSpread);
    // Zero is a real value here, a shot without spread, so only a negative AdsSpread falls back to
    // 0.3 of the base: 2 degrees become 0.6.
    return Weapon && Weapon->Stats.AdsSpread >= 0 ? Weapon->Stats.AdsSpread : BaseSpread * DefaultAimedSpreadScale;
}

void AVornCharacter::UpdateAimView(float DeltaSeconds)
{
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    const float Seconds = !Weapon ? 0 : bAiming ? Weapon->Stats.AdsTransIn : Weapon->Stats.AdsTransOut;
    // Constant speed, so the full way takes Seconds. Times up to 0.01 s use the default, which
    // also keeps the division away from zero. This runs before the return below because IsScoped
    // reads AimAlpha for characters nobody looks through as well.
    AimAlpha = static_cast<float>(
        FMath::FInterpConstantTo(AimAlpha, bAiming, DeltaSeconds, 1 / (Seconds > 0.01f ? Seconds : DefaultAimSeconds)));

    const APlayerController* Viewer = GetWorld()->GetLocalPlayerController<APlayerController>();
    if (!Viewer || !IsViewedInFirstPerson())
        return;
    // A scope magnifies the same for everybody; open sights zoom from the player's own field of view.
    const float HipFov = FVornPlayerSettings::Get().FieldOfView;
    const float ZoomFov = Weapon ? Weapon->Stats.AdsZoomFov : 0;
    // With a player's view of 100 degrees and an AdsZoomFov of 40, a scope shows 40 and open
    // sights show 100 * 40 / 80 = 50. Without a zoom value the result is 72.
    const float AimedFov = ZoomFov <= 0            ? HipFov * DefaultZoom
                           : GetScopedWeaponData() ? ZoomFov
                                                   : HipFov * ZoomFov / ReferenceFov;
    const float Blend = static_cast<float>(FMath::SmoothStep(0, 1, AimAlpha));
    Camera->FieldOfView = VornViewportFov(FMath::Lerp(HipFov, AimedFov, Blend), Viewer->GetViewport());
    // The arms and weapon start from the fixed 80 degrees, so the player's field of view setting
    // does not stretch them. Fully aimed they reach 57.6.
    Camera->FirstPersonFieldOfView = FMath::Lerp(ReferenceFov, ReferenceFov * DefaultZoom, Blend);
}

FRotator AVornCharacter::GetViewRotation() const
{
    return bKillcamPuppet ? PuppetViewRotation : ACharacter::GetViewRotation();
}

// The aim leaves out the roll of the recorded view, which GetViewRotation keeps for the camera.
FRotator AVornCharacter::GetBaseAimRotation() const
{
    return bKillcamPuppet ? FRotator(PuppetViewRotation.Pitch, PuppetViewRotation.Yaw, 0)
                          : ACharacter::GetBaseAimRotation();
}
