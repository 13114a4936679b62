/*
 * Poses a skeletal mesh on demand and traces lines against its bodies. Ticking advances the
 * animation or the ragdoll and marks the pose stale; RefreshPose works it out when a bone,
 * snapshot or trace needs it, first as local transforms and then in component space. On request it
 * may cover the bodies' bones alone, and a later request for the whole evaluates again. Kept poses
 * hold the animation's inputs, so that they can still be worked out after it has moved on.
 */
#include "Engine/Animation/SkeletalMeshComponent.h"

#include "Engine/Animation/Ragdoll.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Collision/RayTests.h"
#include "Engine/World/World.h"

#include <optional>
#include <utility>

namespace
{
// How long a mesh that ticks only when rendered goes on animating after it was last drawn.
constexpr float RecentlyRenderedSeconds = 1;

// For each bone: whether a body, or a child that bears one, hangs on it.
std::vector<bool> FindBodyBones(const FSkeleton& Skeleton, const UPhysicsAsset* Asset)
{
    // The climb ends at the first flagged bone, since everything above it was flagged with it. A
    // body whose bone the skeleton lacks flags nothing.
    std::vector<bool> Bones(Skeleton.Num(), false);
    if (Asset)
        for (const FBodySetup& Body : Asset->Bodies)
            for (int32 Bone = Skeleton.FindBone(Body.BoneName); Bone != INDEX_NONE && !Bones[Bone];
                 Bone = Skeleton.Parents[Bone])
                Bones[Bone] = true;
    return Bones;
}
} // namespace

