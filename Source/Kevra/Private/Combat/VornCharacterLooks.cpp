/*
 * Chooses which meshes a character shows and where they hang. UpdateLook handles the body and
 * arms, UpdateWeaponVisuals the weapon, knife and magazines, for both the third-person and the
 * first-person copies. Each remembers what it last applied, in AppliedSkinId and AppliedWeaponArt,
 * and changes meshes only when that differs, while visibility is set on each update. The magazines
 * follow the progress of a reload, timed from ReloadSoundStartTime.
 */
#include "Animation/VornAnimInstance.h"
#include "Armory/VornArmory.h"
#include "Armory/VornSkins.h"
#include "Combat/VornEffects.h"
#include "Combat/VornWeaponIds.h"
#include "Engine/Animation/PhysicsProp.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

// Keeps the meshes in line with the replicated state.

namespace
{
// For the weapons of the built-in table, by their names.
constexpr std::pair<std::string_view, const char*> BuiltInArt[] = {{"Kar98k", "Kar98k"},   {"M1 Garand", "M1Garand"},
                                                                   {"Shotgun", "Shotgun"}, {"BAR", "BAR"},
                                                                   {"Colt", "Colt1911"},   {"MG42", "MG42"}};
constexpr const char* DefaultArt = "SMG";

constexpr FVornFallbackShape HunterStandIn{"Cylinder", {0.8, 0.8, 1.8}, {0.25, 0.45, 0.85}};
constexpr FVornFallbackShape ZombieStandIn{"Cylinder", {0.8, 0.8, 1.8}, {0.35, 0.75, 0.25}};

// A share of the reload time: a reload of 2 s lets the old magazine fall after 0.42 s.
constexpr double MagazineDropProgress = 0.21;
constexpr FVector MagazineDropVelocity(0, 0, -80);
constexpr float DroppedMagazineSeconds = 8;
} // namespace

void AVornCharacter::UpdateLook()
{
    static const FName DefaultSkin = "default";
    const bool bZombie = IsZombie();
    // A zombie ignores the player's skin, and so does a character whose skin has not been set.
    const FName& Skin = bZombie || SkinId.IsNone() ? DefaultSkin : SkinId;
    if (bZombie == bLookIsZombie && Skin == AppliedSkinId)
        return;
    bLookIsZombie = bZombie;
    AppliedSkinId = Skin;

    const FVornSkinMeshes Meshes = VornLoadSkinMeshes(Skin, bZombie);
    GetMesh()->SetSkeletalMesh(Meshes.Body);
    if (GetNetMode() == NM_DedicatedServer)
        return;
    Log::Info("[skin] %s%s: %s (%s)", GetName(), IsLocallyControlled() ? " (eigen)" : "", Skin,
              Meshes.Body ? Meshes.Body->GetName() : "None");
    Arms->SetSkeletalMesh(Meshes.Arms);
    VornApplySkinMaterials(*GetMesh(), bZombie);
    VornApplySkinMaterials(*Arms, bZombie);
    // The plain shape stands in only while there is no body mesh.
    Body->SetVisibility(!Meshes.Body);
    if (!Meshes.Body)
        (bZombie ? ZombieStandIn : HunterStandIn).ApplyTo(*Body);
}

std::string AVornCharacter::GetWeaponArtName() const
{
    // A mounted gun skips the armory and is found by its name in the built-in table. Binoculars go
    // before whatever is in the slot.
    const UVornWeaponData* Weapon =
        bMG ? nullptr : UVornArmory::FindWeapon(bBinoculars ? VornWeaponIds::Binoculars : GetWeaponId(Slot));
    if (Weapon && !Weapon->Mesh.empty())
        return Weapon->Mesh;
    for (const auto& [Name, Art] : BuiltInArt)
        if (Str::Equals(Name, GetActiveWeaponStats().Name))
            return Art;
    return DefaultArt;
}

void AVornCharacter::UpdateWeaponVisuals()
{
    // Done on each update, not only on a change of weapon, so an animation instance made in the
    // meantime gets the offset too.
    HandOverLeftHandGrip();
    if (const std::string ArtName = GetWeaponArtName(); ArtName != AppliedWeaponArt)
        ApplyWeaponArt(ArtName);

    // With a team override the armed look follows from the team alone. A killcam puppet has its
    // own bArmed and is shown by that.
    const bool bArmedLook = TeamOverride < 0 || bKillcamPuppet ? bArmed : !IsZombie();
    // During a swing the knife takes the gun's place, also when the gun is the active weapon.
    const bool bKnife = GetNow() < KnifeSwingUntil || (IsKnifeInHand() && !bBinoculars);
    const bool bFirstPerson = IsViewedInFirstPerson() && !IsScoped();
    WeaponTP->SetVisibility(bArmedLook && !bKnife);
    KnifeTP->SetVisibility(bArmedLook && bKnife);
    // The arms go on ticking behind a scope, where they are hidden; only leaving first person
    // stops them.
    Arms->SetTickEnabled(IsViewedInFirstPerson());
    Arms->SetVisibility(bFirstPerson);
    WeaponFP->SetVisibility(bFirstPerson && bArmedLook && !bKnife);
    KnifeFP->SetVisibility(bFirstPerson && bArmedLook && bKnife);
    UpdateMagazines(bArmedLook && !bKnife, bFirstPerson);
}

