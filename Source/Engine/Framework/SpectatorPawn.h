#pragma once

#include "Engine/Framework/Pawn.h"

// The free camera of a spectating player. It exists on that player's machine only and flies through everything.
class ASpectatorPawn : public APawn
{
public:
    ASpectatorPawn();

    void Tick(float DeltaSeconds) override;
    FVector GetVelocity() const override { return Velocity; }
    FRotator GetViewRotation() const override;

private:
    FVector Velocity;
};
