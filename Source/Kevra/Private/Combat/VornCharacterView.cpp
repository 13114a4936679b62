/*
 * Works out the sway, kicks and punches that move the view, and the slowdown, markers and sounds
 * that follow hits. Each view effect is an absolute offset, of which ApplyViewOffset adds only the
 * change since last time, so the player's own aiming in between is kept. Sway and kick each
 * remember their own applied offset and therefore add up. AddViewKick and ClientTookDamage only
 * store an impulse; UpdateViewKick brings it into the view and lets it fade.
 */
#include "Armory/VornGameplayTuning.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/CameraComponent.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Sound/VornSounds.h"

#include <utility>

// What shakes, sways and slows the character, and what the owner is told of hits.

namespace
{
constexpr double SwayBlendSpeed = 3;
constexpr double SwayYawDegrees = 0.8;
constexpr double SwayPitchDegrees = 0.48;
constexpr double SwayRadiansPerSecond = 1.1;

// The armory gives kicks in hundredths of a degree.
constexpr float DegreesPerKickUnit = 0.01f;
constexpr double PunchReturnDegreesPerSecond = 20;
constexpr double DamageMarkerSeconds = 1;

// Must run from high to low damage, because the first row that fits is taken: 60 misses 90, meets
// 50 and gives 3 seconds. Below 11 there is no shellshock.
constexpr struct
{
    int32 MinDamage;
    float Seconds;
} ShellshockSteps[] = {{90, 4}, {50, 3}, {25, 2}, {11, 1}};

FVector2D ShrinkBy(const FVector2D& Offset, double Length)
{
    // Keeps the direction and stops at zero: (3, 4) shortened by 1 goes from length 5 to 4, which
    // is (2.4, 3.2).
    return Offset.GetSafeNormal() * FMath::Max(Offset.Size() - Length, 0.0);
}

double DrawFrom(const FVector2D& Range)
{
    return FMath::Lerp(Range.X, Range.Y, FMath::FRand());
}
} // namespace

void AVornCharacter::UpdateScopeSway(float DeltaSeconds)
{
    // Behind a scope, the melee key holds the breath.
    const bool bHoldingBreath = IsScoped() && bMeleeHeld && !bBreathSpent && BreathLeft > 0;
    BreathLeft = FMath::Min(BreathLeft + (bHoldingBreath ? -DeltaSeconds : DeltaSeconds), MaxBreathSeconds);
    // Once the breath runs out it stays spent until the key is released. Otherwise each bit that
    // refills would be held again at once, and the view would stutter.
    bBreathSpent = bMeleeHeld && (bBreathSpent || (bHoldingBreath && BreathLeft <= 0));
    // Eases between full sway and none, so that scoping in or catching the breath does not make
    // the view jump.
    SwayWeight = FMath::FInterpTo(SwayWeight, IsScoped() && !bHoldingBreath, DeltaSeconds, SwayBlendSpeed);

    // A lying figure of eight.
    const double Phase = SwayRadiansPerSecond * GetNow();
    ApplyViewOffset(FVector2D(std::sin(Phase) * SwayYawDegrees, std::sin(2 * Phase + 0.7) * SwayPitchDegrees) *
                        SwayWeight,
                    SwayApplied);
}

void AVornCharacter::AddViewKick(const UVornWeaponData& Weapon)
{
    const FVornWeaponStats& Stats = Weapon.Stats;
    const FVector2D& Pitch =
        bAiming && !Stats.AdsViewKickPitch.IsZero() ? Stats.AdsViewKickPitch : Stats.HipViewKickPitch;
    // The two axes fall back in opposite directions: pitch uses the hip range when the aimed one
    // is zero, yaw the aimed range when the hip one is zero.
    const FVector2D& Yaw = bAiming || Stats.HipViewKickYaw.IsZero() ? Stats.AdsViewKickYaw : Stats.HipViewKickYaw;
    const float CenterSpeed =
        bAiming && Stats.AdsViewKickCenterSpeed > 0 ? Stats.AdsViewKickCenterSpeed : Stats.HipViewKickCenterSpeed;
    // A speed of 1500 becomes 15 degrees per second. Without the default, a weapon that gives no
    // speed would leave the view kicked.
    ViewKickCenterSpeed = CenterSpeed > 0 ? CenterSpeed * DegreesPerKickUnit : DefaultKickReturnDegreesPerSecond;
    // Added to what remains of earlier kicks, so quick shots climb.
    ViewKick.X += DrawFrom(Yaw) * DegreesPerKickUnit;
    ViewKick.Y += DrawFrom(Pitch) * DegreesPerKickUnit;
}

