#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"

#include <vector>

// Bones in an order that puts every parent before its children.
struct FSkeleton
{
    // A vertex names its bones in a byte each.
    static constexpr int32 MaxBones = 256;

    int32 Num() const { return static_cast<int32>(Names.size()); }
    // -1 when there is none.
    int32 FindBone(const FName& Name) const;
    // True for the bone itself too.
    bool IsUnder(int32 Bone, int32 Ancestor) const;
    int32 AddBone(FName Name, int32 Parent, const FTransform& Local);

    std::vector<FName> Names;
    // -1 for a root.
    std::vector<int32> Parents;
    // Each bone relative to its parent.
    std::vector<FTransform> ReferencePose;
};
