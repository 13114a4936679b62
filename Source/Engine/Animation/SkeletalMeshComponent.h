#pragma once

#include "Engine/Animation/AnimInstance.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Scene/SkinnedMeshComponent.h"

class FRagdoll;
struct FBodySetup;
struct FRagdollSettings;

// The fraction of a segment at which it enters a body whose bone is placed like this.
std::optional<double> TraceBody(const FBodySetup& Body, const FTransform& Bone, const FVector& Start,
                                const FVector& End);

// One pose of a mesh, for whoever must read it after the mesh has moved on. It is worked out only when it is first
// read, from what the animation was made of when it was kept: the same pose that asking the mesh then would have given.
struct FKeptPose
{
    const USkeletalMesh* Mesh = nullptr;
    const UPhysicsAsset* PhysicsAsset = nullptr;
    const UAnimInstance* Instance = nullptr;
    // Only the bodies' bones and their parents are posed.
    bool bBodiesOnly = false;
    // Null when it was worked out at once.
    std::unique_ptr<FAnimInputs> Inputs;
    mutable bool bPosed = false;
    mutable FPose ComponentSpace;
};

enum class EVisibilityBasedAnimTickOption : uint8
{
    AlwaysTickPose,
    // A dedicated server renders nothing, so there the owner decides when to call TickAnimation.
    OnlyTickPoseWhenRendered
};

// A mesh posed by an animation instance, or by a ragdoll. A tick only advances the animation; the pose itself is worked
// out when somebody next asks for a bone. Its bodies are hit by LineTraceComponent alone, never by the world's traces.
class USkeletalMeshComponent : public USkinnedMeshComponent
{
public:
    USkeletalMeshComponent();
    ~USkeletalMeshComponent() override;

    void SetSkeletalMesh(const USkeletalMesh* NewMesh);
    const USkeletalMesh* GetSkeletalMeshAsset() const { return Mesh; }
    const UMeshAsset* GetMeshAsset() const override { return Mesh; }

    // Animation
    template <typename T>
    T* SetAnimInstanceClass()
    {
        SetAnimInstance(std::make_unique<T>());
        return static_cast<T*>(GetAnimInstance());
    }
    // Without one, the mesh shows its reference pose.
    void SetAnimInstance(std::unique_ptr<UAnimInstance> NewInstance);
    UAnimInstance* GetAnimInstance() const { return AnimInstance.get(); }
    void Tick(float DeltaSeconds) override;
    void TickAnimation(float DeltaSeconds);
    FPoseSnapshot SnapshotPose() const;
    // The present pose, which stays the same until the animation next advances. Null without a mesh. A kept pose that
    // nobody else holds any more may be handed back as Spare, to be filled anew instead of a new one.
    std::shared_ptr<const FKeptPose> KeepPose(std::shared_ptr<const FKeptPose>* Spare = nullptr) const;
    // In component space: the bodies' bones and their parents at least. Kept with another animation instance than the
    // present one, it is the reference pose.
    const FPose& ReadKeptPose(const FKeptPose& Pose) const;
    EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
    // The animation works out only the bones of the physics asset's bodies and their parents, until somebody asks for
    // another bone, the whole pose or a ragdoll. A dedicated server, where only the bodies are hit, sets it when the
    // mesh enters its world.
    bool bPoseBodiesFirst = false;

    // Bones. Transforms are in world space; an unknown bone or socket is the component itself.
    int32 GetBoneIndex(const FName& Bone) const;
    FTransform GetBoneTransform(int32 Bone) const;
    FVector GetBoneLocation(const FName& Bone) const { return GetBoneTransform(GetBoneIndex(Bone)).Location; }
    // A bone serves as a socket too.
    FTransform GetSocketTransform(const FName& Socket) const override;
    std::span<const FTransform> GetComponentSpaceTransforms() const override;

    // Bodies
    // In place of the mesh's own.
    void SetPhysicsAsset(const UPhysicsAsset* Asset);
    const UPhysicsAsset* GetPhysicsAsset() const;
    // Against the bodies as they are posed; the hit names the bone, and its normals face the start.
    bool LineTraceComponent(FHitResult& OutHit, const FVector& Start, const FVector& End) const override;
    // Goes limp from the present pose, for as long as it keeps this mesh. Nothing happens without a physics asset.
    void StartRagdoll(const FRagdollSettings& Settings);
    bool IsSimulatingPhysics() const { return Ragdoll != nullptr; }

protected:
    void OnRegister() override;

private:
    void InvalidatePose();
    // Of the bodies' bones only, when bPoseBodiesFirst allows it.
    void RefreshPose(bool bWhole = true) const;
    void EvaluateLocal(const FAnimInputs* KeptInputs, FClipSampler& Using, const std::vector<bool>* Bones,
                       FPose& OutPose) const;
    void PoseApart(const FKeptPose& Pose) const;
    bool IsBodyBone(int32 Bone) const;
    const std::vector<bool>& GetBodyBones() const;

    const USkeletalMesh* Mesh = nullptr;
    const UPhysicsAsset* PhysicsAssetOverride = nullptr;
    std::unique_ptr<FClipSampler> Sampler;
    std::unique_ptr<UAnimInstance> AnimInstance;
    std::unique_ptr<FRagdoll> Ragdoll;
    mutable FPose LocalPose;
    mutable FPose ComponentSpacePose;
    mutable bool bPoseStale = false;
    // The pose holds the bodies' bones only.
    mutable bool bPosePartial = false;
    // For each bone: whether a body, or a child that bears one, hangs on it. Empty until it is needed.
    mutable std::vector<bool> BodyBones;
    // The present pose, once somebody kept it.
    mutable std::shared_ptr<FKeptPose> Kept;
};