void AVornCharacter::UpdateViewKick(float DeltaSeconds)
{
    ViewKick = ShrinkBy(ViewKick, ViewKickCenterSpeed * DeltaSeconds);
    DamagePunch = ShrinkBy(DamagePunch, PunchReturnDegreesPerSecond * DeltaSeconds);
    ApplyViewOffset(ViewKick + DamagePunch, ViewKickApplied);
}

void AVornCharacter::ApplyViewOffset(const FVector2D& Offset, FVector2D& InOutApplied)
{
    // If 2 degrees were applied and the offset is now 1.5, the view turns back by 0.5. The
    // character must have a controller here.
    const FVector2D Change = Offset - std::exchange(InOutApplied, Offset);
    GetController()->SetControlRotation(GetControlRotation() + FRotator(Change.Y, Change.X, 0));
}

void AVornCharacter::ApplyShellshockView()
{
    const AVornPlayerController* Player = GetVornController();
    // The weight decides how much of the fixed settings below is seen; without a player controller
    // it is 0 and they have no effect.
    Camera->PostProcessBlendWeight = Player ? Player->GetShellshockFadeFactor() : 0;
    FPostProcessSettings& Picture = Camera->PostProcessSettings;
    Picture.ColorSaturation = 0.4f;
    Picture.SceneFringeIntensity = 4;
    Picture.BloomIntensity = 3;
    Picture.VignetteIntensity = 0.9f;
    Picture.DepthOfFieldFstop = 0.8f;
    Picture.DepthOfFieldFocalDistance = 15;
}

float AVornCharacter::GetShellshockSeconds(int32 Damage)
{
    for (const auto& Step : ShellshockSteps)
        if (Damage >= Step.MinDamage)
            return Step.Seconds;
    return 0;
}

void AVornCharacter::ApplyHitSlow(int32 Damage)
{
    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    const float Duration = FMath::Min(Damage * Tuning.HitSlowTimePerPoint, Tuning.HitSlowMaxTime);
    // A hit never shortens a slowdown. If one ends at 11.0, a hit at 10.5 worth 0.4 s is ignored,
    // while one worth 0.8 s starts it anew until 11.3.
    if (Duration <= 0 || GetNow() + Duration <= HitSlowStart + HitSlowDuration)
        return;
    HitSlowStart = GetNow();
    HitSlowDuration = Duration;
}

float AVornCharacter::GetHitSlowFactor() const
{
    // Climbs evenly from the lowest scale to 1 and stays there: with a lowest scale of 0.4, the
    // factor is 0.7 halfway through.
    return static_cast<float>(FMath::MapRangeClamped(HitSlowStart, HitSlowStart + HitSlowDuration,
                                                     UVornGameplayTuning::Get()->HitSlowMinScale, 1, GetNow()));
}

void AVornCharacter::ClientHitConfirm_Implementation(bool bKill)
{
    VornSound::Play2D(GetWorld(), bKill ? "UI_Kill" : "UI_Hitmarker");
    LastHitMarkerTime = GetNow();
    bLastHitMarkerKill = bKill;
}

void AVornCharacter::ClientTookDamage_Implementation(FVector Source, int32 Amount, bool bHasSource)
{
    if (bHasSource)
    {
        if (!HasAuthority())
            ApplyHitSlow(Amount);
        // Old markers are removed only when a new one comes, so between hits the list may hold
        // some that have expired.
        std::erase_if(DamageMarkers,
                      [this](const FVornDamageMarker& Marker) { return GetNow() - Marker.Time > DamageMarkerSeconds; });
        DamageMarkers.push_back({Source, GetNow()});
    }
    // 50 damage gives 0.5 and so an upward punch of 0.75 to 1.5 degrees; anything under 20 still
    // counts as 0.2.
    const double Strength = FMath::Clamp(Amount / 100.0, 0.2, 1.0);
    DamagePunch.X += DrawFrom({-2, 2}) * Strength;
    DamagePunch.Y += DrawFrom({1.5, 3}) * Strength;
}
