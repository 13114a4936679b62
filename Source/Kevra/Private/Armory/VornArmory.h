#pragma once

#include "Armory/VornClassDef.h"
#include "Armory/VornWeaponStats.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class FJson;

struct UVornWeaponData
{
    FName Id;
    std::string DisplayName;
    EVornWeaponCategory Category = EVornWeaponCategory::SMG;
    // A level, counted from 1.
    int32 UnlockRank = 0;
    int32 SortOrder = 0;
    // The art name: "/Game/Art/Weapons/SM_<Mesh>".
    std::string Mesh;
    FVornWeaponStats Stats;
    bool bClassSelectable = true;
    bool bAllowInOverkill = true;
};

struct UVornPerkData
{
    FName Id;
    std::string DisplayName;
    std::string Description;
    // A rank, counted from 1.
    int32 UnlockRank = 0;
    // Announced in the class menu, but not to be had yet.
    bool bLater = false;
    std::unordered_map<FName, float> Tunables;

    float GetTunable(const FName& Name, float Default) const;
};

struct UVornLoadoutConfig
{
    static constexpr int32 MaxCustomClasses = 8;

    std::vector<FVornClassDef> StockClasses;
    int32 CustomBaseSlots = 1;
    int32 CustomSlotsPerPrestige = 1;
    int32 CustomMaxSlots = MaxCustomClasses;
    int32 CustomUnlockRank = 3;
    int32 NameMaxLength = 19;
    int32 OverkillMinPlayers = 3;
    // Weapons that Overkill does not offer as a secondary: loading the armory clears their bAllowInOverkill.
    std::vector<FName> OverkillBlacklist;
    // The skin ids.
    std::vector<FName> Characters;
};

// What the class menu shows of a weapon.
struct FVornWeaponCard
{
    FName Id;
    std::string DisplayName;
    EVornWeaponCategory Category = EVornWeaponCategory::SMG;
    int32 UnlockRank = 0;
    bool bHasMesh = false;
    int32 Damage = 0;
    int32 Pellets = 1;
    int32 RoundsPerMinute = 0;
    int32 RangeMetres = 0;
    int32 ClipSize = 0;
    int32 MaxAmmo = 0;
    float MoveSpeedScale = 1;
    bool bScopeOverlay = false;
};

// Weapons, perks and class rules, from /Game/Armory/DA_Armory. Without that asset every look-up gives null or nothing.
class UVornArmory
{
public:
    std::vector<UVornWeaponData> Weapons;
    std::vector<UVornPerkData> Perks;
    std::optional<UVornLoadoutConfig> Loadouts;

    static UVornArmory FromJson(const FJson& Json);

    // Loaded on first use and kept until the process ends.
    static const UVornArmory* Get();
    // Puts another armory, or none, in the asset's place. The caller keeps it alive.
    static void Use(const UVornArmory* Armory);

    // Of two with one id, the first.
    static const UVornWeaponData* FindWeapon(const FName& Id);
    static const UVornPerkData* FindPerk(const FName& Id);
    static const UVornLoadoutConfig* GetLoadoutConfig();
    // By SortOrder.
    static const std::vector<FVornWeaponCard>& GetSelectableWeapons();
    // In the armory's order.
    static const std::vector<UVornPerkData>& GetPerkMap();
    static int32 GetCustomClassSlots(int32 RankIndex, int32 Prestige);

private:
    // Made on first use, since that loads every weapon's mesh.
    mutable std::vector<FVornWeaponCard> Cards;
};
