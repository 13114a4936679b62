#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"

enum class EBodyShape : uint8
{
    Capsule,
    Box,
    Sphere
};

// The shape that a bone has for shots and as part of a ragdoll.
struct FBodySetup
{
    FName BoneName;
    EBodyShape Shape = EBodyShape::Sphere;
    // The shape's centre and axes in the bone's frame. A capsule lies along its Z.
    FTransform Local;
    float Radius = 0;
    // Half of a capsule's straight part.
    float HalfLength = 0;
    FVector HalfExtents;
    float MassKg = 1;
    // Not zero for an elbow or a knee, which bends only positively about this axis of the bone.
    FVector HingeAxis;
};

// Joints are implied: a body hangs, at its bone's origin, from the body of the nearest bone above it. In a file:
// {"bodies": [{"bone": "calf_l", "shape": "capsule", "from": [0, 0, -5], "to": [0, 0, -38], "radius": 6,
//              "mass": 4, "hinge": [1, 0, 0]},
//             {"bone": "head", "shape": "sphere", "center": [0, 0, 9], "radius": 11},
//             {"bone": "foot_l", "shape": "box", "center": [0, 6, -4], "extent": [5, 13, 4], "rotation": [0, 0, 0]}]}
class UPhysicsAsset : public UAsset
{
public:
    std::vector<FBodySetup> Bodies;
};
