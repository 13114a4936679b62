/*
 * An actor that is nothing but a static mesh, which is its root.
 */
#pragma once

#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/Actor.h"

class AStaticMeshActor : public AActor
{
public:
    /* The member's initializer has already run here, so the component exists. */
    AStaticMeshActor() { RootComponent = MeshComponent; }

    UStaticMeshComponent* GetStaticMeshComponent() const { return MeshComponent; }

private:
    UStaticMeshComponent* const MeshComponent = CreateComponent<UStaticMeshComponent>("StaticMesh");
};
