/*
 * Decides on the server whether an attack may happen, and carries it out.
 * ServerAttack_Implementation turns down claims that cannot be true and hands the rest to the
 * melee or the gun path; AttackFromView enters the same path with the server's own view. Swings
 * are paced by NextMeleeTime, shots by NextShotTime and the fire budget. Swings and bullets end in
 * a FVornShotContext that gets a rewind time, while a rocket becomes an actor of its own and needs
 * none.
 */
#include "Armory/VornGameplayTuning.h"
#include "Combat/VornExplosive.h"
#include "Combat/VornShot.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Invariant.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerState.h"
#include "LagComp/VornLagComp.h"

#include <utility>

// The server's half of an attack: whether the client's claim can be true, and whether the weapon is ready.

namespace
{
// How far the claimed origin may lie from the eye: a little at rest, more for a body that moves between two updates.
constexpr double OriginSlackCm = 50;
// At 300 cm/s the slack is 50 + 300 * 0.25 = 125 cm; from 600 cm/s on, the cap of 200 holds.
constexpr double OriginSlackSeconds = 0.25;
constexpr double MaxOriginSlackCm = 200;

// A client may run two shots ahead of the weapon's rate, so that jitter does not eat a burst.
constexpr double MaxFireBudget = 2;
// Also keeps the division in SpendFireBudget away from zero for a weapon without fire times.
constexpr double MinShotSeconds = 0.03;
constexpr double FireBudgetTolerance = 0.001;
// The same allowance, for swings.
constexpr double MeleeCooldownShare = 0.8;

constexpr double RocketAheadCm = 90;
constexpr double RocketCmPerSecond = 2000 * CmPerInch;
constexpr double RocketHandBackSeconds = 1;
} // namespace

void AVornCharacter::AttackFromView(bool bMelee)
{
    if (HasAuthority() && !CommandLine::HasSwitch<"VornTestShootZones">())
        ServerAttack_Implementation(Camera->GetComponentLocation(), GetControlRotation().Vector(), bMelee, -1);
}

void AVornCharacter::ServerAttack_Implementation(FVector From, FVector Dir, bool bMelee, double ViewTime)
{
    LastActionTime = GetNow();
    // The direction must be finite and not near zero before it is normalised below; the origin has
    // its own test.
    if (IsClimbing() || !Dir.IsFinite() || Dir.IsNearlyZero() || !IsPlausibleOrigin(From) ||
        !GetWorld()->GetAuthGameMode<AVornGameMode>())
        return;

    if (bMelee)
        StartMeleeSwing(From, Dir.GetSafeNormal(), ViewTime);
    else
        ResolveGunShot(From, Dir.GetSafeNormal(), ViewTime);
}

bool AVornCharacter::IsPlausibleOrigin(const FVector& From) const
{
    const FVector Eye = Camera->GetComponentLocation();
    const double Slack = FMath::Min(OriginSlackCm + GetVelocity().Size() * OriginSlackSeconds, MaxOriginSlackCm);
    // An origin within the tolerance of the eye skips the trace. A farther one needs a clear line
    // from the eye, or a shot could start on the other side of a wall.
    return From.IsFinite() && FVector::Dist(Eye, From) <= Slack &&
           (From.Equals(Eye, 1) || VornHasClearLine(*GetWorld(), Eye, From));
}

double AVornCharacter::GetRewindTime(double ViewTime) const
{
    // A remote player sees the others late however short the way, so his ping never counts as none.
    const bool bRemote = IsPlayerControlled() && !IsLocallyControlled() && GetPlayerState();
    return VornLagCompRewindTime(GetNow(), ViewTime,
                                 bRemote ? FMath::Max<float>(GetPlayerState()->GetPingInMilliseconds(), 1.f) : 0);
}

void AVornCharacter::StartMeleeSwing(const FVector& From, const FVector& Forward, double ViewTime)
{
    if (GetNow() < NextMeleeTime)
        return;
    // The next swing is accepted after 0.8 of the interval: with an interval of 1 s, one that
    // arrives 0.85 s later still counts.
    NextMeleeTime = GetNow() + MeleeCooldownShare * GetMeleeInterval();
    MulticastAction(EVornAnimAction::Melee, -1);

    const UVornWeaponData* Weapon = GetActiveWeaponData();
    const float Delay = Weapon ? Weapon->Stats.MeleeDelay : 0;
    if (Delay <= 0)
        return ResolveMeleeSwing(From, Forward, ViewTime);
    // The direction stays that of the key press, but a known view time moves on with the delay:
    // 10.0 with a delay of 0.2 lands at 10.2. A value of zero or less is passed on as it is.
    GetWorldTimerManager().SetTimer(this, Delay,
                                    [this, Forward, LandingViewTime = ViewTime > 0 ? ViewTime + Delay : ViewTime] {
                                        RunDelayedMelee(Forward, LandingViewTime);
                                    });
}

