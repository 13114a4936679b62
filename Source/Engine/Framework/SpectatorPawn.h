#pragma once

#include "Engine/Framework/Pawn.h"

// The free camera of a spectating player. It exists on that player's machine only, flies through characters and
// slides along the ground and the walls, as a body would.
class ASpectatorPawn : public APawn
{
public:
    ASpectatorPawn();

    void Tick(float DeltaSeconds) override;
    FVector GetVelocity() const override { return Velocity; }
    FRotator GetViewRotation() const override;

private:
    void FlyBy(FVector Delta);

    FVector Velocity;
};
