/*
 * Drives a static mesh actor as one rigid box. Launch sizes the box from the mesh's bounds and
 * starts a simulation; Tick steps it and copies the box's placement back to the actor. Before
 * Launch, or while the box rests, Tick moves nothing.
 */
#include "Engine/Animation/PhysicsProp.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/Assets/PhysicsAsset.h"

namespace
{
constexpr double MinHalfThicknessCm = 1;
constexpr double MaxDepenetrationSpeed = 100;
} // namespace

APhysicsProp::APhysicsProp()
{
    bCanEverTick = true;
    TickGroup = ETickGroup::PostPhysics;
    GetStaticMeshComponent()->SetCollisionEnabled(false);
}

void APhysicsProp::Launch(const UStaticMesh& Asset, const FVector& Velocity, const FVector& AngularVelocity)
{
    GetStaticMeshComponent()->SetStaticMesh(&Asset);
    const FTransform& Place = GetActorTransform();
    // A mirrored scale would make extents negative, hence GetAbs. A flat mesh still gets a box
    // with some thickness.
    const FVector HalfExtents = (Asset.Bounds.GetExtent() * Place.Scale).GetAbs();
    CenterOffset = Asset.Bounds.GetCenter() * Place.Scale;

    Simulation =
        std::make_unique<FRigidSimulation>(QuerySurroundings(*GetWorld()), Place.Location, MaxDepenetrationSpeed);
    Simulation->AddBody(
        {.Shape = EBodyShape::Box, .HalfExtents = HalfExtents.ComponentMax(FVector(MinHalfThicknessCm))},
        {Place.Rotation, Place.TransformPosition(Asset.Bounds.GetCenter())}, Velocity, AngularVelocity);
}

void APhysicsProp::Tick(float DeltaSeconds)
{
    if (!Simulation || !Simulation->Step(DeltaSeconds))
        return;
    const FTransform Box = Simulation->GetBodyTransform(0);
    // The body's origin is the box's middle, not the actor's origin: with a centre 10 up and a
    // scale of 2, an unrotated box at height 120 puts the actor at 100.
    RootComponent->SetWorldLocationAndRotation(Box.TransformPosition(-CenterOffset), Box.Rotation);
}
