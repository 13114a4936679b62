#pragma once

#include "Engine/Scene/MeshComponent.h"

class UMeshAsset;

// A mesh component that shows an asset, slot for slot.
class UAssetMeshComponent : public UMeshComponent
{
public:
    virtual const UMeshAsset* GetMeshAsset() const = 0;

    int32 GetNumMaterials() const override;

protected:
    FBox GetLocalBounds() const override;
    const UMaterial* GetMeshMaterial(int32 Slot) const override;
    void AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const override;
};
