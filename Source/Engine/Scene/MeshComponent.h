#pragma once

#include "Engine/Scene/MaterialInstance.h"
#include "Engine/Scene/SceneSource.h"
#include "Engine/World/PrimitiveComponent.h"

struct FMeshDraw;

// Geometry that is drawn, with one material for each of its slots.
class UMeshComponent : public TSceneSource<UPrimitiveComponent>
{
public:
    // Materials. A slot shows its mesh's own until it is given another; null gives that back.
    virtual int32 GetNumMaterials() const = 0;
    const UMaterial* GetMaterial(int32 Slot) const;
    void SetMaterial(int32 Slot, const UMaterial* Asset);
    void SetMaterial(int32 Slot, const FMaterialInstancePtr& Instance);
    void EmptyOverrideMaterials() { Overrides.clear(); }
    // Null unless the slot holds one.
    FMaterialInstancePtr GetDynamicMaterial(int32 Slot) const;
    // Gives the slot an instance of Parent. Without one: of what it shows now, unless that already is an instance.
    FMaterialInstancePtr CreateDynamicMaterialInstance(int32 Slot, const UMaterial* Parent = nullptr);

    // Who sees it. The owner is whoever looks through this component's actor, or through an actor that owns it.
    void SetOwnerNoSee(bool bHide) { bOwnerNoSee = bHide; }
    void SetOnlyOwnerSee(bool bOnly) { bOnlyOwnerSee = bOnly; }
    void SetCastShadow(bool bCast) { bCastShadow = bCast; }
    // Drawn over the world, with the camera's first-person field of view, so that it never cuts into a wall.
    void SetFirstPerson(bool bInFirstPerson) { bFirstPerson = bInFirstPerson; }

    // In the world; not valid without geometry.
    FBox GetBounds() const;
    bool WasRecentlyRendered(double ToleranceSeconds = 0.2) const;

protected:
    virtual FBox GetLocalBounds() const = 0;
    virtual const UMaterial* GetMeshMaterial(int32 /*Slot*/) const { return nullptr; }
    // The draw holds all but its mesh, slot and material.
    virtual void AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const = 0;
    void AddDraw(FSceneCapture& Capture, FMeshDraw Draw, int32 MaterialSlot) const;

private:
    struct FOverride
    {
        const UMaterial* Material = nullptr;
        FMaterialInstancePtr Instance;
    };

    void AddToFrame(FSceneCapture& Capture) final;
    bool IsSeenBy(const AActor* Viewer) const;
    bool HasStayedPut();
    void SetOverride(int32 Slot, FOverride Override);

    std::vector<FOverride> Overrides;
    std::optional<FTransform> FirstSeenTransform;
    // In world time, when it last lay within a captured view.
    double LastRenderTime = -1000;
    bool bHasLeftFirstPlace = false;
    bool bOwnerNoSee = false;
    bool bOnlyOwnerSee = false;
    bool bCastShadow = true;
    bool bFirstPerson = false;
};
