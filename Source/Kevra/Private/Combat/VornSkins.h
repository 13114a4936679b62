#pragma once

#include "Engine/Core/Name.h"

class USkeletalMeshComponent;

// The material that a team's look gives a slot of a body or arms mesh; none when the slot keeps its own.
FName VornSkinMaterialForSection(const FName& SlotName, bool bZombie);
// A skin with a model of its own keeps that model's materials.
void VornApplySkinMaterials(USkeletalMeshComponent& Component, bool bZombie);
