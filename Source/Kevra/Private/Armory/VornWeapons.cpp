/*
 * Hands out weapon numbers as FVornWeaponSpec values, drawn from the armory when it has the weapon
 * and from constant built-in rows when it does not. The getters for the primaries, the secondary
 * and the mounted gun pick a row and pass it through WithArmoryNumbers, which asks MakeSpec for
 * the armory's version. A spec is built anew at each call, so nothing is cached here. DamageAt
 * works on any spec, whichever source it came from.
 */
#include "Armory/VornWeapons.h"

#include "Armory/VornArmory.h"
#include "Engine/Core/Scalar.h"

#include <algorithm>

namespace
{
struct FBuiltInWeapon
{
    FName Id;
    FVornWeaponSpec Numbers;
};

// Name, damage near and far, their ranges, fire, rechamber, reload, clip, reserve, pellets, spread, speed, semi-auto.
const FBuiltInWeapon Primaries[VornWeapons::PrimaryCount] = {
    {"thompson", {"Thompson", 37, 15, 2032, 3810, 0.0857f, 0, 2.2f, 30, 480, 1, 1.5f, 1.05f, false}},
    {"kar98k", {"Kar98k", 160, 160, 5080, 7620, 0.33f, 1, 2.5f, 5, 60, 1, 1.5f, 1, true}},
    {"garand", {"M1 Garand", 50, 50, 5080, 7620, 0.135f, 0, 1.6f, 8, 144, 1, 0.75f, 1, true}},
    {"trenchgun", {"Shotgun", 50, 5, 975.36f, 2032, 0.283f, 0.7333f, 3.6f, 6, 60, 8, 6, 1, true}},
    {"bar", {"BAR", 51, 51, 3810, 6350, 0.11f, 0, 3.8f, 25, 300, 1, 1, 0.9f, false}},
};
const FBuiltInWeapon Secondary = {"colt", {"Colt", 110, 30, 975.36f, 2032, 0.125f, 0, 2.5f, 7, 90, 1, 3, 1.1f, true}};
const FBuiltInWeapon MountedMG = {"mg42", {"MG42", 35, 35, 38100, 40640, 0.05f, 0, 0, 1, 1, 1, 2, 0, false}};

const FBuiltInWeapon& PrimaryAt(int32 Index)
{
    return Primaries[std::clamp(Index, 0, VornWeapons::PrimaryCount - 1)];
}

// The row's numbers are replaced as a whole or not at all. The name is put back afterwards,
// because MakeSpec fills it with the id: "thompson" would otherwise show instead of "Thompson".
FVornWeaponSpec WithArmoryNumbers(const FBuiltInWeapon& Row)
{
    FVornWeaponSpec Weapon = VornWeapons::MakeSpec(Row.Id).value_or(Row.Numbers);
    Weapon.Name = Row.Numbers.Name;
    return Weapon;
}
} // namespace

namespace VornWeapons
{
std::optional<FVornWeaponSpec> MakeSpec(const FName& Id)
{
    const UVornWeaponData* Weapon = UVornArmory::FindWeapon(Id);
    if (!Weapon)
        return std::nullopt;

    const FVornWeaponStats& Stats = Weapon->Stats;
    // The far range is held at least 1 beyond the near one, so that DamageAt has a span to
    // interpolate over: 2032 with 0 becomes 2032 with 2033. Pellets are at least 1 for a similar
    // reason, as a shot with none would hit nothing.
    return FVornWeaponSpec{.Name = Weapon->Id.ToString(),
                           .Damage = Stats.Damage,
                           .MinDamage = Stats.MinDamage,
                           .MaxDamageRange = Stats.MaxDamageRange,
                           .MinDamageRange = std::max(Stats.MaxDamageRange + 1, Stats.MinDamageRange),
                           .FireTime = Stats.FireTime,
                           .RechamberTime = Stats.RechamberTime,
                           .ReloadTime = Stats.ReloadTime,
                           .ClipSize = Stats.ClipSize,
                           .MaxAmmo = Stats.MaxAmmo,
                           .Pellets = std::max(Stats.Pellets, 1),
                           .SpreadDegrees = Stats.SpreadDegrees,
                           .MoveSpeedScale = Stats.MoveSpeedScale,
                           .bSemiAuto = Stats.bSemiAuto};
}

// Full damage up to MaxDamageRange, MinDamage from MinDamageRange on, and a straight line between.
// The built-in Thompson at 2921, halfway from 2032 to 3810, does 26, halfway from 37 to 15.
int32 DamageAt(const FVornWeaponSpec& Weapon, double DistanceCm)
{
    return FMath::RoundToInt(FMath::MapRangeClamped(Weapon.MaxDamageRange, Weapon.MinDamageRange, Weapon.Damage,
                                                    Weapon.MinDamage, DistanceCm));
}

FVornWeaponSpec GetPrimary(int32 Index)
{
    return WithArmoryNumbers(PrimaryAt(Index));
}

FName GetPrimaryId(int32 Index)
{
    return PrimaryAt(Index).Id;
}

// Searches the built-in rows alone, so a weapon that only the armory has gives INDEX_NONE too.
int32 FindPrimaryIndex(const FName& Id)
{
    for (int32 Index = 0; Index < PrimaryCount; ++Index)
    {
        if (Primaries[Index].Id == Id)
            return Index;
    }
    return INDEX_NONE;
}

FVornWeaponSpec GetSecondary()
{
    return WithArmoryNumbers(Secondary);
}

FVornWeaponSpec GetMountedMG()
{
    return WithArmoryNumbers(MountedMG);
}
} // namespace VornWeapons
