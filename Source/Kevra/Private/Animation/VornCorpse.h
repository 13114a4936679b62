#pragma once

#include "Engine/Animation/Ragdoll.h"

class ASkeletalMeshActor;
class UAnimSequence;
class USkeletalMeshComponent;
struct UVornAnimSettings;

// What a corpse takes over from the character that died. Left as it is, it stands for one that is no longer there.
struct FVornDyingBody
{
    const USkeletalMeshComponent* Mesh = nullptr;
    FVector Velocity;
    bool bCrouched = false;
    bool bProne = false;
    bool bArmed = false;
};

namespace VornCorpse
{
// The body alone; AVornGameMode::SpawnCorpse also finds the character and drops its weapon. Null without a mesh.
ASkeletalMeshActor* Spawn(UWorld& World, bool bZombie, const FTransform& Place, const FVornDyingBody& Body);

// The velocity is in the mesh's axes, where Y is forward.
const UAnimSequence* PickDeathClip(bool bZombieAnims, const FVector& LocalVelocity);
FJointLimits GetJointLimits(const FName& Bone, const UVornAnimSettings& Settings);
} // namespace VornCorpse

// Part of the character's velocity and a push along the direction, tamed so that no corpse flies off.
FVector VornRagdollLaunchVelocity(const FVector& Velocity, const FVector& Direction, const UVornAnimSettings& Settings);
