/*
 * Picks materials for the slots of a character mesh by searching the slot's name for known words.
 * VornApplySkinMaterials walks the slots and asks VornSkinMaterialForSection for each, by team.
 */
#include "Combat/VornSkins.h"

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Text.h"

namespace
{
struct FSlotRule
{
    const char* SlotContains;
    const char* Zombie;
    const char* Hunter;
};

// The first match wins.
constexpr FSlotRule SlotRules[] = {
    {"body", "MI_Zombie_Skin", "MI_Hunter_Skin"},
    {"eyebrow", "MI_Zombie_Eyebrow", "MI_Hunter_Eyebrow"},
    {"eyelash", "MI_Zombie_Eyelashes", "MI_Hunter_Eyelashes"},
    {"high-poly", "MI_Zombie_Eyes", "MI_Eyes"},
    {"eye", "MI_Zombie_Eyes", "MI_Eyes"},
    {"teeth", "MI_Teeth", "MI_Teeth"},
    {"helmet", "", ""},
    {"short02", "MI_Hunter_Hair", "MI_Hunter_Hair"},
    {"hair", "MI_Hunter_Hair", "MI_Hunter_Hair"},
    {"boots", "", ""},
    {"uniform", "MI_Hunter_Uniform", "MI_Hunter_Uniform"},
    {"gear", "MI_Hunter_Gear", "MI_Hunter_Gear"},
    {"clothes", "MI_Zombie_Clothes", "MI_Zombie_Clothes"},
};
} // namespace

// The order of the rules matters: a slot with "eyebrow" in its name also contains "eye", so the
// longer word has to stand higher. A name that matches no rule gives none.
FName VornSkinMaterialForSection(const FName& SlotName, bool bZombie)
{
    for (const FSlotRule& Rule : SlotRules)
        if (Str::Contains(SlotName.ToString(), Rule.SlotContains))
            return bZombie ? Rule.Zombie : Rule.Hunter;
    return NAME_None;
}

void VornApplySkinMaterials(USkeletalMeshComponent& Component, bool bZombie)
{
    // Comes before the early return, so that a mesh with its own materials, or a change of team,
    // keeps nothing from the former look.
    Component.EmptyOverrideMaterials();
    const USkeletalMesh* Mesh = Component.GetSkeletalMeshAsset();
    if (!Mesh || Str::StartsWith(Mesh->GetPathName(), "/Game/Characters/V3/"))
        return;
    for (int32 Slot = 0; Slot < Num(Mesh->Slots); ++Slot)
        if (const FName Name = VornSkinMaterialForSection(Mesh->Slots[Slot].Name, bZombie); !Name.IsNone())
            Component.SetMaterial(Slot, LoadAsset<UMaterial>(Printf("/Game/Art/Materials/%s.%s", Name, Name)));
}
