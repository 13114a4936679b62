/*
 * Keeps a skeleton's bones in three parallel arrays, which share one index per bone.
 */
#include "Engine/Assets/Skeleton.h"

int32 FSkeleton::FindBone(const FName& Name) const
{
    return IndexOf(Names, Name);
}

// Climbs from parent to parent until it meets Ancestor or passes a root, where Bone becomes -1. A
// Bone of -1 is under nothing.
bool FSkeleton::IsUnder(int32 Bone, int32 Ancestor) const
{
    while (Bone >= 0 && Bone != Ancestor)
        Bone = Parents[Bone];
    return Bone >= 0;
}

// The parent must have been added before, to keep parents ahead of their children. Returns the new
// bone's index.
int32 FSkeleton::AddBone(FName Name, int32 Parent, const FTransform& Local)
{
    Names.push_back(Name);
    Parents.push_back(Parent);
    ReferencePose.push_back(Local);
    return Num() - 1;
}
