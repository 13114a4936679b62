#pragma once

#include "Engine/Assets/Skeleton.h"

#include <array>

// The bones that the animation works on, looked up once for a skeleton. One that it lacks is -1.
struct FVornAnimBones
{
    struct FLeg
    {
        int32 Thigh, Calf, Foot;
    };

    explicit FVornAnimBones(const FSkeleton& InSkeleton);

    const FSkeleton& Skeleton;
    const int32 Pelvis = Skeleton.FindBone("pelvis");
    const int32 Spine01 = Skeleton.FindBone("spine_01");
    const int32 Spine02 = Skeleton.FindBone("spine_02");
    const int32 Spine03 = Skeleton.FindBone("spine_03");
    const int32 Neck = Skeleton.FindBone("neck_01");
    const int32 Head = Skeleton.FindBone("head");
    const int32 ClavicleLeft = Skeleton.FindBone("clavicle_l");
    const int32 ClavicleRight = Skeleton.FindBone("clavicle_r");
    const int32 HandLeft = Skeleton.FindBone("hand_l");
    const int32 HandRight = Skeleton.FindBone("hand_r");
    const int32 Weapon = Skeleton.FindBone("socket_weapon_r");
    // Left, then right.
    const std::array<FLeg, 2> Legs;

    // All from the waist up; that splits into the arms and the rest.
    std::vector<int32> UpperBody, Arms, UpperBodyNoArms;
    // Those that -VornTestFingers curls; none without the switch.
    std::vector<int32> TestFingers;
};
