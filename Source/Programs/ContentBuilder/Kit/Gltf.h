#pragma once

#include "Kit/Mesh.h"

// Writers of binary glTF. They take engine axes and centimetres and return the bytes of a .glb file.

struct FJoint
{
    std::string Name;
    int32 Parent = -1; // Parents come before their children.
    FTransform Local;
};

// One transform for each joint, relative to its parent.
using FLocalPose = std::vector<FTransform>;

// With the path of a material asset, that material takes the place of the finishes.
std::string EncodeStaticMesh(const FMesh& Mesh, const std::string& MaterialAsset = {});

std::string EncodeSkeletalMesh(const FMesh& Mesh, const std::vector<FJoint>& Joints, const std::string& PhysicsAsset);

// The frames are spread evenly from 0 to Seconds.
std::string EncodeClip(const std::vector<FJoint>& Joints, const std::vector<FLocalPose>& Frames, double Seconds);
