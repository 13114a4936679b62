/*
 * Does the geometry of climbing: whether a capsule touches a ladder, and which way a ladder's side
 * or a ledge's edge faces. The answers depend on the volume and the arguments alone.
 */
#include "Movement/VornClimbVolumes.h"

#include <algorithm>

namespace
{
// A plane that is flatter than this is a ladder's top or bottom.
constexpr double SideNormalZ = 0.7;
} // namespace

bool FVornLadder::Holds(const FVornClimber& Climber, double SideSlack, double TopSlack) const
{
    return std::ranges::all_of(Planes, [&](const FPlane& Plane) {
        // The capsule is tested by its centre, with each plane moved out to make up for its size.
        // A radius of 40 and a slack of 30 allow the centre 70 cm in front of a side.
        const double Allowance = Plane.Normal.Z > SideNormalZ    ? Climber.HalfHeight + TopSlack
                                 : Plane.Normal.Z < -SideNormalZ ? Climber.HalfHeight
                                                                 : Climber.Radius + SideSlack;
        return Plane.Normal.Dot(Climber.Location) - Plane.W <= Allowance;
    });
}

FVector FVornLadder::GetFacing(const FVector& Point) const
{
    FVector Facing = FVector::ForwardVector;
    // Inside the ladder the distances are negative; starting from minus infinity still finds the
    // nearest side.
    double Farthest = -INFINITY;
    for (const FPlane& Plane : Planes)
    {
        const double InFront = Plane.Normal.Dot(Point) - Plane.W;
        if (FMath::Abs(Plane.Normal.Z) < SideNormalZ && InFront > Farthest)
        {
            Facing = Plane.Normal;
            Farthest = InFront;
        }
    }
    return Facing;
}

FVector FVornMantle::GetEdgeNormal(const FVector& Point) const
{
    // A box of 100 by 20 gives a normal along Y. A point exactly at the centre gets the positive
    // direction.
    const int32 ShortAxis = Box.GetSize().X >= Box.GetSize().Y ? 1 : 0;
    FVector Normal;
    Normal[ShortAxis] = Point[ShortAxis] >= Box.GetCenter()[ShortAxis] ? 1 : -1;
    return Normal;
}
