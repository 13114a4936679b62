#pragma once

#include "Engine/Core/Math.h"
#include "Engine/World/ActorComponent.h"

enum class EAttachRule : uint8
{
    KeepRelative,
    KeepWorld
};

// A component with a place, relative to its parent or to one of the parent's sockets.
class USceneComponent : public UActorComponent
{
public:
    void AttachTo(USceneComponent* NewParent, const FName& Socket = {}, EAttachRule Rule = EAttachRule::KeepRelative);
    // Stays where it is in the world.
    void Detach() { AttachTo(nullptr, {}, EAttachRule::KeepWorld); }
    const std::vector<USceneComponent*>& GetAttachChildren() const { return Children; }

    const FTransform& GetRelativeTransform() const { return Relative; }
    FVector GetRelativeLocation() const { return Relative.Location; }
    void SetRelativeTransform(const FTransform& Transform);
    void SetRelativeLocation(const FVector& Location);
    void SetRelativeRotation(const FRotator& Rotation);
    void SetRelativeLocationAndRotation(const FVector& Location, const FRotator& Rotation);
    void SetRelativeScale3D(const FVector& Scale);
    // The relative scale is then the scale in the world, whatever the parent's.
    void SetUsingAbsoluteScale(bool bAbsolute);

    const FTransform& GetComponentTransform() const;
    FVector GetComponentLocation() const { return GetComponentTransform().Location; }
    FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
    FVector GetForwardVector() const { return GetComponentTransform().Rotation.GetAxisX(); }
    FVector GetRightVector() const { return GetComponentTransform().Rotation.GetAxisY(); }
    void SetWorldTransform(const FTransform& Transform);
    void SetWorldLocation(const FVector& Location);
    void SetWorldRotation(const FRotator& Rotation);
    void SetWorldLocationAndRotation(const FVector& Location, const FQuat& Rotation);

    // In world space. An unknown socket is the component itself.
    virtual FTransform GetSocketTransform(const FName& /*Socket*/) const { return GetComponentTransform(); }
    FVector GetSocketLocation(const FName& Socket) const { return GetSocketTransform(Socket).Location; }

    void SetVisibility(bool bNewVisible, bool bPropagateToChildren = false);
    bool GetVisibleFlag() const { return bVisible; }
    // The flag is set and the owner is not hidden.
    bool IsVisible() const;

protected:
    // This component or one above it moved. The world transform is worked out only when somebody asks for it.
    virtual void OnTransformChanged() {}
    // For a component whose sockets moved while it stood still.
    void InvalidateChildTransforms();

    void OnDestroyed() override;

private:
    FTransform GetParentTransform() const;
    void InvalidateTransform();

    // What a move reads of each component below it, kept together.
    USceneComponent* Parent = nullptr;
    mutable bool bWorldStale = false;
    // Every child is out of date, and so all below them: a move has nothing to tell them.
    bool bChildrenStale = false;
    std::vector<USceneComponent*> Children;
    FName AttachSocket;
    FTransform Relative;
    mutable FTransform CachedWorld;
    bool bAbsoluteScale = false;
    bool bVisible = true;
};
