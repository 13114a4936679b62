/*
 * Answers the mesh component's questions about slots, bounds and materials from the asset, and
 * copes with having none.
 */
#include "Engine/Scene/AssetMeshComponent.h"

#include "Engine/Scene/SceneFrame.h"

int32 UAssetMeshComponent::GetNumMaterials() const
{
    return GetMeshAsset() ? Num(GetMeshAsset()->Slots) : 0;
}

FBox UAssetMeshComponent::GetLocalBounds() const
{
    return GetMeshAsset() ? GetMeshAsset()->Bounds : FBox();
}

const UMaterial* UAssetMeshComponent::GetMeshMaterial(int32 Slot) const
{
    // Without an asset the count is 0, so no slot passes and the asset is not dereferenced.
    return Slot >= 0 && Slot < GetNumMaterials() ? &GetMeshAsset()->Slots[Slot].Material : nullptr;
}

void UAssetMeshComponent::AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const
{
    Draw.Mesh = ReferToAsset(GetMeshAsset());
    for (Draw.Slot = 0; Draw.Slot < GetNumMaterials(); ++Draw.Slot)
        AddDraw(Capture, Draw, Draw.Slot);
}
