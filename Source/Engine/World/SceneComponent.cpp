/*
 * Keeps a tree of components whose world transforms are worked out lazily. Setters write Relative
 * and mark the component and those below it stale; GetComponentTransform then rebuilds CachedWorld
 * from the parent on demand. World-space setters first convert to Relative. The two stale flags
 * let a repeated move stop early, so each must be cleared as soon as it no longer holds.
 */
#include "Engine/World/SceneComponent.h"

#include "Engine/World/Actor.h"

void USceneComponent::AttachTo(USceneComponent* NewParent, const FName& Socket, EAttachRule Rule)
{
    // Read while the old parent is still set; later it would be worked out from the new one.
    const FTransform Before = Rule == EAttachRule::KeepWorld ? GetComponentTransform() : Relative;
    if (Parent)
        std::erase(Parent->Children, this);
    Parent = IsValid(NewParent) ? NewParent : nullptr;
    AttachSocket = Socket;
    if (Parent)
    {
        Parent->Children.push_back(this);
        // The newcomer has not been marked stale, and a flag left set would make the parent's next
        // move skip it.
        Parent->bChildrenStale = false;
    }
    // A former root's flag says nothing of what hangs below it.
    bWorldStale = false;

    // With the flag clear, both branches get past the early return in InvalidateTransform and mark
    // CachedWorld stale for the new parent.
    if (Rule == EAttachRule::KeepWorld)
        SetWorldTransform(Before);
    else
        InvalidateTransform();
}

void USceneComponent::SetRelativeTransform(const FTransform& Transform)
{
    if (Transform == Relative)
        return;
    Relative = Transform;
    InvalidateTransform();
}

void USceneComponent::SetRelativeLocation(const FVector& Location)
{
    SetRelativeTransform({Relative.Rotation, Location, Relative.Scale});
}

void USceneComponent::SetRelativeRotation(const FRotator& Rotation)
{
    SetRelativeLocationAndRotation(Relative.Location, Rotation);
}

void USceneComponent::SetRelativeLocationAndRotation(const FVector& Location, const FRotator& Rotation)
{
    SetRelativeTransform({Rotation, Location, Relative.Scale});
}

void USceneComponent::SetRelativeScale3D(const FVector& Scale)
{
    SetRelativeTransform({Relative.Rotation, Relative.Location, Scale});
}

void USceneComponent::SetUsingAbsoluteScale(bool bAbsolute)
{
    bAbsoluteScale = bAbsolute;
    InvalidateTransform();
}

const FTransform& USceneComponent::GetComponentTransform() const
{
    if (!Parent)
        return Relative;
    if (bWorldStale)
    {
        CachedWorld = Relative * GetParentTransform();
        if (bAbsoluteScale)
            CachedWorld.Scale = Relative.Scale;
        bWorldStale = false;
        // This child is now up to date, so the parent must tell it of the next move again.
        Parent->bChildrenStale = false;
    }
    return CachedWorld;
}

void USceneComponent::SetWorldTransform(const FTransform& Transform)
{
    // Copied because Transform may refer to Relative itself, as GetRelativeTransform returns it,
    // and the next line overwrites that.
    const FVector WorldScale = Transform.Scale;
    Relative = Parent ? Transform.GetRelativeTransform(GetParentTransform()) : Transform;
    if (bAbsoluteScale)
        Relative.Scale = WorldScale;
    InvalidateTransform();
}

void USceneComponent::SetWorldLocation(const FVector& Location)
{
    SetWorldLocationAndRotation(Location, GetComponentTransform().Rotation);
}

void USceneComponent::SetWorldRotation(const FRotator& Rotation)
{
    SetWorldLocationAndRotation(GetComponentLocation(), Rotation.Quaternion());
}

void USceneComponent::SetWorldLocationAndRotation(const FVector& Location, const FQuat& Rotation)
{
    const FTransform Wanted(Rotation, Location, GetComponentTransform().Scale);
    if (Wanted != GetComponentTransform())
        SetWorldTransform(Wanted);
}

void USceneComponent::SetVisibility(bool bNewVisible, bool bPropagateToChildren)
{
    bVisible = bNewVisible;
    if (bPropagateToChildren)
        for (USceneComponent* Child : Children)
            Child->SetVisibility(bNewVisible, true);
}

bool USceneComponent::IsVisible() const
{
    return bVisible && !GetOwner()->IsHidden();
}

void USceneComponent::InvalidateChildTransforms()
{
    if (bChildrenStale)
        return;
    // Set first: a child that works out its place again at once, as one with a body does, clears it.
    bChildrenStale = true;
    for (USceneComponent* Child : Children)
        Child->InvalidateTransform();
}

void USceneComponent::OnDestroyed()
{
    // Detach takes the child out of Children, which ends the loop and would invalidate an
    // iterator. The children keep their place in the world.
    while (!Children.empty())
        Children.back()->Detach();
    Detach();
}

FTransform USceneComponent::GetParentTransform() const
{
    return AttachSocket.IsNone() ? Parent->GetComponentTransform() : Parent->GetSocketTransform(AttachSocket);
}

void USceneComponent::InvalidateTransform()
{
    // Already out of date: so is all that hangs below it, and none of it has a body in the collision scene, whose
    // places are always brought up to date at once.
    if (Parent && bWorldStale)
        return;
    // Marked before the hook, so that an OnTransformChanged which asks for the world transform
    // gets the new one.
    bWorldStale = true;
    OnTransformChanged();
    InvalidateChildTransforms();
}
