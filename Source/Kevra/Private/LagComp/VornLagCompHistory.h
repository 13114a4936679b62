#pragma once

#include "Engine/Assets/PhysicsAsset.h"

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

// Three cache lines: a server records one for every character each tick, and reads them only when a shot needs them.
// Its time stands apart, with the others' times.
struct alignas(64) FVornLagCompSample
{
    FTransform Capsule;
    // Worked out only when a shot is tested against it; it places the bones with the mesh's transform.
    std::shared_ptr<const FKeptPose> Pose;
    FTransform MeshTransform;
    float HalfHeight = 0;
    // Its bones were given in the world, and wait in the history's slot of the same index.
    bool bWorldBones = false;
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
    int32 GetSampleCount() const { return Count; }

private:
    // The slot of the sample at this place, counted from the oldest.
    int32 GetSlot(int32 Place) const { return (First + Place) % Num(Ring); }
    FVornLagCompSample& GetSample(int32 Place) { return Ring[GetSlot(Place)]; }
    const FVornLagCompSample& GetSample(int32 Place) const { return Ring[GetSlot(Place)]; }
    FVornLagCompSample& GetNewest() { return GetSample(Count - 1); }
    double GetTime(int32 Place) const { return Times[GetSlot(Place)]; }
    double GetBlendWeight(int32 Before, int32 After, double Time) const;
    void DropOldest();
    // Doubles the ring, for a server that ticks faster than it was made for.
    void Grow();
    bool HasBones(const FVornLagCompSample& Sample) const { return Sample.bWorldBones || Sample.Pose; }
    void BuildShapes(const USkeletalMeshComponent& Mesh);
    std::vector<FTransform> GetWorldBones(int32 Place) const;

    std::vector<FVornHitShape> Shapes;
    std::vector<int32> BoneIndices;
    const UPhysicsAsset* PhysicsAsset = nullptr;
    // The mesh whose poses the samples keep.
    const USkeletalMeshComponent* Mesh = nullptr;
    // The pose of the last sample to go, for the mesh to fill anew.
    std::shared_ptr<const FKeptPose> SparePose;
    // The samples, oldest first from First, wrapping round the end.
    std::vector<FVornLagCompSample> Ring;
    // The samples' times, by slot: adding a sample, or finding the samples of a time, reads a line or two of them.
    std::vector<double> Times;
    // Bones given in the world, by the slot of their sample. They keep their memory for the next sample of the slot.
    std::vector<std::vector<FTransform>> WorldBones;
    int32 First = 0;
    int32 Count = 0;
};
