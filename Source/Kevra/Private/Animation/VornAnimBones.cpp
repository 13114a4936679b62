/*
 * Looks up bones by name and sorts the skeleton into the upper body, the arms and the rest. The
 * struct keeps a reference to the skeleton, which must outlive it.
 */
#include "Animation/VornAnimBones.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Printf.h"

namespace
{
FVornAnimBones::FLeg FindLeg(const FSkeleton& Skeleton, const std::string& Side)
{
    return {Skeleton.FindBone("thigh_" + Side), Skeleton.FindBone("calf_" + Side), Skeleton.FindBone("foot_" + Side)};
}

// Builds names such as index_01_l, at most 16 of them. Bones that the skeleton lacks are left out,
// so the list holds no -1.
std::vector<int32> FindFingers(const FSkeleton& Skeleton)
{
    std::vector<int32> Bones;
    for (const char* Finger : {"index", "middle", "ring", "pinky"})
        for (const char* Joint : {"_01_", "_02_"})
            for (const char* Side : {"l", "r"})
                if (const int32 Bone = Skeleton.FindBone(Printf("%s%s%s", Finger, Joint, Side)); Bone != INDEX_NONE)
                    Bones.push_back(Bone);
    return Bones;
}
} // namespace

FVornAnimBones::FVornAnimBones(const FSkeleton& InSkeleton)
    : Skeleton(InSkeleton), Legs{FindLeg(Skeleton, "l"), FindLeg(Skeleton, "r")}
{
    // The members declared before the lists, Spine01 and the clavicles among them, are already set
    // when this runs. A bone under a clavicle goes into both UpperBody and Arms if it is also
    // under Spine01.
    for (int32 Bone = 0; Bone < Skeleton.Num(); ++Bone)
    {
        const bool bUpperBody = Skeleton.IsUnder(Bone, Spine01);
        if (bUpperBody)
            UpperBody.push_back(Bone);
        if (Skeleton.IsUnder(Bone, ClavicleLeft) || Skeleton.IsUnder(Bone, ClavicleRight))
            Arms.push_back(Bone);
        else if (bUpperBody)
            UpperBodyNoArms.push_back(Bone);
    }
    if (CommandLine::HasSwitch<"VornTestFingers">())
        TestFingers = FindFingers(Skeleton);
}
