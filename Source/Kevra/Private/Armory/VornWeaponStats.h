#pragma once

#include "Engine/Core/Name.h"
#include "Engine/Core/Vector.h"

enum class EVornWeaponCategory : uint8
{
    Bolt,
    Rifle,
    SMG,
    Shotgun,
    MG,
    Special,
    Pistol,
};

// A weapon's numbers, in centimetres, seconds and degrees.
struct FVornWeaponStats
{
    // Damage: full up to MaxDamageRange, falling to MinDamage at MinDamageRange.
    int32 Damage = 30;
    int32 MinDamage = 30;
    float MaxDamageRange = 1000;
    float MinDamageRange = 2000;
    int32 Pellets = 1;
    float DamageScale = 1;

    // Firing
    float FireTime = 0.1f;
    float RechamberTime = 0;
    bool bSemiAuto = false;
    bool bBoltAction = false;
    int32 ClipSize = 30;
    int32 MaxAmmo = 300;
    float MoveSpeedScale = 1;

    // Reloading. A segmented reload adds its rounds in steps, between a start and an end.
    float ReloadTime = 2;
    float ReloadPartialTime = 0;
    bool bNoPartialReload = false;
    bool bSegmentedReload = false;
    float ReloadStartTime = 0;
    float ReloadEndTime = 0;
    int32 ReloadAmmoAdd = 0;
    int32 ReloadStartAdd = 0;

    // Melee; 0 leaves the value to the tuning.
    int32 MeleeDamage = 0;
    float MeleeTime = 0;
    float MeleeDelay = 0;

    // Spread
    float SpreadDegrees = 1.5f;
    float HipSpreadMax = 0;
    float HipSpreadDuckedMin = 0;
    float HipSpreadProneMin = 0;
    float HipSpreadDuckedMax = 0;
    float HipSpreadProneMax = 0;
    float HipSpreadFireAdd = 0;
    float HipSpreadMoveAdd = 0;
    float HipSpreadDecay = 4;
    float HipSpreadDuckedDecay = 1;
    float HipSpreadProneDecay = 1;
    float AdsSpread = -1;

    // Aiming down the sights
    float AdsZoomFov = 0;
    float AdsTransIn = 0;
    float AdsTransOut = 0;
    bool bScopeOverlay = false;
    FName ScopeReticle;

    // View kick, each a range to draw from
    FVector2D HipViewKickPitch;
    FVector2D HipViewKickYaw;
    FVector2D AdsViewKickPitch;
    FVector2D AdsViewKickYaw;
    float HipViewKickCenterSpeed = 0;
    float AdsViewKickCenterSpeed = 0;

    // Damage multipliers of the hit zones; a negative one leaves the zone to the tuning.
    float LocHead = -1;
    float LocNeck = -1;
    float LocTorsoUpper = -1;
    float LocTorsoLower = -1;
    float LocArmUpper = -1;
    float LocArmLower = -1;
    float LocHand = -1;
    float LocLegUpper = -1;
    float LocLegLower = -1;
    float LocFoot = -1;
};
