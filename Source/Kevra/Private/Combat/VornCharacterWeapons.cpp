/*
 * Keeps a character's two weapon slots, with the ids, rounds and choice of hand, and carries out
 * the requests to use, throw and be rescued. The ids are what counts: specs are made from them,
 * cached per slot and made anew when an id differs. Giving or switching a weapon ends in
 * TakeInHand, which stops a reload and holds back the next attacks. While bMG is set, the mounted
 * MG takes precedence over both slots, but their contents stay.
 */
#include "Armory/VornArmory.h"
#include "Combat/VornPickup.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/GameStateBase.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"

// The two slots: what is in them, what is in hand, and what is given, swapped and thrown.

namespace
{
constexpr double UseIntervalSeconds = 0.25;
// A client asks to be rescued from below the kill height; the server may still have it a little higher.
constexpr double RescueSlackCm = 1000;
} // namespace

const FVornWeaponSpec& AVornCharacter::GetPrimaryStats() const
{
    FCachedSpec& Cache = CachedSpecs[PrimarySlot];
    // An id without a spec falls back on the weapon at PrimaryIndex. The returned reference points
    // into the cache, so its contents are replaced by the first call after PrimaryId changes.
    if (!Cache.Spec || Cache.Id != PrimaryId)
        Cache = {PrimaryId, VornWeapons::MakeSpec(PrimaryId).value_or(VornWeapons::GetPrimary(PrimaryIndex))};
    return *Cache.Spec;
}

const FVornWeaponSpec& AVornCharacter::GetSecondaryStats() const
{
    FCachedSpec& Cache = CachedSpecs[SecondarySlot];
    if (!Cache.Spec || Cache.Id != SecondaryId)
        Cache = {SecondaryId, VornWeapons::MakeSpec(SecondaryId).value_or(VornWeapons::GetSecondary())};
    return *Cache.Spec;
}

const FVornWeaponSpec& AVornCharacter::GetActiveWeaponStats() const
{
    static const FVornWeaponSpec MountedMG = VornWeapons::GetMountedMG();
    return bMG ? MountedMG : Slot == PrimarySlot ? GetPrimaryStats() : GetSecondaryStats();
}

const UVornWeaponData* AVornCharacter::GetActiveWeaponData() const
{
    // Null with the mounted MG or when unarmed, so callers have to check. Binoculars replace the
    // slot's weapon here, whereas GetActiveWeaponStats keeps giving the slot's spec.
    return bMG || !bArmed ? nullptr
                          : UVornArmory::FindWeapon(bBinoculars ? VornWeaponIds::Binoculars : GetWeaponId(Slot));
}

bool AVornCharacter::IsKnifeInHand() const
{
    return !bMG && Slot == SecondarySlot && SecondaryId == VornWeaponIds::Knife;
}

uint8 AVornCharacter::PrimaryIndexOf(const FName& Id)
{
    // A negative index, for an id that is not found, becomes 0; cast to uint8 as it is, it would
    // turn into a large index.
    return static_cast<uint8>(FMath::Max(VornWeapons::FindPrimaryIndex(Id), 0));
}

int32 AVornCharacter::GetSlotFor(const UVornWeaponData& Weapon)
{
    // The knife and the Panzerschreck belong to the second slot whatever their category says.
    const bool bSecondary = Weapon.Category == EVornWeaponCategory::Pistol || Weapon.Id == VornWeaponIds::Knife ||
                            Weapon.Id == VornWeaponIds::Panzerschreck;
    return bSecondary ? SecondarySlot : PrimarySlot;
}

void AVornCharacter::SetPrimary(const FName& Id)
{
    PrimaryId = Id;
    // Set together with the id, because GetPrimaryStats falls back on this index but notices only
    // a change of id.
    PrimaryIndex = PrimaryIndexOf(Id);
}

void AVornCharacter::SetWeapon(const UVornWeaponData& Weapon)
{
    // Tested before the slot, as GetSlotFor would send it down the ordinary secondary path.
    if (Weapon.Id == VornWeaponIds::Panzerschreck)
        CarryPanzerschreck();
    else if (GetSlotFor(Weapon) == SecondarySlot)
        SecondaryId = Weapon.Id;
    else
        SetPrimary(Weapon.Id);
}

void AVornCharacter::SetAmmo(int32 SlotIndex, int32 InClip, int32 InReserve)
{
    // Gives both lists one entry per slot before the writes; once they have that size, this
    // changes nothing.
    Ammo.resize(Num(CachedSpecs));
    Reserve.resize(Num(CachedSpecs));
    Ammo[SlotIndex] = InClip;
    Reserve[SlotIndex] = InReserve;
}

void AVornCharacter::FillSlot(int32 SlotIndex)
{
    const FVornWeaponSpec& Weapon = SlotIndex == PrimarySlot ? GetPrimaryStats() : GetSecondaryStats();
    SetAmmo(SlotIndex, bArmed ? Weapon.ClipSize : 0, bArmed ? Weapon.MaxAmmo : 0);
}

