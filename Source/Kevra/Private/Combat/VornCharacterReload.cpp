/*
 * Moves rounds from the reserve of the slot in hand into its clip, on timers that start once the
 * request is accepted. A plain reload fills the clip when its one timer ends; a segmented one
 * loads in steps, and each step sets the timer for what follows. Both kinds use ReloadTimer, so
 * clearing it stops either. bReloading stays set from acceptance until the end or a cancel, and
 * turns away further requests meanwhile.
 */
#include "Armory/VornArmory.h"
#include "Engine/Core/Log.h"
#include "Game/VornCharacter.h"

namespace
{
constexpr float MinStepSeconds = 0.01f;

int32 GetRoundsPerStep(const FVornWeaponStats& Stats)
{
    // At least one round, or the steps would never fill the clip and the step count would divide
    // by zero.
    return FMath::Max(Stats.ReloadAmmoAdd, 1);
}
} // namespace

void AVornCharacter::ServerReload_Implementation()
{
    const FVornWeaponSpec& Spec = GetActiveWeaponStats();
    const int32 Room = Spec.ClipSize - GetClip(Slot);
    if (IsClimbing() || bReloading || bBinoculars || !bArmed || bMG || Room <= 0 || GetReserve(Slot) < 1)
        return;

    const UVornWeaponData* Weapon = GetActiveWeaponData();
    const FVornWeaponStats Stats = Weapon ? Weapon->Stats : FVornWeaponStats();
    // Such a weapon needs room for a whole batch: with a clip of 8, no segments and 3 rounds left,
    // the room is 5, so the reload is refused.
    if (const int32 Batch = Stats.bSegmentedReload ? GetRoundsPerStep(Stats) : Spec.ClipSize;
        Stats.bNoPartialReload && Room < Batch)
        return Log::Info("[reload] %s: noPartialReload, %d/%d (ruimte voor %d nodig)", GetName(), GetClip(Slot),
                         Spec.ClipSize, Batch);

    bReloading = true;
    if (Stats.bSegmentedReload && Stats.ReloadPartialTime > 0)
        return StartSegmentedReload(*Weapon);

    const bool bPartial = GetClip(Slot) > 0 && Stats.ReloadPartialTime > 0;
    // The shorter time counts only with rounds left in the clip, and the minimum keeps it from
    // outlasting a full reload.
    const float Seconds = bPartial ? FMath::Min(Spec.ReloadTime, Stats.ReloadPartialTime) : Spec.ReloadTime;
    GetWorldTimerManager().SetTimer(ReloadTimer, this, Seconds, [this] { FinishReload(); });
    MulticastAction(EVornAnimAction::Reload, Seconds);
}

void AVornCharacter::FinishReload()
{
    LoadRounds(INT32_MAX);
    bReloading = false;
    TopUpExtraAmmo();
}

void AVornCharacter::LoadRounds(int32 AtMost)
{
    const int32 Room = GetActiveWeaponStats().ClipSize - GetClip(Slot);
    // With 3 of 8 in the clip and 4 in reserve, an unlimited load moves 4 and leaves 7 and 0. The
    // lower bound of zero keeps a negative room from moving rounds back to the reserve.
    const int32 Rounds = FMath::Max(FMath::Min(AtMost, FMath::Min(Room, GetReserve(Slot))), 0);
    SetAmmo(Slot, GetClip(Slot) + Rounds, GetReserve(Slot) - Rounds);
}

void AVornCharacter::StartSegmentedReload(const UVornWeaponData& Weapon)
{
    const FVornWeaponStats& Stats = Weapon.Stats;
    const int32 FirstRounds = FMath::Max(Stats.ReloadStartAdd, 0);
    const int32 LaterRounds = FMath::Max(FMath::Min(Stats.ClipSize - GetClip(Slot), GetReserve(Slot)) - FirstRounds, 0);
    // Only the length of the animation depends on this estimate. Five later rounds at two a step
    // give 2.5, so 3 steps; the cast keeps the fraction that integer division would drop.
    const int32 Steps = FMath::CeilToInt(static_cast<double>(LaterRounds) / GetRoundsPerStep(Stats));

    bStopReloadRequested = false;
    GetWorldTimerManager().SetTimer(ReloadTimer, this, FMath::Max(Stats.ReloadStartTime, MinStepSeconds),
                                    [this, FirstRounds] { ReloadStep(FirstRounds); });
    MulticastAction(EVornAnimAction::Reload,
                    Stats.ReloadStartTime + Steps * Stats.ReloadPartialTime + Stats.ReloadEndTime);
}

void AVornCharacter::ReloadStep(int32 Rounds)
{
    const UVornWeaponData* Weapon = GetActiveWeaponData();
    // Weapon data is null with the mounted MG or when unarmed. Cancelling clears bReloading, which
    // would otherwise block every later reload.
    if (!Weapon)
        return CancelReload();
    const FVornWeaponStats& Stats = Weapon->Stats;
    LoadRounds(Rounds);
    // Read after loading, so a stop request still lets the current step deliver its rounds.
    if (!bStopReloadRequested && GetClip(Slot) < Stats.ClipSize && GetReserve(Slot) > 0)
        GetWorldTimerManager().SetTimer(ReloadTimer, this, Stats.ReloadPartialTime,
                                        [this, Next = GetRoundsPerStep(Stats)] { ReloadStep(Next); });
    else
        GetWorldTimerManager().SetTimer(ReloadTimer, this, FMath::Max(Stats.ReloadEndTime, MinStepSeconds),
                                        [this] { EndSegmentedReload(); });
}

void AVornCharacter::EndSegmentedReload()
{
    Log::Info("[reload] %s: segmented klaar, %d / %d", GetName(), GetClip(Slot), GetReserve(Slot));
    bReloading = false;
}

// Only a segmented reload heeds this: it ends after the step that it is in.
void AVornCharacter::ServerStopReload_Implementation()
{
    bStopReloadRequested = true;
}

void AVornCharacter::CancelReload()
{
    GetWorldTimerManager().ClearTimer(ReloadTimer);
    bReloading = false;
}
