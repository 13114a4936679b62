/*
 * Keeps the last half second of one character's capsule and bones, and answers for a time between
 * two samples by blending them. The samples lie in a ring addressed by place, oldest first, and
 * Ring, Times and WorldBones share its slots, so they must grow together. AddSample comes before
 * CaptureBones, which fills in the newest sample. Bones are held either as a kept pose with the
 * mesh's transform, turned into world transforms on request, or directly as world transforms.
 */
#include "LagComp/VornLagCompHistory.h"

#include "Engine/Animation/SkeletalMeshComponent.h"

namespace
{
constexpr double HistorySeconds = 0.5;
// Half a second at 60 ticks a second, the sample before it, the newest and one to spare. A faster server grows it.
constexpr int32 StartCapacity = static_cast<int32>(HistorySeconds * 60) + 4;

FTransform Blend(const FTransform& From, const FTransform& To, double Weight)
{
    return {FQuat::Slerp(From.Rotation, To.Rotation, Weight), FMath::Lerp(From.Location, To.Location, Weight),
            FMath::Lerp(From.Scale, To.Scale, Weight)};
}
} // namespace

void FVornLagCompHistory::AddSample(double Time, const FTransform& Capsule, float HalfHeight)
{
    // The newest sample keeps its own time, so the times stay strictly ascending. The search in
    // GetTransformAt and the weight between two samples both rely on that.
    if (Count > 0 && Time <= GetTime(Count - 1))
    {
        GetNewest().Capsule = Capsule;
        GetNewest().HalfHeight = HalfHeight;
        return;
    }
    // One sample from before the window stays, to blend from.
    while (Count > 1 && GetTime(1) < Time - HistorySeconds)
        DropOldest();
    // This also makes the first allocation: with an empty ring, GetSlot would divide by zero.
    if (Count == Num(Ring))
        Grow();
    // Count goes up first, because GetSlot(Count - 1) and GetNewest must already mean the new
    // slot.
    ++Count;
    Times[GetSlot(Count - 1)] = Time;
    // Assigning a whole sample also clears the pose and the bWorldBones flag of the slot's former
    // user. Old entries in WorldBones may stay, since they are not read without the flag.
    GetNewest() = {.Capsule = Capsule, .HalfHeight = HalfHeight};
}

double FVornLagCompHistory::GetBlendWeight(int32 Before, int32 After, double Time) const
{
    // With samples at 1.00 and 1.02, a time of 1.015 gives 0.75.
    return FMath::MapRangeClamped(GetTime(Before), GetTime(After), 0, 1, Time);
}

void FVornLagCompHistory::DropOldest()
{
    // A pose that someone else still holds must not be refilled, so it is merely released.
    FVornLagCompSample& Oldest = GetSample(0);
    // What goes hands its pose to the mesh, to be filled anew.
    if (Oldest.Pose.use_count() == 1)
        SparePose = std::move(Oldest.Pose);
    Oldest.Pose.reset();
    First = GetSlot(1);
    --Count;
}

void FVornLagCompHistory::Grow()
{
    // The capacity runs 34, 68, 136 and so on.
    std::vector<FVornLagCompSample> Grown(FMath::Max(StartCapacity, 2 * Num(Ring)));
    std::vector<double> GrownTimes(Grown.size());
    std::vector<std::vector<FTransform>> GrownBones(Grown.size());
    for (int32 Place = 0; Place < Count; ++Place)
    {
        Grown[Place] = std::move(GetSample(Place));
        GrownTimes[Place] = GetTime(Place);
        GrownBones[Place] = std::move(WorldBones[GetSlot(Place)]);
    }
    // The ring is replaced after the loop, because GetSlot works with the old size and the old
    // First. The samples now start at slot 0.
    Ring = std::move(Grown);
    Times = std::move(GrownTimes);
    WorldBones = std::move(GrownBones);
    First = 0;
}

void FVornLagCompHistory::AddSampleWithBones(double Time, const FTransform& Capsule, float HalfHeight,
                                             std::vector<FTransform> Bones)
{
    AddSample(Time, Capsule, HalfHeight);
    FVornLagCompSample& Sample = GetNewest();
    // The flag is set before the move below empties Bones.
    Sample.bWorldBones = !Bones.empty();
    // AddSample may have overwritten a sample that still has a pose, and GetWorldBones would
    // prefer that pose to the given bones.
    Sample.Pose.reset();
    WorldBones[GetSlot(Count - 1)] = std::move(Bones);
}

void FVornLagCompHistory::CaptureBones(const USkeletalMeshComponent& InMesh)
{
    if (Count == 0)
        return;
    // This comes before the new pose is stored, since it turns the older poses into world bones by
    // the former mesh and bone list.
    BuildShapes(InMesh);
    FVornLagCompSample& Sample = GetNewest();
    Sample.bWorldBones = false;
    Sample.Pose = BoneIndices.empty() ? nullptr : InMesh.KeepPose(&SparePose);
    Sample.MeshTransform = InMesh.GetComponentTransform();
}