std::optional<double> TraceBody(const FBodySetup& Body, const FTransform& Bone, const FVector& Start,
                                const FVector& End)
{
    const FTransform Place = Body.Local * Bone;
    // Moving the segment into the shape's space leaves fractions along it unchanged, so the result
    // holds for the world segment too.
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

// Defined here, where FRagdoll is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
USkeletalMeshComponent::~USkeletalMeshComponent() = default;

void USkeletalMeshComponent::OnRegister()
{
    // The net mode comes from the world, so it is read on registration and not in the constructor.
    USkinnedMeshComponent::OnRegister();
    if (GetWorld()->GetNetMode() == NM_DedicatedServer)
        bPoseBodiesFirst = true;
}

void USkeletalMeshComponent::SetSkeletalMesh(const USkeletalMesh* NewMesh)
{
    if (NewMesh == Mesh)
        return;
    Mesh = NewMesh;
    // The sampler refers to the mesh's skeleton and matches tracks to its bones, so it cannot
    // serve another mesh. Body flags and the ragdoll are tied to the old skeleton in the same way.
    Sampler = Mesh ? std::make_unique<FClipSampler>(Mesh->Skeleton) : nullptr;
    BodyBones.clear();
    Ragdoll.reset();
    // Without a mesh RefreshPose does nothing, so emptying these is what makes bone queries fall
    // back to the component's transform.
    LocalPose.clear();
    ComponentSpacePose.clear();
    InvalidatePose();
}

void USkeletalMeshComponent::SetAnimInstance(std::unique_ptr<UAnimInstance> NewInstance)
{
    AnimInstance = std::move(NewInstance);
    if (AnimInstance)
    {
        // Set first, so that the instance can reach its component while it initializes.
        AnimInstance->Component = this;
        AnimInstance->NativeInitializeAnimation();
    }
    InvalidatePose();
}

void USkeletalMeshComponent::Tick(float DeltaSeconds)
{
    // A ragdoll replaces the animation's tick altogether. At rest its Step returns false and the
    // pose already worked out stays valid.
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
    // Gives up the component's own share. Whoever holds the kept pose can still read it through
    // ReadKeptPose.
    Kept.reset();
    InvalidateChildTransforms();
}

void USkeletalMeshComponent::SetPhysicsAsset(const UPhysicsAsset* Asset)
{
    PhysicsAssetOverride = Asset;
    // The flags were made from the former asset; GetBodyBones rebuilds them when next asked.
    BodyBones.clear();
    InvalidatePose();
}

void USkeletalMeshComponent::RefreshPose(bool bWhole) const
{
    // Work is due when the pose is stale, or when it covers the bodies alone and the whole is
    // wanted.
    if (!Mesh || (!bPoseStale && !(bPosePartial && bWhole)))
        return;
    bPoseStale = false;
    bPosePartial = false;
    if (!Ragdoll && AnimInstance)
    {
        bPosePartial = bPoseBodiesFirst && !bWhole && GetPhysicsAsset();
        // If the present pose was kept, its inputs are used here as well, so that both show the
        // same pose.
        EvaluateLocal(Kept ? Kept->Inputs.get() : nullptr, *Sampler, bPosePartial ? &GetBodyBones() : nullptr,
                      LocalPose);
    }
    else if (!Ragdoll)
        LocalPose = Mesh->Skeleton.ReferencePose;
    // With a ragdoll, LocalPose was already edited by its Step and needs only this conversion.
    Poses::ToComponentSpace(Mesh->Skeleton, LocalPose, ComponentSpacePose);
    // Hands the result to the kept pose, sparing a second evaluation. Once bPosed is set, a later
    // whole refresh leaves it alone.
    if (Kept && !Kept->bPosed)
    {
        Kept->ComponentSpace = ComponentSpacePose;
        Kept->bPosed = true;
    }
}

void USkeletalMeshComponent::EvaluateLocal(const FAnimInputs* KeptInputs, FClipSampler& Using,
                                           const std::vector<bool>* Bones, FPose& OutPose) const
{
    Using.LimitToBones(Bones);
    if (KeptInputs)
        AnimInstance->EvaluateKept(*KeptInputs, Using, OutPose);
    else
        AnimInstance->Evaluate(Using, OutPose);
    // The sampler holds a bare pointer, and PoseApart may pass flags that live on its stack, so
    // the limit must not outlast the call.
    Using.LimitToBones(nullptr);
}

std::shared_ptr<const FKeptPose> USkeletalMeshComponent::KeepPose(std::shared_ptr<const FKeptPose>* Spare) const
{
    // Repeated calls share one object until the pose is invalidated. Without a mesh, Kept is null.
    if (!Mesh || Kept)
        return Kept;
    // A count of one means that the caller alone holds the spare, so overwriting it changes nobody
    // else's pose. The spare is left null once taken.
    if (Spare && *Spare && Spare->use_count() == 1)
    {
        Kept = std::const_pointer_cast<FKeptPose>(std::exchange(*Spare, nullptr));
        Kept->bPosed = false;
    }
    else
        Kept = std::make_shared<FKeptPose>();
    Kept->Mesh = Mesh;
    Kept->PhysicsAsset = GetPhysicsAsset();
    Kept->Instance = AnimInstance.get();
    Kept->bBodiesOnly = bPoseBodiesFirst && GetPhysicsAsset();
    // Evaluation can wait only while the pose is stale and comes from an animation. A ragdoll's
    // pose, or one already worked out, is copied below.
    if (bPoseStale && !Ragdoll && AnimInstance)
        AnimInstance->KeepInputs(Kept->Inputs);
    else
        Kept->Inputs.reset();
    if (!Kept->Inputs)
    {
        RefreshPose(false);
        // RefreshPose fills Kept only when it has work to do; this copy covers a pose that was
        // already fresh.
        Kept->ComponentSpace = ComponentSpacePose;
        Kept->bPosed = true;
    }
    return Kept;
}

const FPose& USkeletalMeshComponent::ReadKeptPose(const FKeptPose& Pose) const
{
    // The present pose, not yet worked out, is stale.
    if (!Pose.bPosed && &Pose == Kept.get())
        RefreshPose(false);
    else if (!Pose.bPosed)
        PoseApart(Pose);
    return Pose.ComponentSpace;
}

// A pose from before the animation advanced, perhaps on a mesh or with bodies that this one no longer has.
void USkeletalMeshComponent::PoseApart(const FKeptPose& Pose) const
{
    const FSkeleton& Skeleton = Pose.Mesh->Skeleton;
    // Stays the result when there are no inputs or they belong to another instance. Pose.Instance
    // is compared and not followed, so it may outlive what it points to.
    FPose Local = Skeleton.ReferencePose;
    if (Pose.Inputs && Pose.Instance == AnimInstance.get())
    {
        // The component's sampler and body flags fit only the same mesh and asset. Otherwise
        // temporary ones are built for the kept pair.
        const bool bSameBodies = Pose.Mesh == Mesh && Pose.PhysicsAsset == GetPhysicsAsset();
        std::optional<FClipSampler> Other;
        std::vector<bool> OtherBodies;
        if (!bSameBodies)
        {
            Other.emplace(Skeleton);
            OtherBodies = FindBodyBones(Skeleton, Pose.PhysicsAsset);
        }
        // The choice made when the pose was kept counts here, not the present value of
        // bPoseBodiesFirst.
        const std::vector<bool>* Bones = !Pose.bBodiesOnly ? nullptr : bSameBodies ? &GetBodyBones() : &OtherBodies;
        EvaluateLocal(Pose.Inputs.get(), bSameBodies ? *Sampler : *Other, Bones, Local);
    }
    Poses::ToComponentSpace(Skeleton, Local, Pose.ComponentSpace);
    Pose.bPosed = true;
}

const std::vector<bool>& USkeletalMeshComponent::GetBodyBones() const
{
    // Empty means not built yet; without a mesh it stays empty.
    if (BodyBones.empty() && Mesh)
        BodyBones = FindBodyBones(Mesh->Skeleton, GetPhysicsAsset());
    return BodyBones;
}

bool USkeletalMeshComponent::IsBodyBone(int32 Bone) const
{
    const std::vector<bool>& Bones = GetBodyBones();
    return IsValidIndex(Bones, Bone) && Bones[Bone];
}

FPoseSnapshot USkeletalMeshComponent::SnapshotPose() const
{
    // The whole pose, since the snapshot may go to a skeleton that uses any of its bones.
    RefreshPose();
    return Mesh ? FPoseSnapshot{Mesh->Skeleton.Names, LocalPose} : FPoseSnapshot();
}

std::span<const FTransform> USkeletalMeshComponent::GetComponentSpaceTransforms() const
{
    RefreshPose();
    // A view of the member, not a copy: a later refresh rewrites it and a change of mesh empties
    // it.
    return ComponentSpacePose;
}

int32 USkeletalMeshComponent::GetBoneIndex(const FName& Bone) const
{
    return Mesh ? Mesh->Skeleton.FindBone(Bone) : INDEX_NONE;
}

FTransform USkeletalMeshComponent::GetBoneTransform(int32 Bone) const
{
    // With bodies first, asking for a flagged bone settles for the partial pose, while asking for
    // a finger without a body evaluates the whole. An index of -1 also asks for the whole, then
    // yields the component's transform.
    RefreshPose(!bPoseBodiesFirst || !IsBodyBone(Bone));
    return IsValidIndex(ComponentSpacePose, Bone) ? ComponentSpacePose[Bone] * GetComponentTransform()
                                                  : GetComponentTransform();
}

FTransform USkeletalMeshComponent::GetSocketTransform(const FName& SocketName) const
{
    // A socket wins over a bone of the same name.
    if (const FMeshSocket* Socket = Mesh ? Mesh->FindSocket(SocketName) : nullptr)
        return Socket->Relative * GetBoneTransform(Socket->Bone);
    return GetBoneTransform(GetBoneIndex(SocketName));
}

const UPhysicsAsset* USkeletalMeshComponent::GetPhysicsAsset() const
{
    // The override wins; with neither override nor mesh, this returns the null override.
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
        // The nearest body wins, whatever the asset's order: on a 100 cm trace, a hit at 0.6 gives
        // way to one at 0.4, with a distance of 40. On a tie the earlier body stays.
        if (!Time || (OutHit.bBlockingHit && *Time >= OutHit.Time))
            continue;
        OutHit.bBlockingHit = true;
        OutHit.bStartPenetrating = *Time == 0;
        OutHit.Time = *Time;
        OutHit.Distance = FVector::Dist(Start, End) * *Time;
        OutHit.Location = OutHit.ImpactPoint = FMath::Lerp(Start, End, *Time);
        // Points back along the trace and is not the surface's own normal.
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
    // The whole pose is needed, because a partial one leaves other bones in their reference pose.
    // It must come before Ragdoll is set, after which RefreshPose no longer evaluates the
    // animation. Steps then edit LocalPose in place, so bones without a body keep what they have
    // here.
    RefreshPose();
    Ragdoll = std::make_unique<FRagdoll>(Mesh->Skeleton, *GetPhysicsAsset(), LocalPose, GetComponentTransform(),
                                         Settings, QuerySurroundings(*GetWorld()));
}
