#pragma once

#include "Engine/Core/Text.h"
#include "Movement/VornClimbVolumes.h"

#include <set>

class FJson;

// A map's collision.json: its invisible walls and what there is to climb, in world units.
struct FVornMapCollision
{
    // Each is the convex hull of its points.
    using FHulls = std::vector<std::vector<FVector>>;

    // Elements that make no sense are left out.
    static FVornMapCollision Read(const FJson& File);

    // Only the first of the three lets shots through.
    FHulls PawnHulls, ShotHulls, NoFallHulls;
    // Three corners for each triangle.
    std::vector<FVector3f> Triangles, NoFallTriangles;
    FVornClimbVolumes ClimbVolumes;
    // Names of the world mesh's sections.
    std::set<std::string, Str::FLess> NoFallSections, NonSolidSections;
};
