#pragma once

#include "Engine/Collision/CollisionScene.h"
#include "Engine/World/CollisionQueryParams.h"
#include "Engine/World/HitResult.h"
#include "Engine/World/SceneComponent.h"

class UStaticMesh;

constexpr float WorldGravityZ = -980;

// An object type together with the channels it blocks.
enum class ECollisionProfile : uint8
{
    NoCollision,
    BlockAll,
    BlockAllDynamic,
    // Blocks all but Visibility.
    Pawn
};

// A component with a shape, which can be hit. It starts out as BlockAllDynamic, and is in the world's collision scene
// for as long as it has geometry and both it and its actor have collision enabled.
class UPrimitiveComponent : public USceneComponent
{
public:
    // A move ends this far from what it hit. Sliding along a surface then finds no false hits on its seams.
    static constexpr double MoveSkinCm = 0.2;

    void SetCollisionProfile(ECollisionProfile Profile);
    void SetCollisionEnabled(bool bEnabled);
    bool IsCollisionEnabled() const;
    void SetCollisionObjectType(ECollisionChannel Type) { Body.ObjectType = Type; }
    ECollisionChannel GetCollisionObjectType() const { return Body.ObjectType; }
    void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response);
    void SetCollisionResponseToAllChannels(ECollisionResponse Response);
    ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;

    // Against this component alone, whatever its channels say.
    virtual bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const;
    bool SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End,
                        const FCollisionShape& Shape) const;

    // What this component moves as, upright: by default the largest ball that its mesh's box holds.
    virtual FCollisionShape GetCollisionShape() const;
    // Its moves pass through this actor, as through its own.
    void SetMoveIgnoreActor(const AActor* Actor);

    // What would stop the component between two places. It may back out of what it overlaps, and it stops a hair
    // short of what it hits: Time and Location say where.
    FHitResult TestMove(const FVector& Start, const FVector& End, const AActor* AlsoIgnored = nullptr) const;
    FHitResult MoveComponent(const FVector& Delta);
    // The deepest overlap that a shape would have in place of this component.
    FHitResult TestOverlap(const FVector& Location, const FCollisionShape& Shape) const;
    // The place itself when the component fits there, else one close by.
    std::optional<FVector> FindRoomNear(const FVector& Location) const;

    // Null for a capsule, and without geometry.
    const FCollisionMesh* GetCollisionMesh() const { return Body.Mesh.get(); }

    // Unlike SetVisibility, which the component's own logic uses, this hides it for a reason from outside.
    void SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren = false);
    bool IsHiddenInGame() const { return bHiddenInGame; }

    // To be called when the geometry, or the actor's collision flag, has changed.
    void UpdateCollision();

protected:
    // Sets the body's Mesh or its Capsule. Only asked while collision is enabled.
    virtual void DescribeCollision(FCollisionBody& /*Body*/) const {}
    // The convex hull of an asset, made once and shared.
    static std::shared_ptr<const FCollisionMesh> GetHullCollision(const UStaticMesh& Mesh);

    void OnRegister() override { UpdateCollision(); }
    void OnUnregister() override { LeaveScene(); }
    void OnTransformChanged() override;

private:
    FHitResult Sweep(const FSweep& Sweep, const AActor* AlsoIgnored) const;
    void LeaveScene();

    FCollisionBody Body{.ObjectType = ECC_WorldDynamic};
    TWeakObjectPtr<const AActor> MoveIgnoreActor;
    bool bCollisionEnabled = true;
    bool bInScene = false;
    bool bHiddenInGame = false;
};

// A hit in the collision scene of a world, whose bodies all belong to components.
FHitResult MakeHitResult(const FSceneHit& Hit);
