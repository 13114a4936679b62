#include "LagComp/VornLagCompHistory.h"

#include "Engine/Animation/SkeletalMeshComponent.h"

namespace
{
constexpr double HistorySeconds = 0.5;

double GetBlendWeight(const FVornLagCompSample& Before, const FVornLagCompSample& After, double Time)
{
    return FMath::MapRangeClamped(Before.Time, After.Time, 0, 1, Time);
}

FTransform Blend(const FTransform& From, const FTransform& To, double Weight)
{
    return {FQuat::Slerp(From.Rotation, To.Rotation, Weight), FMath::Lerp(From.Location, To.Location, Weight),
            FMath::Lerp(From.Scale, To.Scale, Weight)};
}
} // namespace

void FVornLagCompHistory::AddSample(double Time, const FTransform& Capsule, float HalfHeight)
{
    if (!Samples.empty() && Time <= Samples.back().Time)
    {
        Samples.back().Capsule = {Capsule, HalfHeight};
        return;
    }
    Samples.push_back({Time, {Capsule, HalfHeight}});
    // One sample from before the window stays, to blend from. What goes hands its memory to the new one.
    while (Samples.size() > 1 && Samples[1].Time < Time - HistorySeconds)
    {
        Samples.back().Bones.swap(Samples.front().Bones);
        Samples.back().Bones.clear();
        if (Samples.front().Pose.use_count() == 1)
            SparePose = std::move(Samples.front().Pose);
        Samples.pop_front();
    }
}

void FVornLagCompHistory::AddSampleWithBones(double Time, const FTransform& Capsule, float HalfHeight,
                                             std::vector<FTransform> Bones)
{
    AddSample(Time, Capsule, HalfHeight);
    Samples.back().Bones = std::move(Bones);
    Samples.back().Pose.reset();
}

void FVornLagCompHistory::CaptureBones(const USkeletalMeshComponent& InMesh)
{
    if (Samples.empty())
        return;
    BuildShapes(InMesh);
    FVornLagCompSample& Sample = Samples.back();
    Sample.Bones.clear();
    Sample.Pose = BoneIndices.empty() ? nullptr : InMesh.KeepPose(&SparePose);
    Sample.MeshTransform = InMesh.GetComponentTransform();
}

void FVornLagCompHistory::BuildShapes(const USkeletalMeshComponent& InMesh)
{
    if (!InMesh.GetPhysicsAsset() || (InMesh.GetPhysicsAsset() == PhysicsAsset && &InMesh == Mesh))
        return;
    // What was kept so far is placed as the old shapes had it.
    for (FVornLagCompSample& Sample : Samples)
    {
        if (Sample.Pose)
            Sample.Bones = GetWorldBones(Sample);
        Sample.Pose.reset();
    }
    Mesh = &InMesh;
    PhysicsAsset = InMesh.GetPhysicsAsset();
    Shapes.clear();
    BoneIndices.clear();
    for (const FBodySetup& Body : PhysicsAsset->Bodies)
    {
        const int32 Bone = InMesh.GetBoneIndex(Body.BoneName);
        if (Bone == INDEX_NONE)
            continue;
        Shapes.push_back({Body, Num(BoneIndices)});
        BoneIndices.push_back(Bone);
    }
}

std::vector<FTransform> FVornLagCompHistory::GetWorldBones(const FVornLagCompSample& Sample) const
{
    if (!Sample.Pose)
        return Sample.Bones;
    const FPose& Pose = Mesh->ReadKeptPose(*Sample.Pose);
    std::vector<FTransform> Bones;
    Bones.reserve(BoneIndices.size());
    for (const int32 Bone : BoneIndices)
        Bones.push_back(IsValidIndex(Pose, Bone) ? Pose[Bone] * Sample.MeshTransform : Sample.MeshTransform);
    return Bones;
}

std::optional<FVornCapsuleState> FVornLagCompHistory::GetTransformAt(double Time) const
{
    if (Samples.empty())
        return std::nullopt;
    const auto After = std::ranges::upper_bound(Samples, Time, {}, &FVornLagCompSample::Time);
    if (After == Samples.begin())
        return After->Capsule;
    const auto Before = After - 1;
    if (After == Samples.end())
        return Before->Capsule;

    const double Weight = GetBlendWeight(*Before, *After, Time);
    return FVornCapsuleState{
        Blend(Before->Capsule.Transform, After->Capsule.Transform, Weight),
        static_cast<float>(FMath::Lerp(Before->Capsule.HalfHeight, After->Capsule.HalfHeight, Weight))};
}

std::vector<FTransform> FVornLagCompHistory::GetBonesAt(double Time) const
{
    const FVornLagCompSample *Before = nullptr, *After = nullptr;
    for (const FVornLagCompSample& Sample : Samples)
        if (HasBones(Sample) && !After)
            (Sample.Time <= Time ? Before : After) = &Sample;
    if (!Before)
        return After ? GetWorldBones(*After) : std::vector<FTransform>();

    std::vector<FTransform> Bones = GetWorldBones(*Before);
    if (!After)
        return Bones;
    if (const std::vector<FTransform> Later = GetWorldBones(*After); Later.size() == Bones.size())
        for (size_t Slot = 0; Slot < Bones.size(); ++Slot)
            Bones[Slot] = Blend(Bones[Slot], Later[Slot], GetBlendWeight(*Before, *After, Time));
    return Bones;
}
