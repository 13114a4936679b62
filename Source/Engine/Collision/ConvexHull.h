#pragma once

#include "Engine/Collision/CollisionTypes.h"

#include <span>
#include <vector>

// The smallest convex solid around some points. Points in one plane give a flat hull without an inside.
struct FConvexHull
{
    // The inside lies where Normal . P < Distance.
    struct FFace
    {
        FVector Normal;
        double Distance = 0;
    };

    std::vector<FVector> Vertices;
    // Wound so that (B - A) x (C - A) points outwards. Empty when the points span no area.
    std::vector<FTriangle> Triangles;
    std::vector<FFace> Faces;
    FBox Bounds;

    static FConvexHull FromPoints(std::span<const FVector> Points);

    // The face through which a point would leave soonest, or null when the point is not inside.
    const FFace* FindNearestWayOut(const FVector& Point) const;
};
