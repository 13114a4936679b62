/*
 * A component that shows one static mesh, collides with it and offers its sockets.
 */
#pragma once

#include "Engine/Assets/Mesh.h"
#include "Engine/Scene/AssetMeshComponent.h"

// Collides as its mesh's convex hull.
class UStaticMeshComponent : public UAssetMeshComponent
{
public:
    void SetStaticMesh(const UStaticMesh* Mesh);
    const UStaticMesh* GetStaticMesh() const { return StaticMesh; }
    const UMeshAsset* GetMeshAsset() const override { return StaticMesh; }

    FTransform GetSocketTransform(const FName& Socket) const override;

protected:
    void DescribeCollision(FCollisionBody& OutBody) const override;

private:
    // Not owned: the mesh must outlive its use here. Null means no mesh and no collision.
    const UStaticMesh* StaticMesh = nullptr;
};
