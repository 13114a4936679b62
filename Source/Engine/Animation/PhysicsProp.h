#pragma once

#include "Engine/Animation/RigidSimulation.h"
#include "Engine/Scene/StaticMeshActor.h"

// A loose mesh that falls and tumbles as the box around it would. It is for show: nothing collides with it.
class APhysicsProp : public AStaticMeshActor
{
public:
    APhysicsProp();

    // Shows the mesh and lets it go. Angular velocity is in radians a second.
    void Launch(const UStaticMesh& Asset, const FVector& Velocity, const FVector& AngularVelocity = {});
    void Tick(float DeltaSeconds) override;

private:
    std::unique_ptr<FRigidSimulation> Simulation;
    // From the actor's origin to the middle of the box, in the actor's axes.
    FVector CenterOffset;
};
