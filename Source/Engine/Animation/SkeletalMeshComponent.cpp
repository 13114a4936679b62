#include "Engine/Animation/SkeletalMeshComponent.h"

#include "Engine/Animation/Ragdoll.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Collision/RayTests.h"
#include "Engine/World/World.h"

namespace
{
constexpr float RecentlyRenderedSeconds = 1;
} // namespace

std::optional<double> TraceBody(const FBodySetup& Body, const FTransform& Bone, const FVector& Start,
                                const FVector& End)
{
    const FTransform Place = Body.Local * Bone;
    const FVector LocalStart = Place.InverseTransformPosition(Start), Delta = Place.InverseTransformVector(End - Start);
    if (Body.Shape == EBodyShape::Box)
        return RayTests::Box(LocalStart, Delta, Body.HalfExtents);
    return RayTests::Capsule(LocalStart, Delta, Body.HalfLength, Body.Radius);
}

USkeletalMeshComponent::USkeletalMeshComponent()
{
    bCanEverTick = true;
    // After the owner and its movement, whose state the animation shows.
    TickGroup = ETickGroup::PostPhysics;
}

USkeletalMeshComponent::~USkeletalMeshComponent() = default;

void USkeletalMeshComponent::OnRegister()
{
    USkinnedMeshComponent::OnRegister();
    if (GetWorld()->GetNetMode() == NM_DedicatedServer)
        bPoseBodiesFirst = true;
}

void USkeletalMeshComponent::SetSkeletalMesh(const USkeletalMesh* NewMesh)
{
    if (NewMesh == Mesh)
        return;
    Mesh = NewMesh;
    Sampler = Mesh ? std::make_unique<FClipSampler>(Mesh->Skeleton) : nullptr;
    BodyBones.clear();
    Ragdoll.reset();
    LocalPose.clear();
    ComponentSpacePose.clear();
    InvalidatePose();
}

void USkeletalMeshComponent::SetAnimInstance(std::unique_ptr<UAnimInstance> NewInstance)
{
    AnimInstance = std::move(NewInstance);
    if (AnimInstance)
    {
        AnimInstance->Component = this;
        AnimInstance->NativeInitializeAnimation();
    }
    InvalidatePose();
}

void USkeletalMeshComponent::Tick(float DeltaSeconds)
{
    if (Ragdoll)
    {
        if (Ragdoll->Step(DeltaSeconds, LocalPose))
            InvalidatePose();
    }
    else if (VisibilityBasedAnimTickOption == EVisibilityBasedAnimTickOption::AlwaysTickPose ||
             WasRecentlyRendered(RecentlyRenderedSeconds))
        TickAnimation(DeltaSeconds);
}

void USkeletalMeshComponent::TickAnimation(float DeltaSeconds)
{
    if (!Mesh || !AnimInstance)
        return;
    AnimInstance->NativeUpdateAnimation(DeltaSeconds);
    InvalidatePose();
}

void USkeletalMeshComponent::InvalidatePose()
{
    bPoseStale = true;
    InvalidateChildTransforms();
}

void USkeletalMeshComponent::SetPhysicsAsset(const UPhysicsAsset* Asset)
{
    PhysicsAssetOverride = Asset;
    BodyBones.clear();
    InvalidatePose();
}

void USkeletalMeshComponent::RefreshPose(bool bWhole) const
{
    if (!Mesh || (!bPoseStale && !(bPosePartial && bWhole)))
        return;
    bPoseStale = false;
    bPosePartial = false;
    if (!Ragdoll && AnimInstance)
    {
        bPosePartial = bPoseBodiesFirst && !bWhole && GetPhysicsAsset();
        Sampler->LimitToBones(bPosePartial ? &GetBodyBones() : nullptr);
        AnimInstance->Evaluate(*Sampler, LocalPose);
        Sampler->LimitToBones(nullptr);
    }
    else if (!Ragdoll)
        LocalPose = Mesh->Skeleton.ReferencePose;
    Poses::ToComponentSpace(Mesh->Skeleton, LocalPose, ComponentSpacePose);
}