void FVornLagCompHistory::BuildShapes(const USkeletalMeshComponent& InMesh)
{
    if (!InMesh.GetPhysicsAsset() || (InMesh.GetPhysicsAsset() == PhysicsAsset && &InMesh == Mesh))
        return;
    // What was kept so far is placed as the old shapes had it.
    for (int32 Place = 0; Place < Count; ++Place)
    {
        FVornLagCompSample& Sample = GetSample(Place);
        if (Sample.Pose)
        {
            // Mesh and BoneIndices must still be the old ones here, as GetWorldBones reads the
            // pose through them.
            WorldBones[GetSlot(Place)] = GetWorldBones(Place);
            Sample.bWorldBones = !WorldBones[GetSlot(Place)].empty();
        }
        Sample.Pose.reset();
    }
    Mesh = &InMesh;
    PhysicsAsset = InMesh.GetPhysicsAsset();
    Shapes.clear();
    BoneIndices.clear();
    for (const FBodySetup& Body : PhysicsAsset->Bodies)
    {
        const int32 Bone = InMesh.GetBoneIndex(Body.BoneName);
        // A body whose bone the mesh lacks gets no slot. If the second of three is missing, the
        // others get slots 0 and 1, matching their places in BoneIndices.
        if (Bone == INDEX_NONE)
            continue;
        Shapes.push_back({Body, Num(BoneIndices)});
        BoneIndices.push_back(Bone);
    }
}

std::vector<FTransform> FVornLagCompHistory::GetWorldBones(int32 Place) const
{
    const FVornLagCompSample& Sample = GetSample(Place);
    if (!Sample.Pose)
        return Sample.bWorldBones ? WorldBones[GetSlot(Place)] : std::vector<FTransform>();
    const FPose& Pose = Mesh->ReadKeptPose(*Sample.Pose);
    std::vector<FTransform> Bones;
    Bones.reserve(BoneIndices.size());
    // A bone outside the pose falls back to the mesh's transform, so the result keeps one entry
    // for each slot.
    for (const int32 Bone : BoneIndices)
        Bones.push_back(IsValidIndex(Pose, Bone) ? Pose[Bone] * Sample.MeshTransform : Sample.MeshTransform);
    return Bones;
}

std::optional<FVornCapsuleState> FVornLagCompHistory::GetTransformAt(double Time) const
{
    if (Count == 0)
        return std::nullopt;
    // The first sample later than the time.
    int32 After = 0;
    // Samples before After are not later than Time. With times 1, 2, 3, 4 and a Time of 2.5, After
    // ends at 2, so places 1 and 2 are blended.
    for (int32 Size = Count; Size > 0;)
    {
        const int32 Half = Size / 2;
        if (GetTime(After + Half) <= Time)
        {
            After += Half + 1;
            Size -= Half + 1;
        }
        else
            Size = Half;
    }
    if (After == 0)
        return FVornCapsuleState{GetSample(0).Capsule, GetSample(0).HalfHeight};
    const FVornLagCompSample& Before = GetSample(After - 1);
    if (After == Count)
        return FVornCapsuleState{Before.Capsule, Before.HalfHeight};

    const FVornLagCompSample& Later = GetSample(After);
    const float Weight = static_cast<float>(GetBlendWeight(After - 1, After, Time));
    // The capsule takes the later sample's scale whole; only place, turn and height are blended.
    FTransform Capsule = Blend(Before.Capsule, Later.Capsule, Weight);
    Capsule.Scale = Later.Capsule.Scale;
    return FVornCapsuleState{Capsule, static_cast<float>(FMath::Lerp(Before.HalfHeight, Later.HalfHeight, Weight))};
}

std::vector<FTransform> FVornLagCompHistory::GetBonesAt(double Time) const
{
    int32 Before = INDEX_NONE, After = INDEX_NONE;
    // Samples without bones may lie in between, so this walks them in order: Before ends as the
    // last one with bones up to Time, After as the first one beyond it.
    for (int32 Place = 0; Place < Count && After == INDEX_NONE; ++Place)
        if (HasBones(GetSample(Place)))
            (GetTime(Place) <= Time ? Before : After) = Place;
    if (Before == INDEX_NONE)
        return After != INDEX_NONE ? GetWorldBones(After) : std::vector<FTransform>();

    std::vector<FTransform> Bones = GetWorldBones(Before);
    if (After == INDEX_NONE)
        return Bones;
    const double Weight = GetBlendWeight(Before, After, Time);
    // Bones can be paired by slot when both lists are equally long; otherwise the earlier ones are
    // returned unblended.
    if (const std::vector<FTransform> Later = GetWorldBones(After); Later.size() == Bones.size())
        for (size_t Slot = 0; Slot < Bones.size(); ++Slot)
            Bones[Slot] = Blend(Bones[Slot], Later[Slot], Weight);
    return Bones;
}
