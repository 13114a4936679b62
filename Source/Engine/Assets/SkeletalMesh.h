#pragma once

#include "Engine/Assets/Mesh.h"
#include "Engine/Assets/Skeleton.h"

class UPhysicsAsset;

// The weights add up to 1, and every bone is in the skeleton.
struct FSkinWeights
{
    std::array<uint8, 4> Bones{};
    std::array<float, 4> Weights{1, 0, 0, 0};
};

class USkeletalMesh : public UMeshAsset
{
public:
    FSkeleton Skeleton;
    // One per vertex.
    std::vector<FSkinWeights> Skin;
    // One per bone: from the space of the vertices into the bone's.
    std::vector<FTransform> InverseBindPose;
    // The one that the file names, else "<mesh>_PhysicsAsset" beside it, else null.
    const UPhysicsAsset* PhysicsAsset = nullptr;
};
