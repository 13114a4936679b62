#pragma once

#include "Engine/Core/Math.h"

#include <vector>

// A character's capsule where it stands now.
struct FVornClimber
{
    FVector Location;
    double Radius = 0;
    double HalfHeight = 0;

    double GetFeetZ() const { return Location.Z - HalfHeight; }
    FBox GetBox() const { return FBox::FromCenter(Location, {Radius, Radius, HalfHeight}); }
};

struct FVornLadder
{
    // The inside lies where Normal . P <= W.
    struct FPlane
    {
        FVector Normal;
        double W = 0;
    };

    FBox Box;
    std::vector<FPlane> Planes;

    // The capsule touches the ladder, give or take the slack beside and above it.
    bool Holds(const FVornClimber& Climber, double SideSlack, double TopSlack) const;
    // The normal of the side that a point is farthest in front of.
    FVector GetFacing(const FVector& Point) const;
};

// The edge of a ledge or of a low wall.
struct FVornMantle
{
    FBox Box;
    // A wall to climb over, if it is thin enough, rather than to stand on.
    bool bOver = false;

    // Across the volume's short side, towards the point.
    FVector GetEdgeNormal(const FVector& Point) const;
};

// What there is to climb on a map.
struct FVornClimbVolumes
{
    std::vector<FVornLadder> Ladders;
    std::vector<FVornMantle> Mantles;
};
