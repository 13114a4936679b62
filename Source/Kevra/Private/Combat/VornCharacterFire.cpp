/*
 * Turns held keys into attacks on the owner's machine. TryFire chooses between a swing and a shot,
 * lets PrepareLocalShot settle reloads, empty clips and the kick, plays the action and then sends
 * the claim with ServerAttack. NextLocalFireTime paces both kinds in platform seconds, a clock
 * apart from the GetNow times used by the server's half.
 */
#include "Armory/VornArmory.h"
#include "Armory/VornGameplayTuning.h"
#include "Engine/Core/Clock.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/WorldDrawing.h"
#include "Game/VornCharacter.h"
#include "LagComp/VornLagComp.h"
#include "Sound/VornSounds.h"

#include <utility>

// The owner's half of an attack. It shows the shot at once and leaves every judgement, the clip included, to the
// server.

namespace
{
constexpr float ProneBlendMargin = 0.05f;
constexpr double EmptyClickSeconds = 0.35;

constexpr FColor TracerColor{255, 230, 100};
constexpr double TracerSeconds = 0.05;
constexpr double TracerLengthCm = 5000;
constexpr FVector TracerStartOffset(0, 0, -10);
} // namespace

void AVornCharacter::TryFire()
{
    const double Now = FPlatformTime::Seconds();
    // ProneAlpha between 0.05 and 0.95 means the body is on its way up or down, and nothing is
    // fired until it arrives.
    const bool bChangingStance = ProneAlpha > ProneBlendMargin && ProneAlpha < 1 - ProneBlendMargin;
    if ((!bFireHeld && !bMeleeHeld) || Now < NextLocalFireTime || bChangingStance || IsClimbing())
        return;

    const bool bTrigger = bFireHeld && !bBinoculars;
    // The trigger swings as well when there is no gun in hand. Looking through a scope blocks only
    // the melee key.
    const bool bMelee = (bMeleeHeld && !IsScoped()) || (bTrigger && (!bArmed || IsKnifeInHand()));
    // A swing goes first when both are held, so PrepareLocalShot, which may reload or add kick, is
    // not run for it.
    if (bMelee)
        NextLocalFireTime = Now + GetMeleeInterval();
    else if (!bTrigger || !PrepareLocalShot(Now))
        return;

    const FVector From = Camera->GetComponentLocation();
    const FVector Dir = GetViewRotation().Vector();
    PlayAction(bMelee ? EVornAnimAction::Melee : EVornAnimAction::Fire, -1);
    if (!bMelee)
        DrawWorldLine(*GetWorld(), From + TracerStartOffset, From + Dir * TracerLengthCm, TracerColor, TracerSeconds);
    // The view time tells the server which moment the shooter was looking at, for its rewind.
    ServerAttack(From, Dir, bMelee, VornLagCompClientViewTime(*GetWorld(), GetPlayerState()));
}

// False when the trigger does something other than fire.
bool AVornCharacter::PrepareLocalShot(double Now)
{
    const FVornWeaponSpec& Spec = GetActiveWeaponStats();
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    // A semi-automatic weapon needs the trigger let go between shots; the input handler sets the
    // flag on release.
    if (Spec.bSemiAuto && !bFireReleased)
        return false;

    if (!bMG && bReloading)
    {
        // The exchange comes last, so the release is used up only when a stop is really asked for.
        // Holding the trigger then sends one request, not one per call.
        if (GetClip(Slot) > 0 && Weapon && Weapon->Stats.bSegmentedReload && std::exchange(bFireReleased, false))
            ServerStopReload();
        return false;
    }
    // A dry clip asks for a reload while there is a reserve. With none left it clicks, at most
    // once every 0.35 s.
    if (!bMG && GetClip(Slot) <= 0)
    {
        if (GetReserve(Slot) > 0)
        {
            ServerReload();
        }
        else if (Now >= NextEmptyClickTime)
        {
            NextEmptyClickTime = Now + EmptyClickSeconds;
            VornSound::Play2D(GetWorld(), "Weapon_Empty");
        }
        return false;
    }

    bFireReleased = false;
    // A bolt action with a fire time of 0.1 s and a rechamber time of 1.0 s is held back for 1.1
    // s.
    NextLocalFireTime = Now + Spec.FireTime + Spec.RechamberTime;
    if (Weapon)
        AddViewKick(*Weapon);
    // With authority, the shot's resolution adds it.
    if (Weapon && !HasAuthority())
        SpreadBloom += Weapon->Stats.HipSpreadFireAdd;
    return true;
}

float AVornCharacter::GetMeleeInterval() const
{
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    return Weapon && Weapon->Stats.MeleeTime > 0 ? Weapon->Stats.MeleeTime : UVornGameplayTuning::Get()->MeleeInterval;
}