bool AVornCharacter::GiveWeapon(const FName& Id, int32 Rounds)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    if (!Weapon || bMG)
        return false;
    const int32 SlotIndex = GetSlotFor(*Weapon);
    const FVornWeaponStats& Stats = Weapon->Stats;
    // A weapon already held only adds to its reserve. With 80 of 90 in reserve, 30 rounds add 10;
    // with Rounds below 1, a clip's worth is offered instead. False tells the caller that nothing
    // was taken.
    if (bArmed && GetWeaponId(SlotIndex) == Id)
    {
        const int32 Room = Stats.MaxAmmo - GetReserve(SlotIndex);
        if (Room > 0)
            SetAmmo(SlotIndex, GetClip(SlotIndex),
                    GetReserve(SlotIndex) + FMath::Min(Rounds < 1 ? Stats.ClipSize : Rounds, Room));
        return Room > 0;
    }

    bArmed = true;
    SetWeapon(*Weapon);
    // Rounds includes the clip: 40 with a clip of 30 gives 30 and 10. Below 1 it means a full
    // reserve.
    SetAmmo(SlotIndex, Stats.ClipSize, Rounds < 1 ? Stats.MaxAmmo : FMath::Max(Rounds - Stats.ClipSize, 0));
    TakeInHand(SlotIndex);
    TopUpExtraAmmo();
    return true;
}

void AVornCharacter::GiveWeaponFull(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    if (!Weapon)
        return;
    const int32 SlotIndex = GetSlotFor(*Weapon);
    // Zero rounds makes GiveWeapon hand over a full weapon. For one already held it would add no
    // more than a clip, so that case is filled below.
    if (!bArmed || GetWeaponId(SlotIndex) != Id)
    {
        GiveWeapon(Id, 0);
        return;
    }
    FillSlot(SlotIndex);
    // A weapon that is already in hand is refilled without the delay of a switch.
    if (Slot != SlotIndex || bBinoculars)
        TakeInHand(SlotIndex);
}

void AVornCharacter::TakeInHand(int32 SlotIndex)
{
    // The reload steps look up Slot when they run, so a timer left going would load the weapon
    // that is now taken in hand.
    CancelReload();
    bBinoculars = false;
    Slot = static_cast<uint8>(SlotIndex);
    BeginWeaponSwitchDelay();
}

void AVornCharacter::BeginWeaponSwitchDelay()
{
    bAiming = false;
    // The maximum keeps a longer wait that is already running, such as one set by the last shot.
    NextShotTime = FMath::Max(NextShotTime, GetNow() + WeaponSwitchSeconds);
    NextMeleeTime = FMath::Max(NextMeleeTime, GetNow() + WeaponSwitchSeconds);
}

void AVornCharacter::ServerSwitchSlot_Implementation()
{
    if (!AllowServerRequest() || IsZombie())
        return;
    // A switch by hand holds back shots for the switch alone, whatever held them before; a bash may follow at once.
    const double MeleeTime = NextMeleeTime;
    TakeInHand(Slot == PrimarySlot ? SecondarySlot : PrimarySlot);
    NextShotTime = GetNow() + WeaponSwitchSeconds;
    NextMeleeTime = MeleeTime;
}

void AVornCharacter::SetGrenades(EVornExplosiveKind Kind, int32 Count)
{
    GrenadeKind = Kind;
    Grenades = Count;
}

void AVornCharacter::StartMountedMG(float Seconds)
{
    CancelReload();
    bMG = true;
    bBinoculars = false;
    const AGameStateBase* GameState = GetWorld()->GetGameState<AGameStateBase>();
    // Given in the server's world time rather than as a duration, so it can be compared with that
    // clock. The timer below is what actually ends the mounted MG.
    MGEndTime = static_cast<float>((GameState ? GameState->GetServerWorldTimeSeconds() : 0) + Seconds);
    GetCharacterMovement()->StopMovementImmediately();
    GetWorldTimerManager().SetTimer(MountedMGTimer, this, Seconds, [this] { bMG = false; });
}

void AVornCharacter::DropWeaponOnDeath(int32 SlotIndex)
{
    // The drop takes along the rounds left in the clip and reserve. Nothing falls from a character
    // at the mounted MG.
    if (HasAuthority() && bArmed && !bMG)
        SpawnWeaponDrop(*this, GetWeaponId(SlotIndex), GetClip(SlotIndex), GetReserve(SlotIndex));
}

void AVornCharacter::ServerUse_Implementation()
{
    if (!AllowServerRequest() || GetNow() < NextUseTime)
        return;
    // Set before anything is found, so a press that achieves nothing also counts toward the
    // interval.
    NextUseTime = GetNow() + UseIntervalSeconds;
    // A pickup goes first, and the map gets the press only if there is none or the swap is
    // refused, so one press never does both.
    if (AVornPickup* Pickup = AVornPickup::FindUsable(*this); Pickup && Pickup->SwapWith(*this))
        return;
    if (AVornMap* Map = AVornMap::FindInWorld(GetWorld()))
        Map->HandleUse(*this);
}

void AVornCharacter::ServerThrowGrenade_Implementation()
{
    // The game mode exists only on the server, and it carries out the throw itself.
    if (AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>(); GameMode && AllowServerRequest())
        GameMode->ThrowGrenade(this);
}

void AVornCharacter::ServerThrowSmoke_Implementation()
{
    if (AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>(); GameMode && AllowServerRequest())
        GameMode->ThrowSmoke(this);
}

void AVornCharacter::ServerRequestRespawnPoint_Implementation()
{
    const AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>();
    // With a kill height of -5000, a request is honoured below -4000. Higher up it is ignored, so
    // it cannot serve as a free trip to a spawn point.
    if (GameMode && GetController() && GetActorLocation().Z < AVornMapRules::GetKillZ(GetWorld()) + RescueSlackCm)
        GameMode->MovePawnToSpawnPoint(*GetController());
}
