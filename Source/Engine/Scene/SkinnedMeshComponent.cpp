/*
 * Turns a pose into the transforms that skin a mesh, and guesses its bounds from the joints. Each
 * draw names its own run in the frame's shared list.
 */
#include "Engine/Scene/SkinnedMeshComponent.h"

#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Scene/Scene.h"

namespace
{
// How far a skin is taken to reach beyond its joints.
constexpr double SkinReachCm = 40;
} // namespace

FBox USkinnedMeshComponent::GetLocalBounds() const
{
    FBox Joints;
    if (GetMeshAsset())
        for (const FTransform& Bone : GetComponentSpaceTransforms())
            Joints += Bone.Location;
    return Joints.ExpandBy(SkinReachCm);
}

void USkinnedMeshComponent::AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const
{
    const auto& InverseBindPose = static_cast<const USkeletalMesh*>(GetMeshAsset())->InverseBindPose;
    const std::span<const FTransform> Pose = GetComponentSpaceTransforms();
    std::vector<FTransform>& Skin = Capture.Frame.SkinTransforms;

    Draw.bStill = false;
    // Must be read before the bones are added: with 30 transforms already there, this run starts
    // at 30.
    Draw.FirstBone = Num(Skin);
    // The shorter of the two lists decides, so neither is read past its end.
    Draw.BoneCount = FMath::Min(Num(Pose), Num(InverseBindPose));
    for (int32 Bone = 0; Bone < Draw.BoneCount; ++Bone)
        Skin.push_back(InverseBindPose[Bone] * Pose[Bone]);
    UAssetMeshComponent::AddDraws(Capture, Draw);
}
