#pragma once

#include "Engine/Animation/Pose.h"
#include "Engine/Animation/RigidSimulation.h"

class UPhysicsAsset;

// Measured from the reference pose. A hinge has the same span as a cone, all to one side: it bends from straight to
// twice the swing.
struct FJointLimits
{
    float SwingDegrees = 45;
    float TwistDegrees = 20;
};

struct FRagdollSettings
{
    // Given to every body.
    FVector Velocity;
    float MaxDepenetrationSpeed = 100;
    // By the name of the bone that hangs from the joint.
    std::function<FJointLimits(const FName&)> GetJointLimits = [](const FName&) { return FJointLimits(); };
};

// A skeleton gone limp: the bodies of a physics asset, set off from the pose that the skeleton had.
class FRagdoll
{
public:
    FRagdoll(const FSkeleton& InSkeleton, const UPhysicsAsset& Asset, const FPose& StartPose,
             const FTransform& InComponentToWorld, const FRagdollSettings& Settings, FSurroundingsQuery Surroundings);

    // Bones without a body keep their place on their parent. False, leaving the pose alone, while it lies still.
    bool Step(float DeltaSeconds, FPose& InOutPose);

private:
    struct FLimb
    {
        int32 Bone;
        const FBodySetup* Setup;
        // An index into Limbs, which is also the simulation's number for a body.
        int32 Parent;
    };

    int32 FindLimbAbove(int32 Bone) const;
    FRigidJoint MakeJoint(int32 Limb, const FPose& Start, const FPose& Reference, const FJointLimits& Limits) const;

    const FSkeleton& Skeleton;
    const FTransform ComponentToWorld;
    FRigidSimulation Simulation;
    std::vector<FLimb> Limbs;
};
