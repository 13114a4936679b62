/*
 * Swaps the mesh of a component and answers for what depends on it: sockets and collision.
 */
#include "Engine/Scene/StaticMeshComponent.h"

void UStaticMeshComponent::SetStaticMesh(const UStaticMesh* Mesh)
{
    if (StaticMesh == Mesh)
        return;

    StaticMesh = Mesh;
    // Children may hang on a socket, whose place depends on the mesh.
    InvalidateChildTransforms();
    UpdateCollision();
}

FTransform UStaticMeshComponent::GetSocketTransform(const FName& Socket) const
{
    const FMeshSocket* Found = StaticMesh && !Socket.IsNone() ? StaticMesh->FindSocket(Socket) : nullptr;
    // Without a mesh or such a socket, the component's own transform serves.
    return Found ? Found->Relative * GetComponentTransform() : GetComponentTransform();
}

void UStaticMeshComponent::DescribeCollision(FCollisionBody& OutBody) const
{
    OutBody.Mesh = StaticMesh ? GetHullCollision(*StaticMesh) : nullptr;
}