const std::vector<bool>& USkeletalMeshComponent::GetBodyBones() const
{
    if (!BodyBones.empty() || !Mesh)
        return BodyBones;
    const FSkeleton& Skeleton = Mesh->Skeleton;
    BodyBones.assign(Skeleton.Num(), false);
    if (const UPhysicsAsset* Asset = GetPhysicsAsset())
        for (const FBodySetup& Body : Asset->Bodies)
            for (int32 Bone = Skeleton.FindBone(Body.BoneName); Bone != INDEX_NONE && !BodyBones[Bone];
                 Bone = Skeleton.Parents[Bone])
                BodyBones[Bone] = true;
    return BodyBones;
}

bool USkeletalMeshComponent::IsBodyBone(int32 Bone) const
{
    const std::vector<bool>& Bones = GetBodyBones();
    return IsValidIndex(Bones, Bone) && Bones[Bone];
}

FPoseSnapshot USkeletalMeshComponent::SnapshotPose() const
{
    RefreshPose();
    return Mesh ? FPoseSnapshot{Mesh->Skeleton.Names, LocalPose} : FPoseSnapshot();
}

std::span<const FTransform> USkeletalMeshComponent::GetComponentSpaceTransforms() const
{
    RefreshPose();
    return ComponentSpacePose;
}

int32 USkeletalMeshComponent::GetBoneIndex(const FName& Bone) const
{
    return Mesh ? Mesh->Skeleton.FindBone(Bone) : INDEX_NONE;
}

FTransform USkeletalMeshComponent::GetBoneTransform(int32 Bone) const
{
    RefreshPose(!bPoseBodiesFirst || !IsBodyBone(Bone));
    return IsValidIndex(ComponentSpacePose, Bone) ? ComponentSpacePose[Bone] * GetComponentTransform()
                                                  : GetComponentTransform();
}

FTransform USkeletalMeshComponent::GetSocketTransform(const FName& SocketName) const
{
    if (const FMeshSocket* Socket = Mesh ? Mesh->FindSocket(SocketName) : nullptr)
        return Socket->Relative * GetBoneTransform(Socket->Bone);
    return GetBoneTransform(GetBoneIndex(SocketName));
}

const UPhysicsAsset* USkeletalMeshComponent::GetPhysicsAsset() const
{
    return PhysicsAssetOverride || !Mesh ? PhysicsAssetOverride : Mesh->PhysicsAsset;
}

bool USkeletalMeshComponent::LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const
{
    OutHit = {};
    const UPhysicsAsset* Asset = GetPhysicsAsset();
    if (!Asset)
        return false;

    for (const FBodySetup& Shape : Asset->Bodies)
    {
        const int32 Bone = GetBoneIndex(Shape.BoneName);
        if (Bone == INDEX_NONE)
            continue;
        const std::optional<double> Time = TraceBody(Shape, GetBoneTransform(Bone), Start, End);
        if (!Time || (OutHit.bBlockingHit && *Time >= OutHit.Time))
            continue;
        OutHit.bBlockingHit = true;
        OutHit.bStartPenetrating = *Time == 0;
        OutHit.Time = *Time;
        OutHit.Distance = FVector::Dist(Start, End) * *Time;
        OutHit.Location = OutHit.ImpactPoint = FMath::Lerp(Start, End, *Time);
        OutHit.Normal = OutHit.ImpactNormal = (Start - End).GetSafeNormal();
        OutHit.BoneName = Shape.BoneName;
        OutHit.Component = const_cast<USkeletalMeshComponent*>(this);
    }
    return OutHit.bBlockingHit;
}

void USkeletalMeshComponent::StartRagdoll(const FRagdollSettings& Settings)
{
    if (!Mesh || !GetPhysicsAsset())
        return;
    RefreshPose();
    Ragdoll = std::make_unique<FRagdoll>(Mesh->Skeleton, *GetPhysicsAsset(), LocalPose, GetComponentTransform(),
                                         Settings, QuerySurroundings(*GetWorld()));
}
