/*
 * Keeps a component's collision body in step with its registration, transform and collision flags,
 * and answers traces against that body alone. UpdateCollision is the centre: it has the body
 * described afresh, then enters, refreshes or leaves the scene, and bInScene records the outcome.
 * Plain moves take a shorter way through OnTransformChanged. A hit from the scene finds its way
 * back to a component through the body's Owner.
 */
#include "Engine/World/PrimitiveComponent.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/World/World.h"

#include <unordered_map>

void UPrimitiveComponent::SetCollisionProfile(ECollisionProfile Profile)
{
    const FChannelSet All = FChannelSet::All();
    const auto Set = [this](ECollisionChannel Type, FChannelSet Blocked) {
        Body.ObjectType = Type;
        Body.BlockedChannels = Blocked;
    };
    switch (Profile)
    {
    // The object type and channels stay as they were; only the flag set below turns collision off.
    case ECollisionProfile::NoCollision: break;
    case ECollisionProfile::BlockAll: Set(ECC_WorldStatic, All); break;
    case ECollisionProfile::BlockAllDynamic: Set(ECC_WorldDynamic, All); break;
    case ECollisionProfile::Pawn: Set(ECC_Pawn, All.Without(ECC_Visibility)); break;
    }
    // Comes last, because it calls UpdateCollision, which hands the body to the scene with the
    // type and channels set above.
    SetCollisionEnabled(Profile != ECollisionProfile::NoCollision);
}

void UPrimitiveComponent::SetCollisionEnabled(bool bEnabled)
{
    bCollisionEnabled = bEnabled;
    UpdateCollision();
}

bool UPrimitiveComponent::IsCollisionEnabled() const
{
    return bCollisionEnabled && GetOwner()->GetActorEnableCollision();
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response)
{
    FChannelSet& Blocked = Body.BlockedChannels;
    Blocked = Response == ECR_Block ? Blocked.With(Channel) : Blocked.Without(Channel);
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse Response)
{
    Body.BlockedChannels = Response == ECR_Block ? FChannelSet::All() : FChannelSet();
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
    return Body.BlockedChannels.Contains(Channel) ? ECR_Block : ECR_Ignore;
}

bool UPrimitiveComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const
{
    return SweepComponent(OutHit, Start, End, {});
}

bool UPrimitiveComponent::SweepComponent(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                         const FCollisionShape& Shape) const
{
    // A body outside the scene is not swept: the result is an empty hit, and the call returns
    // false.
    OutHit = bInScene ? MakeHitResult({Body.Sweep({Start, End, Shape}), &Body}) : FHitResult();
    return OutHit.bBlockingHit;
}

FCollisionShape UPrimitiveComponent::GetCollisionShape() const
{
    const FBox Bounds = Body.Mesh ? Body.Mesh->GetBounds() : FBox();
    if (!Bounds.IsValid())
        return Body.Capsule;
    // A mirrored scale makes an extent negative, hence GetAbs. Extents of (50, 20, 30) with a
    // scale of (1, -2, 1) give (50, 40, 30), so a ball of radius 30.
    return FCollisionShape::MakeSphere((Bounds.GetExtent() * Body.Transform.Scale).GetAbs().GetMin());
}

void UPrimitiveComponent::SetHiddenInGame(bool bNewHidden, bool bPropagateToChildren)
{
    bHiddenInGame = bNewHidden;
    if (!bPropagateToChildren)
        return;
    // A child that is not a primitive is passed over, and so is whatever is attached below it.
    for (USceneComponent* Child : GetAttachChildren())
        if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Child))
            Primitive->SetHiddenInGame(bNewHidden, true);
}

void UPrimitiveComponent::UpdateCollision()
{
    // Cleared first, so that a component that is unregistered or has collision off is left without
    // geometry and leaves the scene below.
    Body.Mesh.reset();
    Body.Capsule = {};
    if (IsRegistered() && IsCollisionEnabled())
        DescribeCollision(Body);
    if (!Body.Mesh && Body.Capsule.Radius <= 0)
        return LeaveScene();

    Body.Owner = this;
    Body.Group = GetOwner();
    Body.Transform = GetComponentTransform();
    GetWorld()->GetCollisionScene().Update(Body);
    bInScene = true;
}

void UPrimitiveComponent::OnTransformChanged()
{
    // Outside the scene there is nothing to move: UpdateCollision reads the current transform when
    // the body enters.
    if (!bInScene || Body.Transform == GetComponentTransform())
        return;
    // A shape can have the scale worked into it, as a capsule's does, so it must be described
    // again. After a move or a turn the shape still holds, and the new transform is enough.
    if (Body.Transform.Scale != GetComponentTransform().Scale)
        return UpdateCollision();

    Body.Transform = GetComponentTransform();
    GetWorld()->GetCollisionScene().Update(Body);
}

void UPrimitiveComponent::LeaveScene()
{
    // UpdateCollision also comes here for bodies that never entered, so the flag keeps Remove to
    // those that did.
    if (bInScene)
        GetWorld()->GetCollisionScene().Remove(Body);
    bInScene = false;
}

std::shared_ptr<const FCollisionMesh> UPrimitiveComponent::GetHullCollision(const UStaticMesh& Mesh)
{
    // Loaded assets live until the process ends, so their addresses are never used twice.
    static std::unordered_map<const UStaticMesh*, std::shared_ptr<FCollisionMesh>> Cache;
    // A mesh seen for the first time gets an empty entry here, which is filled in place through
    // the reference.
    std::shared_ptr<FCollisionMesh>& Collision = Cache[&Mesh];
    if (!Collision)
    {
        std::vector<FVector> Points;
        for (const FMeshVertex& Vertex : Mesh.Vertices)
            Points.push_back(Vertex.Position);
        Collision = std::make_shared<FCollisionMesh>();
        Collision->SetHulls({FConvexHull::FromPoints(Points)});
    }
    return Collision;
}

FHitResult MakeHitResult(const FSceneHit& Hit)
{
    if (!Hit.bBlockingHit)
        return {};
    // The cast is unchecked and relies on UpdateCollision having stored a UPrimitiveComponent as
    // the Owner.
    return {Hit, static_cast<UPrimitiveComponent*>(Hit.Body->Owner)};
}

AActor* FHitResult::GetActor() const
{
    // The handle is weak, so a hit kept after its component was destroyed gives null here.
    return Component ? Component->GetOwner() : nullptr;
}
