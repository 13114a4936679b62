/*
 * Holds the one armory in use and answers the static look-ups from it. Each look-up goes through
 * ArmoryOrEmpty, which loads the asset on first need and puts an empty armory in place of a
 * missing one, so the look-ups themselves need no null check. The pointers and references they
 * return point into that armory and live no longer than it does.
 */
#include "Armory/VornArmory.h"

#include "Armory/VornLoadouts.h"
#include "Engine/Assets/DataAsset.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace
{
// Empty means that nothing was tried yet; a null inside means that there is no armory. The
// difference keeps a failed load from being repeated at each look-up.
std::optional<const UVornArmory*> ArmoryInUse;

const UVornArmory* LoadArmory()
{
    const UDataAsset* Asset = LoadAsset<UDataAsset>("/Game/Armory/DA_Armory.DA_Armory");
    if (!Asset)
    {
        Log::Info("[armory] /Game/Armory/DA_Armory ontbreekt, standaardwaarden uit VornWeapons");
        return nullptr;
    }
    // Static, because the returned pointer has to outlive this call.
    static const UVornArmory Armory = UVornArmory::FromJson(Asset->Json);
    Log::Info("[armory] %d wapens, %d perks geladen", Armory.Weapons.size(), Armory.Perks.size());
    return &Armory;
}

template <typename T>
const T* FindById(const std::vector<T>& Entries, const FName& Id)
{
    const auto Found = std::ranges::find_if(Entries, [&Id](const T& Entry) { return Entry.Id == Id; });
    return Found == Entries.end() ? nullptr : &*Found;
}

std::vector<FVornWeaponCard> MakeCards(std::vector<UVornWeaponData> Weapons)
{
    // Sorts a copy, so the armory keeps its own order; weapons with equal SortOrder stay in that
    // order.
    std::ranges::stable_sort(Weapons, {}, &UVornWeaponData::SortOrder);
    std::vector<FVornWeaponCard> Cards;
    for (const UVornWeaponData& Weapon : Weapons)
    {
        if (Weapon.bClassSelectable)
            Cards.push_back(VornLoadouts::GetWeaponCard(Weapon));
    }
    return Cards;
}

const UVornArmory& ArmoryOrEmpty()
{
    static const UVornArmory Empty;
    const UVornArmory* Armory = UVornArmory::Get();
    return Armory ? *Armory : Empty;
}
} // namespace

float UVornPerkData::GetTunable(const FName& Name, float Default) const
{
    const float* Value = FindValue(Tunables, Name);
    return Value ? *Value : Default;
}

const UVornArmory* UVornArmory::Get()
{
    if (!ArmoryInUse)
        ArmoryInUse = LoadArmory();
    return *ArmoryInUse;
}

void UVornArmory::Use(const UVornArmory* Armory)
{
    // Null counts as a choice too: after it, Get returns null and does not load the asset.
    ArmoryInUse = Armory;
}

const UVornWeaponData* UVornArmory::FindWeapon(const FName& Id)
{
    return FindById(ArmoryOrEmpty().Weapons, Id);
}

const UVornPerkData* UVornArmory::FindPerk(const FName& Id)
{
    return FindById(ArmoryOrEmpty().Perks, Id);
}

const UVornLoadoutConfig* UVornArmory::GetLoadoutConfig()
{
    const std::optional<UVornLoadoutConfig>& Config = ArmoryOrEmpty().Loadouts;
    return Config ? &*Config : nullptr;
}

const std::vector<FVornWeaponCard>& UVornArmory::GetSelectableWeapons()
{
    const UVornArmory& Armory = ArmoryOrEmpty();
    if (Armory.Cards.empty())
        Armory.Cards = MakeCards(Armory.Weapons);
    return Armory.Cards;
}

const std::vector<UVornPerkData>& UVornArmory::GetPerkMap()
{
    return ArmoryOrEmpty().Perks;
}

int32 UVornArmory::GetCustomClassSlots(int32 RankIndex, int32 Prestige)
{
    const UVornLoadoutConfig* Config = GetLoadoutConfig();
    if (!Config || RankIndex < Config->CustomUnlockRank)
        return 0;

    // Computed in 64 bits so that a large prestige cannot overflow the product. With the defaults,
    // prestige 2 earns 1 + 2 * 1 = 3 slots, and prestige 9 earns 10, which the limit cuts to 8.
    const int64 Earned = Config->CustomBaseSlots + int64(Prestige) * Config->CustomSlotsPerPrestige;
    const int64 Limit = std::min(Config->CustomMaxSlots, UVornLoadoutConfig::MaxCustomClasses);
    return int32(std::max<int64>(0, std::min(Earned, Limit)));
}
