/*
 * Chooses the body and arms meshes for a figure and the materials that go on them.
 * VornLoadSkinMeshes tries the player's skin first and falls back to the team's own pair.
 * VornApplySkinMaterials then looks at the mesh the component holds, so the mesh must be set
 * before it is called, and matches each slot name against SlotRules.
 */
#include "Armory/VornSkins.h"

#include "Armory/VornLoadouts.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace
{
// Ties a piece of a slot name to a material for each team. An empty material name leaves the slot
// as the mesh has it. Specific pieces must stand before general ones: "eyebrow" and "eyelash" both
// contain "eye" and would otherwise get the eye material.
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

FVornSkinMeshes VornLoadSkinMeshes(const FName& SkinId, bool bZombie)
{
    // The id comes from a peer: only a known one may become a path.
    if (const std::string Folder = !bZombie && IsValidSkinId(SkinId) ? VornLoadouts::SkinFolderName(SkinId) : "";
        !Folder.empty())
    {
        const FVornSkinMeshes Skin{
            LoadAsset<USkeletalMesh>(Printf("/Game/Characters/V3/%s/SK_V3_%s.SK_V3_%s", Folder, Folder, Folder)),
            LoadAsset<USkeletalMesh>(
                Printf("/Game/Characters/V3/%s/SK_V3_%s_Arms.SK_V3_%s_Arms", Folder, Folder, Folder))};
        // Body and arms are taken together or not at all, so a skin's body never appears with the
        // standard arms.
        if (Skin.Body && Skin.Arms)
            return Skin;
        Log::Warning("[skin] %s ontbreekt (niet gecookt?): de Hunter", SkinId);
    }
    if (bZombie)
        return {LoadAsset<USkeletalMesh>("/Game/Art/Zombie/SK_Zombie.SK_Zombie"),
                LoadAsset<USkeletalMesh>("/Game/Art/FP/SK_Zombie_Arms.SK_Zombie_Arms")};
    return {LoadAsset<USkeletalMesh>("/Game/Art/Hunter/SK_Hunter.SK_Hunter"),
            LoadAsset<USkeletalMesh>("/Game/Art/FP/SK_Hunter_Arms.SK_Hunter_Arms")};
}

void VornPreloadSkinMeshes()
{
    for (const FName& SkinId : VornLoadouts::SkinIds())
        VornLoadSkinMeshes(SkinId, false);
    // One call is enough for the zombies, because the skin id is ignored for them.
    VornLoadSkinMeshes(NAME_None, true);
}

FName VornSkinMaterialForSection(const FName& SlotName, bool bZombie)
{
    for (const FSlotRule& Rule : SlotRules)
        if (Str::Contains(SlotName.ToString(), Rule.SlotContains))
            return bZombie ? Rule.Zombie : Rule.Hunter;
    // A slot without a rule gets the same answer as one whose rule is empty.
    return NAME_None;
}

void VornApplySkinMaterials(USkeletalMeshComponent& Component, bool bZombie)
{
    // Cleared before the early return, so that overrides from an earlier mesh do not stay on a
    // skin that keeps its own materials.
    Component.EmptyOverrideMaterials();
    const USkeletalMesh* Mesh = Component.GetSkeletalMeshAsset();
    if (!Mesh || Str::StartsWith(Mesh->GetPathName(), "/Game/Characters/V3/"))
        return;
    for (int32 Slot = 0; Slot < Num(Mesh->Slots); ++Slot)
        if (const FName Name = VornSkinMaterialForSection(Mesh->Slots[Slot].Name, bZombie); !Name.IsNone())
            Component.SetMaterial(Slot, LoadAsset<UMaterial>(Printf("/Game/Art/Materials/%s.%s", Name, Name)));
}
