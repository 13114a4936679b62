#pragma once

#include "Kit/Gltf.h"

// The one skeleton of all bodies and arms.
//
// Figures are modelled and posed in figure space: facing +X, feet at the origin. In the reference pose the arms hang
// with the palms inwards and every bone has the axes of that space. The root alone turns it all to face +Y.
namespace Skeleton
{
enum ESide
{
    Left,
    Right,
};

constexpr ESide Sides[] = {Left, Right};

enum ELimb
{
    Clavicle,
    UpperArm,
    LowerArm,
    ForearmTwist, // Rolls with the hand, so that the elbow can stay a pure hinge.
    Hand,
    Thumb,
    ThumbTip,
    Index,
    IndexTip,
    Middle,
    MiddleTip,
    Ring,
    RingTip,
    Pinky,
    PinkyTip,
    Thigh,
    Calf,
    Foot,
    Ball,
    LimbCount,
};

enum EBone
{
    Root,
    Pelvis,
    Spine1,
    Spine2,
    Spine3,
    Neck,
    Head,
    FirstLimb,
    WeaponSocket = FirstLimb + 2 * int32(LimbCount),
    Magazine,
    NewMagazine,
    BoneCount,
};

constexpr ELimb Fingers[] = {Index, Middle, Ring, Pinky};

constexpr int32 Bone(int32 Limb, ESide Side)
{
    return FirstLimb + Side * int32(LimbCount) + Limb;
}

constexpr double SignOf(ESide Side)
{
    return Side == Right ? 1 : -1;
}

// A point or direction given for the right side.
constexpr FVector OnSide(const FVector& Point, ESide Side)
{
    return {Point.X, Point.Y * SignOf(Side), Point.Z};
}

const std::vector<FJoint>& GetJoints();
// Where a bone stands in the reference pose.
FVector RestLocation(int32 Bone);
FTransform FigureToMesh();
} // namespace Skeleton
