/*
 * Turns a mesh component into draws for a captured frame. AddToFrame drops what the viewer may not
 * see or what cannot matter to the picture, fills in the shared part of a draw and hands it to the
 * subclass's AddDraws, which calls AddDraw to resolve the material for a slot and queue the
 * result.
 */
#include "Engine/Scene/MeshComponent.h"

#include "Engine/Scene/Scene.h"

const UMaterial* UMeshComponent::GetMaterial(int32 Slot) const
{
    return IsValidIndex(Overrides, Slot) && Overrides[Slot].Material ? Overrides[Slot].Material : GetMeshMaterial(Slot);
}

void UMeshComponent::SetMaterial(int32 Slot, const UMaterial* Asset)
{
    SetOverride(Slot, {Asset});
}

void UMeshComponent::SetMaterial(int32 Slot, const FMaterialInstancePtr& Instance)
{
    // The raw pointer serves GetMaterial, and the shared one keeps the instance alive and marks
    // the slot as dynamic.
    SetOverride(Slot, {Instance.get(), Instance});
}

void UMeshComponent::SetOverride(int32 Slot, FOverride Override)
{
    if (Slot < 0)
        return;
    // Grows but never shrinks. With one entry, setting slot 3 makes four; slots 1 and 2 stay empty
    // and still show the mesh's own materials.
    Overrides.resize(FMath::Max(Num(Overrides), Slot + 1));
    Overrides[Slot] = std::move(Override);
}

FMaterialInstancePtr UMeshComponent::GetDynamicMaterial(int32 Slot) const
{
    return IsValidIndex(Overrides, Slot) ? Overrides[Slot].Instance : nullptr;
}

FMaterialInstancePtr UMeshComponent::CreateDynamicMaterialInstance(int32 Slot, const UMaterial* Parent)
{
    // If the slot shows no material and no parent is given, Create returns null, and so does this.
    if (Parent || !GetDynamicMaterial(Slot))
        SetMaterial(Slot, UMaterialInstanceDynamic::Create(Parent ? Parent : GetMaterial(Slot)));
    return GetDynamicMaterial(Slot);
}

FBox UMeshComponent::GetBounds() const
{
    const FBox Local = GetLocalBounds();
    return Local.IsValid() ? GetComponentTransform().TransformBox(Local) : Local;
}

bool UMeshComponent::WasRecentlyRendered(double ToleranceSeconds) const
{
    // However long a frame takes, the last one is recent.
    const UWorld* World = GetWorld();
    // With a tolerance of 0.2 and a frame of 0.5 seconds, a mesh drawn 0.6 seconds ago still
    // counts.
    return World && World->GetTimeSeconds() - LastRenderTime <= ToleranceSeconds + World->GetDeltaSeconds();
}

bool UMeshComponent::IsSeenBy(const AActor* Viewer) const
{
    const bool bOwnView = Viewer && GetOwner()->IsOwnedBy(Viewer);
    return !IsHiddenInGame() && !(bOwnView ? bOwnerNoSee : bOnlyOwnerSee);
}

bool UMeshComponent::HasStayedPut()
{
    if (!FirstSeenTransform)
        FirstSeenTransform = GetComponentTransform();
    // Latches: a mesh that has moved is never still again, even back at its first place. That
    // place is taken at the first call, when the mesh first gets as far as a draw.
    bHasLeftFirstPlace |= GetComponentTransform() != *FirstSeenTransform;
    return !bHasLeftFirstPlace;
}

void UMeshComponent::AddToFrame(FSceneCapture& Capture)
{
    if (!IsSeenBy(Capture.Viewer))
        return;
    const FBox Bounds = GetBounds();
    if (!Bounds.IsValid())
        return;

    // What lies outside the view may still cast a shadow into it.
    if (bFirstPerson || Capture.Frustum.Intersects(Bounds))
        LastRenderTime = Capture.Frame.TimeSeconds;
    else if (!bCastShadow)
        return;

    FMeshDraw Draw{.Transform = GetComponentTransform(),
                   .Bounds = Bounds,
                   .bCastShadow = bCastShadow && !bFirstPerson,
                   .bFirstPerson = bFirstPerson,
                   .bStill = HasStayedPut()};
    AddDraws(Capture, Draw);
}

void UMeshComponent::AddDraw(FSceneCapture& Capture, FMeshDraw Draw, int32 MaterialSlot) const
{
    // Static because queued draws keep a pointer to it after this returns.
    static const UMaterial PlainMaterial;

    const UMaterial* Material = GetMaterial(MaterialSlot);
    Draw.Material = Material ? Material : &PlainMaterial;
    Draw.Instance = GetDynamicMaterial(MaterialSlot);
    Capture.Frame.Draws.push_back(std::move(Draw));
}