void AVornCharacter::ApplyWeaponArt(const std::string& ArtName)
{
    // An empty name marks the first call: the knives get their mesh once, and no switch is heard
    // for a weapon that was there from the start.
    if (AppliedWeaponArt.empty())
        for (UStaticMeshComponent* Knife : {KnifeTP, KnifeFP})
            Knife->SetStaticMesh(GetWeaponMesh("Knife"));
    else
        PlayOwnSound("Weapon_Switch", RootComponent);
    AppliedWeaponArt = ArtName;

    // If the art has no mesh, the hands keep the one they had.
    if (const UStaticMesh* Weapon = GetWeaponMesh(ArtName))
        for (UStaticMeshComponent* Held : {WeaponTP, WeaponFP})
            Held->SetStaticMesh(Weapon);
    // Set without a test, unlike the weapon: a missing mesh must replace the old magazine, and
    // UpdateMagazines then shows none.
    for (UStaticMeshComponent* Magazine : {MagazineTP, MagazineFP, MagazineNewTP, MagazineNewFP})
        Magazine->SetStaticMesh(GetWeaponMesh(ArtName + "_Mag"));

    // Reads the mesh that was set just above, so it must come after it. If true, the magazine
    // hangs on the weapon itself rather than on a bone of the figure, and no second one is shown
    // during a reload.
    bMagazineOnWeapon =
        ArtName == "DoubleBarrel" && WeaponTP->GetStaticMesh() && WeaponTP->GetStaticMesh()->FindSocket("Magazine");
    const FName Socket = bMagazineOnWeapon ? "Magazine" : "weapon_mag";
    MagazineTP->AttachTo(bMagazineOnWeapon ? static_cast<USceneComponent*>(WeaponTP) : GetMesh(), Socket);
    MagazineFP->AttachTo(bMagazineOnWeapon ? static_cast<USceneComponent*>(WeaponFP) : Arms, Socket);

    const FMeshSocket* Grip = WeaponTP->GetStaticMesh() ? WeaponTP->GetStaticMesh()->FindSocket("LeftHand") : nullptr;
    LeftHandOffset = Grip ? Grip->Relative.Location : FVector();
}

void AVornCharacter::HandOverLeftHandGrip() const
{
    for (const USkeletalMeshComponent* Mesh : {GetMesh(), Arms})
        if (UVornAnimInstance* Animation = Cast<UVornAnimInstance>(Mesh->GetAnimInstance()))
            Animation->SetLeftHandGripOffset(LeftHandOffset);
}

void AVornCharacter::UpdateMagazines(bool bWeaponShown, bool bFirstPersonShown)
{
    // The drop is rearmed once no reload runs. During one, a missing start time is set to now, so
    // the progress below has a beginning; CutAbandonedReloadSound clears it again.
    if (!bReloading)
        bMagazineDropped = false;
    else if (ReloadSoundStartTime < 0)
        ReloadSoundStartTime = GetNow();

    const bool bShown = bWeaponShown && MagazineTP->GetStaticMesh();
    // The reload time is kept at 0.1 s or more so that the division holds. Outside a reload the
    // result means nothing, hence the test of bReloading beside it.
    const double Progress = (GetNow() - ReloadSoundStartTime) / FMath::Max(GetActiveWeaponStats().ReloadTime, 0.1f);
    if (bShown && bReloading && !bMagazineDropped && Progress >= MagazineDropProgress &&
        GetWeaponId(Slot) != VornWeaponIds::Panzerschreck)
        DropMagazine();

    // The old magazine is shown until it falls, the new one for the whole reload, so both can be
    // seen at first.
    const bool bOldShown = bShown && !bMagazineDropped;
    const bool bNewShown = bShown && bReloading && !bMagazineOnWeapon;
    PlaceMagazine(*MagazineTP, *GetMesh(), "weapon_mag", bOldShown);
    PlaceMagazine(*MagazineNewTP, *GetMesh(), "weapon_mag_new", bNewShown);
    PlaceMagazine(*MagazineFP, *Arms, "weapon_mag", bOldShown && bFirstPersonShown);
    PlaceMagazine(*MagazineNewFP, *Arms, "weapon_mag_new", bNewShown && bFirstPersonShown);
}

void AVornCharacter::DropMagazine()
{
    // Set at once, so one reload drops a single magazine.
    bMagazineDropped = true;
    // It falls from the copy that is on view, or it would appear beside the one the player was
    // looking at. UpdateMagazines has made sure that there is a mesh.
    const UStaticMeshComponent& Magazine = IsViewedInFirstPerson() ? *MagazineFP : *MagazineTP;
    APhysicsProp* Prop = GetWorld()->SpawnActor<APhysicsProp>(Magazine.GetComponentTransform());
    Prop->Launch(*Magazine.GetStaticMesh(), GetVelocity() + MagazineDropVelocity);
    Prop->SetLifeSpan(DroppedMagazineSeconds);
}

// A clip hides a magazine by shrinking its bone. Asking for a bone poses the whole figure: one out of sight is spared.
void AVornCharacter::PlaceMagazine(UStaticMeshComponent& Magazine, const USkeletalMeshComponent& Holder,
                                   const FName& Socket, bool bShown) const
{
    // The magazine's bone is measured against the hand's, so the scale of the whole figure cancels
    // out: with the hand at 1, a magazine at 0.5 or less counts as hidden. One that hangs on the
    // weapon has no such bone and skips the test.
    Magazine.SetVisibility(bShown && (bMagazineOnWeapon || !Holder.WasRecentlyRendered() ||
                                      Holder.GetSocketTransform(Socket).Scale.X >
                                          Holder.GetSocketTransform("socket_weapon_r").Scale.X / 2));
}
