/*
 * Gives a character its weapons, ammunition, skin and perk on the server. GiveLoadoutWeapons runs
 * the whole spawn: class first, then full slots, then the ammunition perks, which scale what was
 * filled, and the developer switches for the kit last. ApplyClassLoadout can also refill by itself
 * when a class is applied to a character that already has a kit. The extra ammunition and the
 * saved secondary live on in the character and are used up later by TopUpExtraAmmo and
 * RestoreSecondaryAfterRocket.
 */
#include "Combat/VornWeaponIds.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

// What a character starts with: the class, and the perks that change the kit.

namespace
{
constexpr float DefaultOverkillAmmoScale = 0.5f;
constexpr float DefaultExtraAmmoShare = 0.15f;
constexpr float TestMountedMGSeconds = 3600;
// How long after a spawn a newly chosen class still applies at once. The loadout asset does not change it.
constexpr float ClassChangeSeconds = 15;

float GetPerkTunable(const FName& PerkId, const FName& Tunable, float Default)
{
    const UVornPerkData* Perk = UVornArmory::FindPerk(PerkId);
    return Perk ? Perk->GetTunable(Tunable, Default) : Default;
}

bool IsPistol(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    return Weapon && Weapon->Category == EVornWeaponCategory::Pistol;
}

// Without a loadout config there is no minimum, and overkill stays as chosen.
bool HasTooFewPlayersForOverkill(const UWorld& World)
{
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    return Config && Num(World.GetActors<APlayerState>()) < Config->OverkillMinPlayers;
}

void TellPerk(AVornPlayerController& Player, const FName& PerkId)
{
    const UVornPerkData* Perk = UVornArmory::FindPerk(PerkId);
    Player.ClientChat(
        Printf("You spawned with perk %s", Perk && !Perk->DisplayName.empty() ? Perk->DisplayName : "None"),
        EVornChatKind::System);
}
} // namespace

void AVornCharacter::PossessedBy(AController*)
{
    GiveLoadoutWeapons();
}

void AVornCharacter::GiveLoadoutWeapons()
{
    if (!HasAuthority())
        return;
    SpawnTime = LastActionTime = GetNow();
    AfkViewRotation = GetControlRotation();
    // A mounted gun from before is ended ahead of the class, because ApplyClassSwitches may mount
    // a new one, which must not be undone.
    GetWorldTimerManager().ClearTimer(MountedMGTimer);
    bMG = false;
    // No refill is asked for, as both slots are filled further down, after a switch may have
    // replaced the primary.
    ApplyClassLoadout(false);
    // A primary from the built-in list for this spawn; a class chosen later brings its own.
    if (const int32 Index = CommandLine::GetInt<"VornWeapon">().value_or(-1); Index >= 0 && IsPlayerControlled())
        SetPrimary(VornWeapons::GetPrimaryId(Index));

    CancelReload();
    Slot = PrimarySlot;
    bArmed = !IsZombie();
    FillSlot(PrimarySlot);
    FillSlot(SecondarySlot);
    // Must follow FillSlot: the perks work on the reserves that it has just set.
    ApplyAmmoPerks();
    // Hunters start with a count of zero Boomnades, zombies with the full number of potatoes.
    SetGrenades(bArmed ? EVornExplosiveKind::Boomnade : EVornExplosiveKind::Potato, bArmed ? 0 : MaxPotatoes);
    Smokes = 0;
    ApplyKitSwitches();
    Log::Info("[ammo] spawn %s: %s %d/%d, %s %d/%d, %s, armed %d", GetName(), GetPrimaryStats().Name, Ammo[0],
              Reserve[0], GetSecondaryStats().Name, Ammo[1], Reserve[1], IsZombie() ? "zombie" : "hunter", bArmed);

    // A new class can apply at once until the timer runs out or the first gun shot is accepted,
    // whichever is sooner.
    bCanChooseWeapon = true;
    GetWorldTimerManager().SetTimer(WeaponChoiceTimer, this, ClassChangeSeconds, [this] { bCanChooseWeapon = false; });
}

