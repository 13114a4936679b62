#pragma once

#include "Engine/Core/Name.h"

#include <optional>

// The numbers of a weapon that firing, damage and reloading read.
struct FVornWeaponSpec
{
    // The weapon's id; in the built-in table, its display name.
    std::string Name;
    int32 Damage = 0;
    int32 MinDamage = 0;
    float MaxDamageRange = 0;
    float MinDamageRange = 0;
    float FireTime = 0;
    float RechamberTime = 0;
    float ReloadTime = 0;
    int32 ClipSize = 0;
    int32 MaxAmmo = 0;
    int32 Pellets = 1;
    float SpreadDegrees = 0;
    float MoveSpeedScale = 1;
    bool bSemiAuto = false;
};

namespace VornWeapons
{
// Nothing when the armory does not have the weapon.
std::optional<FVornWeaponSpec> MakeSpec(const FName& Id);
int32 DamageAt(const FVornWeaponSpec& Weapon, double DistanceCm);

// The built-in table keeps the game playable without an armory. With one, its rows take the armory's numbers.
constexpr int32 PrimaryCount = 5;
// An index outside the table gives the nearest row.
FVornWeaponSpec GetPrimary(int32 Index);
FName GetPrimaryId(int32 Index);
// INDEX_NONE for any other weapon.
int32 FindPrimaryIndex(const FName& Id);
FVornWeaponSpec GetSecondary();
FVornWeaponSpec GetMountedMG();
} // namespace VornWeapons
