#pragma once

#include "Engine/Core/Vector.h"

enum class EVornHitZone : uint8
{
    Head,
    Neck,
    UpperTorso,
    LowerTorso,
    UpperArm,
    LowerArm,
    Hand,
    UpperLeg,
    LowerLeg,
    Foot
};

// Where a pellet or a swing ended. The numbers are part of the killcam's byte format.
enum class EVornImpactKind : uint8
{
    Miss,
    Flesh,
    Headshot,
    KnifeFlesh,
    KnifeWall,
    Concrete = 10,
    Wood,
    Grass,
    Dirt,
    Gravel,
    Metal
};

struct FVornSurfaceImpact
{
    const char* Surface;
    EVornImpactKind Kind;
};

constexpr FVornSurfaceImpact VornSurfaceImpacts[] = {
    {"Concrete", EVornImpactKind::Concrete}, {"Wood", EVornImpactKind::Wood},     {"Grass", EVornImpactKind::Grass},
    {"Dirt", EVornImpactKind::Dirt},         {"Gravel", EVornImpactKind::Gravel}, {"Metal", EVornImpactKind::Metal}};

enum class EVornExplosiveKind : uint8
{
    Frag,
    Boomnade,
    Bundled,
    Potato,
    Mine,
    Beartrap,
    Rocket,
    Smoke
};

// Where damage came from, and when in world time.
struct FVornDamageMarker
{
    FVector Source;
    double Time = 0;
};