void AVornCharacter::ApplyClassLoadout(bool bRefill)
{
    AVornPlayerState* State = GetVornPlayerState();
    if (!HasAuthority() || !State)
        return;
    // Kept for the comparison at the end: a secondary that stays the same is not filled again, so
    // choosing a class anew does not restore its spent rounds.
    const FName OldSecondary = SecondaryId;
    const FVornResolvedClass Class = State->ResolveSelectedClass();
    TakeClassWeapons(Class);
    if (AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>())
        GameMode->ApplyPerkEffects(State->GetPlayerId(), Class.Perk);
    Log::Info("[class] %s: klasse %d '%s' -> %s / %s, perk %s, skin %s%s", State->GetPlayerName(), State->SelectedClass,
              Class.Name, PrimaryId, SecondaryId, Class.Perk, SkinId,
              Class.bFellBack ? " (rank te laag, terugval)" : "");
    ApplyClassSwitches();

    AVornPlayerController* Player = GetVornController();
    if (Player && Class.bFellBack)
        Player->ClientNotice("Your rank is too low");
    if (!bRefill)
    {
        // The perk is told only for slots beyond the stock classes. It is read from ActivePerk,
        // since TakeClassWeapons may have withdrawn the one in the class.
        if (Player && State->SelectedClass >= VornLoadouts::StockSlotCount)
            TellPerk(*Player, State->ActivePerk);
        return;
    }
    CancelReload();
    Slot = PrimarySlot;
    FillSlot(PrimarySlot);
    if (SecondaryId != OldSecondary)
        FillSlot(SecondarySlot);
    TopUpExtraAmmo();
}

void AVornCharacter::TakeClassWeapons(const FVornResolvedClass& Class)
{
    // The player state is used without a test here; ApplyClassLoadout has already made sure of it.
    AVornPlayerState& State = *GetVornPlayerState();
    SetPrimary(Class.Primary);
    // Only a stock class can swap its secondary for the knife, and only if the player has marked
    // that slot.
    const bool bStockKnife =
        State.SelectedClass < VornLoadouts::StockSlotCount && Contains(State.StockKnife, State.SelectedClass);
    SecondaryId = bStockKnife ? VornWeaponIds::Knife : Class.Secondary;
    State.ActivePerk = Class.Perk;
    SkinId = State.IsABot() ? "default" : Class.Skin;
    // Cleared before the perks are looked at, so that a sidearm saved under an earlier class
    // cannot come back under this one.
    SavedSecondaryId = {};
    bBinoculars = false;

    if (Class.Perk == "zooka" && !IsZombie() && UVornArmory::FindWeapon(VornWeaponIds::Panzerschreck))
        CarryPanzerschreck();
    // Overkill means a second weapon that is not a pistol. With too few players in the world it
    // becomes a Colt and the perk is dropped, so the perk's cut in primary ammunition does not
    // apply either.
    if (Class.Perk == "overkill" && UVornArmory::FindWeapon(SecondaryId) && !IsPistol(SecondaryId) &&
        HasTooFewPlayersForOverkill(*GetWorld()))
    {
        SecondaryId = VornWeaponIds::Colt;
        State.ActivePerk = {};
    }
}

void AVornCharacter::CarryPanzerschreck()
{
    // Remembers what to hand back after the last rocket: the class's own pistol, or a Colt in
    // place of anything else. If the class itself brings the launcher nothing is saved, and it
    // stays in the slot when empty.
    if (SecondaryId != VornWeaponIds::Panzerschreck)
        SavedSecondaryId = IsPistol(SecondaryId) ? SecondaryId : VornWeaponIds::Colt;
    SecondaryId = VornWeaponIds::Panzerschreck;
}

void AVornCharacter::RestoreSecondaryAfterRocket()
{
    // Called from a timer, so the kit may have changed since the shot. Nothing happens if another
    // weapon is in the slot, no sidearm was saved, or the launcher has rounds again.
    if (SecondaryId != VornWeaponIds::Panzerschreck || SavedSecondaryId.IsNone() ||
        GetClip(SecondarySlot) + GetReserve(SecondarySlot) > 0)
        return;
    SecondaryId = SavedSecondaryId;
    FillSlot(SecondarySlot);
    BeginWeaponSwitchDelay();
    if (AVornPlayerController* Player = GetVornController())
        Player->ClientNotice("Changing weapons!");
}

