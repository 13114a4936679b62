/*
 * Decides which classes, weapons and perks a player may choose, and checks a custom class before
 * it is accepted. Stock and custom classes share one row of slot numbers, with the custom ones
 * starting at StockSlotCount. CheckCustomClass first puts the class in order and then has
 * FindFault test it, so the class it returns can differ from the one passed in. The lists of
 * choices come from the armory in use and are empty without one.
 */
#include "Armory/VornClassEditing.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace VornLoadouts
{
namespace
{
// The prestige whose extra slots reach this one. Without slots for prestige it counts the slots past the base.
int32 GetPrestigeNeeded(const UVornLoadoutConfig& Config, int32 CustomIndex)
{
    const int32 PerPrestige = Config.CustomSlotsPerPrestige;
    // This rounds up: with 1 base slot and 2 for each prestige, index 2 needs (2 + 2 - 1) / 2 = 1
    // and index 3 needs (2 + 3 - 1) / 2 = 2. Slots within the base come out at 0 or below and need
    // none.
    return FMath::Max((PerPrestige + CustomIndex - Config.CustomBaseSlots) / FMath::Max(PerPrestige, 1), 0);
}

bool IsNameCharacter(char32_t Character)
{
    return Str::IsAlnum(Character) || Character == ' ' || Character == '-' || Character == '_';
}

bool IsPistolOrKnife(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    // The knife is known by its id alone and needs no armory entry; any other id that the armory
    // lacks counts as neither.
    return Id == "knife" || (Weapon && Weapon->Category == EVornWeaponCategory::Pistol);
}

// Returns the first fault in the order of the checks, or an empty text if there is none. The
// slot's range is tested first, since the next check subtracts StockSlotCount from it.
std::string FindFault(int32 Slot, const FVornClassDef& Class, const FVornClassProgress& Progress, bool bOverkill)
{
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    const int32 MaxNameLength = Config ? Config->NameMaxLength : MaxTypedNameLength;

    if (Slot < StockSlotCount || Slot >= SlotCount)
        return "Only custom classes can be edited";
    if (Slot - StockSlotCount >= UVornArmory::GetCustomClassSlots(Progress.RankIndex, Progress.Prestige))
        return "This class slot is locked";
    if (Class.Name.empty() || Str::Len(Class.Name) > MaxNameLength)
        return Printf("Name must be 1-%d characters", MaxNameLength);
    if (!std::ranges::all_of(Str::ToUtf32(Class.Name), IsNameCharacter))
        return "Use letters, digits, space, - and _ only";
    if (!IsWeaponAllowed(Class.Primary, false, Progress.Level, false, Progress.KeptWeapons))
        return "Your rank is too low for this primary weapon";
    if (!IsWeaponAllowed(Class.Secondary, true, Progress.Level, bOverkill, Progress.KeptWeapons))
        return "Your rank is too low for this secondary weapon";
    if (!IsPerkAllowed(Class.Perk, Progress.RankIndex))
        return "Your rank is too low for this perk";
    return {};
}
} // namespace

std::vector<FVornClassEntry> ListClasses(const std::vector<FVornClassDef>& CustomClasses,
                                         const FVornClassProgress& Progress)
{
    const UVornLoadoutConfig* Config = UVornArmory::GetLoadoutConfig();
    if (!Config)
        return {};

    std::vector<FVornClassEntry> Classes;
    // Stock classes beyond StockSlotCount are not listed. If there are fewer, their numbers stay
    // vacant, because the custom classes start at StockSlotCount regardless.
    for (int32 Slot = 0; Slot < FMath::Min(Num(Config->StockClasses), StockSlotCount); ++Slot)
    {
        const FVornClassDef& Def = Config->StockClasses[Slot];
        Classes.push_back({Slot, Def, Progress.RankIndex < Def.UnlockRank, Def.UnlockRank + 1});
    }

    // The loop below reads CustomSlotCount entries, so the filled-up list must have at least that
    // many, however few the player has saved.
    const std::vector<FVornClassDef> Customs = WithDefaultCustomClasses(CustomClasses);
    const int32 OpenSlots = UVornArmory::GetCustomClassSlots(Progress.RankIndex, Progress.Prestige);
    for (int32 Index = 0; Index < CustomSlotCount; ++Index)
        Classes.push_back({.Slot = StockSlotCount + Index,
                           .Def = Customs[Index],
                           .bLocked = Index >= OpenSlots,
                           .UnlockLevel = Config->CustomUnlockRank + 1,
                           .PrestigeNeeded = GetPrestigeNeeded(*Config, Index),
                           .bCustom = true});
    return Classes;
}

// Null if no entry has that slot. The result points into the given list and must not outlive it.
const FVornClassEntry* FindClass(const std::vector<FVornClassEntry>& Classes, int32 Slot)
{
    const auto Found = std::ranges::find(Classes, Slot, &FVornClassEntry::Slot);
    return Found == Classes.end() ? nullptr : &*Found;
}

std::optional<FVornClassDef> CheckCustomClass(int32 Slot, FVornClassDef Class, const FVornClassProgress& Progress,
                                              std::string& OutError)
{
    // The perk counts only if the player's rank allows it. Otherwise a rifle as secondary gives
    // way to the default one, and FindFault still turns the class down because of the perk.
    const bool bOverkill = HasOverkill(Class) && IsPerkAllowed(Class.Perk, Progress.RankIndex);
    if (!bOverkill && !IsPistolOrKnife(Class.Secondary))
        Class.Secondary = FVornClassDef().Secondary;
    // Trimmed before the check, so a name of spaces alone fails as empty and outer spaces do not
    // count towards its length.
    Class.Name = Str::Trim(Class.Name);
    Class.UnlockRank = 0;

    OutError = FindFault(Slot, Class, Progress, bOverkill);
    return OutError.empty() ? std::optional(Class) : std::nullopt;
}

std::string FilterTypedName(std::string_view Text)
{
    std::u32string Characters = Str::ToUtf32(Text);
    std::erase_if(Characters, [](char32_t Character) { return !IsNameCharacter(Character) && Character != '.'; });
    // Cut by code points and not by bytes, so a character of several bytes is not split.
    return Str::FromUtf32(Characters.substr(0, MaxTypedNameLength));
}

bool CanUseWeapon(const FName& Id, const FVornClassProgress& Progress)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    return Weapon && IsWeaponUnlocked(*Weapon, Progress.Level, Progress.KeptWeapons);
}

