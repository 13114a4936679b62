#pragma once

#include "Engine/Scene/AssetMeshComponent.h"

#include <span>

// Draws a skeletal mesh in whatever pose a derived class gives it. GetMeshAsset must give a USkeletalMesh.
class USkinnedMeshComponent : public UAssetMeshComponent
{
public:
    // One for each bone of the mesh.
    virtual std::span<const FTransform> GetComponentSpaceTransforms() const = 0;

protected:
    FBox GetLocalBounds() const override;
    void AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const override;
};
