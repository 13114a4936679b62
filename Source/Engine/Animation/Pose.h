#pragma once

#include "Engine/Assets/Skeleton.h"

#include <span>

// One transform for each bone of a skeleton, each relative to its parent unless said otherwise.
using FPose = std::vector<FTransform>;

// A pose that carries its bones' names, so that it can be put on another skeleton.
struct FPoseSnapshot
{
    bool IsValid() const { return !Pose.empty(); }
    // Bones that the snapshot lacks get their reference pose.
    FPose ToSkeleton(const FSkeleton& Skeleton) const;

    std::vector<FName> BoneNames;
    FPose Pose;
};

namespace Poses
{
// Moves the target towards the other by the weight: 0 or less does nothing, 1 or more copies.
void BlendInto(FTransform& Target, const FTransform& Other, double Weight);
void BlendInto(FPose& Target, const FPose& Other, double Weight);
void BlendInto(FPose& Target, const FPose& Other, double Weight, std::span<const int32> OnlyBones);

void ToComponentSpace(const FSkeleton& Skeleton, const FPose& Local, FPose& OutComponentSpace);
} // namespace Poses

// Reads and changes single bones of a local pose in component space. A bone's children follow it. The changes skip a
// bone of -1, so that a caller need not ask first whether the skeleton has it.
class FComponentSpaceEditor
{
public:
    FComponentSpaceEditor(const FSkeleton& InSkeleton, FPose& InPose) : Skeleton(InSkeleton), Pose(InPose) {}

    FTransform Get(int32 Bone) const;
    FQuat GetRotation(int32 Bone) const;
    FVector GetLocation(int32 Bone) const { return Get(Bone).Location; }

    // About the bone's own origin.
    void Rotate(int32 Bone, const FQuat& Rotation);
    void Translate(int32 Bone, const FVector& Offset);

    // Bends a limb of three bones so that its end comes as near the target as the limb's length allows, with the
    // middle joint towards the pole. The end keeps its rotation.
    void SolveTwoBoneIK(int32 Upper, int32 Middle, int32 End, const FVector& Target, const FVector& Pole);

private:
    void Aim(int32 Bone, int32 Child, const FVector& Target);

    const FSkeleton& Skeleton;
    FPose& Pose;
};
