/*
 * Gives a skeletal mesh component an actor to live in, as its root, so both share one placement.
 */
#pragma once

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/World/Actor.h"

class ASkeletalMeshActor : public AActor
{
public:
    /* Mesh is already created here, since member initializers run before the constructor's body. */
    ASkeletalMeshActor() { RootComponent = Mesh; }

    USkeletalMeshComponent* GetSkeletalMeshComponent() const { return Mesh; }

private:
    USkeletalMeshComponent* const Mesh = CreateComponent<USkeletalMeshComponent>("Mesh");
};
