#pragma once

#include "Engine/Assets/PhysicsAsset.h"

#include <deque>
#include <memory>
#include <optional>

class USkeletalMeshComponent;
struct FKeptPose;

struct FVornHitShape
{
    FBodySetup Body;
    // Its place among a sample's bones.
    int32 BoneSlot = 0;
};

// Where a capsule stood, and how tall its stance was.
struct FVornCapsuleState
{
    FTransform GetFeet() const { return {Transform.Rotation, Transform.Location - FVector(0, 0, HalfHeight)}; }

    FTransform Transform;
    float HalfHeight = 0;
};

struct FVornLagCompSample
{
    double Time = 0;
    FVornCapsuleState Capsule;
    // In the world; empty when they were not captured, or were captured as a pose.
    std::vector<FTransform> Bones;
    // Worked out only when a shot is tested against it; it places the bones with the mesh's transform.
    std::shared_ptr<const FKeptPose> Pose;
    FTransform MeshTransform;
};

// The last half second of one character's body, on the server. A time outside it gives the nearest sample.
class FVornLagCompHistory
{
public:
    // A time that is not later than the newest sample's overwrites that sample.
    void AddSample(double Time, const FTransform& Capsule, float HalfHeight);
    void AddSampleWithBones(double Time, const FTransform& Capsule, float HalfHeight, std::vector<FTransform> Bones);
    // Into the newest sample. The pose is worked out when a shot first needs it, as it stood then.
    void CaptureBones(const USkeletalMeshComponent& Mesh);

    std::optional<FVornCapsuleState> GetTransformAt(double Time) const;
    // Empty when no sample has bones.
    std::vector<FTransform> GetBonesAt(double Time) const;
    const std::vector<FVornHitShape>& GetShapes() const { return Shapes; }
    int32 GetSampleCount() const { return Num(Samples); }

private:
    void BuildShapes(const USkeletalMeshComponent& Mesh);
    bool HasBones(const FVornLagCompSample& Sample) const { return !Sample.Bones.empty() || Sample.Pose; }
    std::vector<FTransform> GetWorldBones(const FVornLagCompSample& Sample) const;

    std::vector<FVornHitShape> Shapes;
    std::vector<int32> BoneIndices;
    const UPhysicsAsset* PhysicsAsset = nullptr;
    // The mesh whose poses the samples keep.
    const USkeletalMeshComponent* Mesh = nullptr;
    // The pose of the last sample to go, for the mesh to fill anew.
    std::shared_ptr<const FKeptPose> SparePose;
    std::deque<FVornLagCompSample> Samples;
};