bool HasOverkill(const FVornClassDef& Class)
{
    return Class.Perk == "overkill";
}

std::vector<FVornWeaponCard> GetPrimaryChoices(EVornWeaponCategory Category)
{
    // A copy, since the armory keeps its list for later calls and the filter must not thin it out.
    std::vector<FVornWeaponCard> Cards = UVornArmory::GetSelectableWeapons();
    std::erase_if(Cards, [Category](const FVornWeaponCard& Card) { return Card.Category != Category; });
    return Cards;
}

std::vector<FVornWeaponCard> GetSecondaryChoices(bool bOverkill)
{
    std::vector<FVornWeaponCard> Cards;
    for (const FVornWeaponCard& Card : UVornArmory::GetSelectableWeapons())
    {
        // The cards were made from the same armory's weapons, so FindWeapon finds each of them.
        // Pistols are offered with or without Overkill, whatever their bAllowInOverkill says.
        const bool bByOverkill = bOverkill && Card.Id != "knife" && UVornArmory::FindWeapon(Card.Id)->bAllowInOverkill;
        if (Card.Category == EVornWeaponCategory::Pistol || bByOverkill)
            Cards.push_back(Card);
    }
    return Cards;
}

// The pointers lead into the armory's own list, so they must not be kept beyond the armory's life.
std::vector<const UVornPerkData*> GetPerkChoices()
{
    std::vector<const UVornPerkData*> Perks;
    for (const UVornPerkData& Perk : UVornArmory::GetPerkMap())
        if (!Perk.bLater && !Perk.Id.IsNone())
            Perks.push_back(&Perk);
    return Perks;
}
} // namespace VornLoadouts