void AVornCharacter::RunDelayedMelee(const FVector& Forward, double ViewTime)
{
    // The character may have begun to climb during the delay, so this is asked again. The eye is
    // also read anew, since the body may have moved.
    if (!IsClimbing())
        ResolveMeleeSwing(Camera->GetComponentLocation(), Forward, ViewTime);
}

void AVornCharacter::ResolveMeleeSwing(const FVector& From, const FVector& Forward, double ViewTime)
{
    const FVector Eye = Camera->GetComponentLocation();
    // A claimed origin too far from the eye is pulled back along its line to the slack, not
    // refused.
    const FVector Origin = Eye + (From - Eye).GetClampedToMaxSize(UVornGameplayTuning::Get()->MeleeOriginSlack);
    FVornShotContext(*this, Origin, GetRewindTime(ViewTime)).Swing(Forward);
}

bool AVornCharacter::SpendFireBudget()
{
    const FVornWeaponSpec& Spec = GetActiveWeaponStats();
    const double ShotSeconds = FMath::Max(Spec.FireTime + Spec.RechamberTime, MinShotSeconds);
    // Time since the last call is turned into shots. At 0.1 s a shot, a budget of 0.2 grows to 0.7
    // after 0.05 s and is refused, then to 1.2 after another 0.05 s, which pays for one shot and
    // leaves 0.2. The time moves on with a refused call as well, so no stretch is counted twice.
    FireBudget =
        FMath::Min(FireBudget + (GetNow() - std::exchange(LastServerShotTime, GetNow())) / ShotSeconds, MaxFireBudget);
    if (FireBudget < 1 - FireBudgetTolerance)
        return false;
    FireBudget -= 1;
    return true;
}

void AVornCharacter::ResolveGunShot(const FVector& From, const FVector& Forward, double ViewTime)
{
    const bool bLoaded = bMG || (!bReloading && GetClip(Slot) > 0 && !IsKnifeInHand());
    // SpendFireBudget changes the budget, so it stands last: an attempt that fails for another
    // reason costs nothing.
    if (!bArmed || !bLoaded || bBinoculars || GetNow() < NextShotTime || !SpendFireBudget())
        return;
    if (!bMG)
        --Ammo[Slot];
    // The first accepted shot ends the class choice that GiveLoadoutWeapons opened.
    bCanChooseWeapon = false;
    MulticastAction(EVornAnimAction::Fire, -1);
    if (!bMG && GetWeaponId(Slot) == VornWeaponIds::Panzerschreck)
        return FireRocket(From, Forward);

    // Read before the bloom is raised, so what this shot adds can count only from the next one on.
    const float Spread = GetSpread();
    if (const UVornWeaponData* Weapon = GetActiveWeaponData())
        SpreadBloom += Weapon->Stats.HipSpreadFireAdd;
    FVornShotContext(*this, From, GetRewindTime(ViewTime)).Shoot(Forward, Spread);
}

void AVornCharacter::FireRocket(const FVector& From, const FVector& Forward)
{
    // Against a wall, the muzzle would be on its far side.
    const FVector Muzzle = From + Forward * RocketAheadCm;
    AVornExplosive* Rocket = GetWorld()->SpawnActor<AVornExplosive>(
        VornHasClearLine(*GetWorld(), From, Muzzle) ? Muzzle : From, Forward.Rotation(), {.Owner = this});
    if (!INVARIANT(Rocket))
        return;
    Rocket->Launch(EVornExplosiveKind::Rocket, GetPlayerId(), Forward * RocketCmPerSecond);
    // When the last rocket is gone, the saved secondary comes back after a second.
    // RestoreSecondaryAfterRocket checks the launcher and its ammunition again by then.
    if (GetClip(Slot) + GetReserve(Slot) <= 0)
        GetWorldTimerManager().SetTimer(this, RocketHandBackSeconds, [this] { RestoreSecondaryAfterRocket(); });
}
