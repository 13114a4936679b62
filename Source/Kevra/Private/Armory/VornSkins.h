#pragma once

#include "Engine/Core/Name.h"

class USkeletalMesh;
class USkeletalMeshComponent;

struct FVornSkinMeshes
{
    const USkeletalMesh* Body = nullptr;
    const USkeletalMesh* Arms = nullptr;
};

// A skin that is unknown or not whole gives the team's own meshes.
FVornSkinMeshes VornLoadSkinMeshes(const FName& SkinId, bool bZombie);
// Loads the meshes of every skin and of the zombies, so that no figure that appears later waits for the disk.
void VornPreloadSkinMeshes();

// The material that a team's look gives a slot of a body or arms mesh; none when the slot keeps its own.
FName VornSkinMaterialForSection(const FName& SlotName, bool bZombie);
// A skin with a model of its own keeps that model's materials.
void VornApplySkinMaterials(USkeletalMeshComponent& Component, bool bZombie);
