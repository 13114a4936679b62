#pragma once

#include "Weapons/Weapons.h"

// What a weapon and the hands on it do at one moment, in bore space. First and third person share these motions.
struct FHandling
{
    FTransform Sway; // Of the whole weapon, away from where it is carried.
    std::array<FHandPose, 2> Hands;
    FTransform Magazine;
    FTransform NewMagazine;
};

struct FWeaponAction
{
    const char* Name;
    double Seconds;
    FHandling (*At)(const FWeapon&, double Progress);
};

FHandling HoldStill(const FWeapon& Weapon);
// Aimed, the weapon must stay under the eye.
FHandling FireAimed(const FWeapon& Weapon, double Progress);
double GetFireSeconds(const FWeapon& Weapon);
// Bashing, firing and reloading, as far as they apply.
std::vector<FWeaponAction> GetActions(const FWeapon& Weapon);

// Puts weapon and hands into a pose. Carried takes bore space to figure space.
void Wield(FFigurePose& Pose, const FWeapon& Weapon, const FHandling& Handling, const FTransform& Carried);