void AVornCharacter::ApplyAmmoPerks()
{
    // An unarmed character gets an empty perk name, which leaves the reserves alone and the extra
    // at zero.
    const FName Perk = bArmed && GetVornPlayerState() ? GetVornPlayerState()->ActivePerk : FName();
    // Rounded down: a reserve of 75 at 0.5 becomes 37.
    if (Perk == "overkill")
        Reserve[PrimarySlot] =
            FMath::FloorToInt(GetPerkTunable(Perk, "AmmoMul", DefaultOverkillAmmoScale) * Reserve[PrimarySlot]);

    ExtraAmmoWeaponId = SecondaryId;
    // The full reserve is the mark that later top-ups aim for. With a reserve of 40 and a share of
    // 0.15, fullyloaded sets 6 rounds aside; they are not in the reserve yet.
    ExtraAmmoCap = Reserve[SecondarySlot];
    // The thousandth keeps a product that should be whole from falling just short of it.
    ExtraAmmo =
        Perk == "fullyloaded"
            ? FMath::FloorToInt(GetPerkTunable(Perk, "ExtraFraction", DefaultExtraAmmoShare) * ExtraAmmoCap + 0.001)
            : 0;
}

void AVornCharacter::TopUpExtraAmmo()
{
    // The extra belongs to the secondary it was worked out for. With another weapon in that slot,
    // or as a zombie, it is lost.
    if (IsZombie() || ExtraAmmoWeaponId != SecondaryId)
        ExtraAmmo = 0;
    // Moves only what the reserve lacks. With a cap of 40, a reserve of 36 and an extra of 6, four
    // rounds move and two remain for the next time.
    if (const int32 Rounds = FMath::Min(ExtraAmmoCap - GetReserve(SecondarySlot), ExtraAmmo); Rounds > 0)
    {
        ExtraAmmo -= Rounds;
        Reserve[SecondarySlot] += Rounds;
    }
}

// Developer switches that change a player's class.
void AVornCharacter::ApplyClassSwitches()
{
    if (!IsPlayerControlled())
        return;
    if (const std::optional<std::string> Skin = CommandLine::GetValue<"VornTestSkin">())
        SkinId = IsValidSkinId(*Skin) ? *Skin : "default";

    if (const std::optional<std::string> Id = CommandLine::GetValue<"VornTestWeapon">())
    {
        const UVornWeaponData* Weapon = UVornArmory::FindWeapon(*Id);
        // The MG42 is tested before the armory's answer is used: it is mounted for an hour rather
        // than put in a slot.
        if (*Id == VornWeaponIds::MG42)
            StartMountedMG(TestMountedMGSeconds);
        else if (Weapon)
            SetWeapon(*Weapon);
        else
            Log::Warning("-VornTestWeapon=%s: niet in de armory", *Id);
    }
}

// Developer switches that change what is in hand after a spawn.
void AVornCharacter::ApplyKitSwitches()
{
    // The order matters: GiveWeapon acts on the character, so it is reached only with the switch
    // set and for a zombie. If it succeeds, the weapon can fire without a wait.
    if (const std::optional<std::string> Id = CommandLine::GetValue<"VornTestZombieWeapon">();
        Id && IsZombie() && GiveWeapon(*Id, 0))
        NextShotTime = 0;
    if (!IsPlayerControlled())
        return;
    // Only the two slot numbers are accepted; without the switch, the slot stays as the spawn set
    // it.
    if (const int32 Index = CommandLine::GetInt<"VornTestSlot">().value_or(-1);
        Index == PrimarySlot || Index == SecondarySlot)
        Slot = static_cast<uint8>(Index);
    // A launcher asked for as the test weapon is put in hand. This comes after the slot switch and
    // so overrules it.
    if (SecondaryId == VornWeaponIds::Panzerschreck &&
        CommandLine::GetValue<"VornTestWeapon">().value_or("") == SecondaryId)
        Slot = SecondarySlot;
}
