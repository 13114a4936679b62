#pragma once

#include "Engine/World/Actor.h"
#include "Map/VornMapMeshComponent.h"

// A piece of a map with a mesh of its own, such as a door or a lift. Every machine makes its own.
class AVornBrush : public AActor
{
public:
    AVornBrush() { RootComponent = Mesh; }

    UVornMapMeshComponent* const Mesh = CreateComponent<UVornMapMeshComponent>("Mesh");
    // Where it was spawned. Movers place it relative to that.
    FVector BaseLocation;
};
