#pragma once

#include "Engine/Collision/ConvexHull.h"
#include "Movement/VornClimbComponent.h"
#include "Movement/VornMovementComponent.h"
#include "Support/Engine/TestCharacter.h"
#include "Support/Engine/TestGeometry.h"

// The game's movement and climbing, without the weapons and the rest of the game's character.
class ATestPlayer : public ATestCharacter
{
public:
    ATestPlayer() : ATestCharacter(ClassOf<UVornMovementComponent>) {}

    UVornMovementComponent& Movement = *GetCharacterMovement<UVornMovementComponent>();
    UVornClimbComponent& Climb = *CreateComponent<UVornClimbComponent>("VornClimb");
};

// A tower from X = 200 on, with a ladder on the side that faces the origin.
inline void AddLadderTower(ATestSolid& Solid, FVornClimbVolumes& Volumes, double Y, double Height)
{
    const FBox Rungs({190, Y - 30, 0}, {200, Y + 30, Height});
    Solid.AddBox({200, Y - 300, 0}, {900, Y + 300, Height});
    Solid.AddBox(Rungs.Min, Rungs.Max);

    FVornLadder& Ladder = Volumes.Ladders.emplace_back(Rungs);
    for (const FConvexHull::FFace& Face : FConvexHull::FromPoints(Rungs.GetCorners()).Faces)
        Ladder.Planes.push_back({Face.Normal, Face.Distance});
}

// A block from X = 200 on, whose near edge can be mantled.
inline void AddLedge(ATestSolid& Solid, FVornClimbVolumes& Volumes, double Y, double Height, double Depth = 700,
                     bool bOver = false)
{
    Solid.AddBox({200, Y - 300, 0}, {200 + Depth, Y + 300, Height});
    Volumes.Mantles.push_back({{{200, Y - 300, Height - 10}, {200 + FMath::Min(Depth, 80), Y + 300, Height}}, bOver});
}
