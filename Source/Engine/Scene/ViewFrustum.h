#pragma once

#include "Engine/Core/Math.h"

#include <array>

struct FSceneCamera;

// The four sides of what a view can see. It has no far end.
class FViewFrustum
{
public:
    static FViewFrustum Perspective(const FSceneCamera& Camera, double AspectRatio);
    // A square tube along the rotation's X axis.
    static FViewFrustum Parallel(const FVector& Center, const FQuat& Rotation, double HalfWidth);

    // May answer true for a box that just misses a corner.
    bool Intersects(const FBox& Box) const;

private:
    struct FSide
    {
        FVector Inward;
        FVector Point;
    };

    std::array<FSide, 4> Sides;
};
