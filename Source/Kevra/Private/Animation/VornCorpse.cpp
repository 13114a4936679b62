/*
 * Leaves a body behind when a character dies, on every machine but a dedicated server. SpawnCorpse
 * looks for the dying character near the given place and copies its state into an FVornDyingBody.
 * Spawn then creates an actor with the same mesh, hands its animation the last pose and a death
 * clip, and sets a timer that turns it into a ragdoll. Once the corpse exists, the weapon is
 * dropped as a prop of its own. Corpse and weapon get the same life span.
 */
#include "Animation/VornCorpse.h"

#include "Animation/VornAnimClips.h"
#include "Animation/VornAnimSettings.h"
#include "Animation/VornCorpseAnimInstance.h"
#include "Armory/VornSkins.h"
#include "Engine/Animation/PhysicsProp.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"

namespace
{
constexpr const char* HunterMeshPath = "/Game/Art/Hunter/SK_Hunter.SK_Hunter";
constexpr const char* ZombieMeshPath = "/Game/Art/Zombie/SK_Zombie.SK_Zombie";
constexpr const char* FallbackPhysicsPath = "/Game/Art/Hunter/SK_Hunter_PhysicsAsset.SK_Hunter_PhysicsAsset";

constexpr double DyingCharacterRangeCm = 120;
// Whoever dies running faster than this falls forwards.
constexpr double FallForwardSpeed = 250;
constexpr double ProneRagdollDelaySeconds = 0.05;
constexpr double CrouchedRagdollDelayScale = 0.6;

constexpr double WeaponKeepVelocity = 0.6;
constexpr FVector WeaponToss(0, 0, 60);
constexpr double WeaponSpinRadiansPerSecond = FMath::DegreesToRadians(120);

float GetLifeSpan()
{
    // However low the setting, zero included, a corpse stays for at least one second.
    return FMath::Max(UVornAnimSettings::Get().CorpseSeconds, 1);
}

// The search starts with the range as the distance to beat, so anyone 120 cm away or further is
// ignored and the result can be null.
AVornCharacter* FindNearestCharacter(const UWorld& World, const FVector& Point)
{
    AVornCharacter* Nearest = nullptr;
    double NearestCm = DyingCharacterRangeCm;
    for (AVornCharacter* Character : World.GetActors<AVornCharacter>())
        if (const double Cm = FVector::Dist(Character->GetMesh()->GetComponentLocation(), Point); Cm < NearestCm)
        {
            Nearest = Character;
            NearestCm = Cm;
        }
    return Nearest;
}

bool IsShown(const UStaticMeshComponent* Component)
{
    return Component->GetVisibleFlag() && Component->GetStaticMesh();
}

void DropWeapon(const AVornCharacter& Character)
{
    if (!IsShown(Character.WeaponTP))
        return;
    auto* Prop = Character.GetWorld()->SpawnActor<APhysicsProp>(Character.WeaponTP->GetComponentTransform());
    Prop->SetLifeSpan(GetLifeSpan());
    // The weapon keeps part of the character's speed and gets a small upward toss: at 400 cm/s it
    // leaves with 240 along the run and 60 upwards, spinning about a random axis.
    Prop->Launch(*Character.WeaponTP->GetStaticMesh(), Character.GetVelocity() * WeaponKeepVelocity + WeaponToss,
                 FMath::VRand() * WeaponSpinRadiansPerSecond);
    if (!IsShown(Character.MagazineTP))
        return;
    // The magazine hangs from the prop and has no collision of its own, so it simply follows the
    // weapon. Its world transform is set after attaching, which puts it where the character's
    // magazine was.
    auto* Magazine = Prop->CreateComponent<UStaticMeshComponent>("MagazineDrop", Prop->GetRootComponent());
    Magazine->SetCollisionEnabled(false);
    Magazine->SetStaticMesh(Character.MagazineTP->GetStaticMesh());
    Magazine->SetWorldTransform(Character.MagazineTP->GetComponentTransform());
}

void StartCorpseRagdoll(USkeletalMeshComponent& Mesh, const FVector& Launch)
{
    const UVornAnimSettings& Settings = UVornAnimSettings::Get();
    Mesh.StartRagdoll(
        {.Velocity = Launch,
         .MaxDepenetrationSpeed = Settings.RagdollMaxDepenetration,
         .GetJointLimits = [&](const FName& Bone) { return VornCorpse::GetJointLimits(Bone, Settings); }});
}

void ScheduleRagdoll(USkeletalMeshComponent& Mesh, const FVornDyingBody& Body, const UVornAnimSettings& Settings)
{
    // A mesh without a physics asset of its own borrows the hunter's, whichever team it belongs
    // to.
    if (!Mesh.GetPhysicsAsset())
        Mesh.SetPhysicsAsset(LoadAsset<UPhysicsAsset>(FallbackPhysicsPath));
    const double UprightDelay = Settings.RagdollDelay * (Body.bCrouched ? CrouchedRagdollDelayScale : 1);
    // The launch is worked out now, from the velocity at death, and copied into the timer's
    // callback, because Body is only a reference and may be gone when the timer fires.
    const FVector Launch = VornRagdollLaunchVelocity(Body.Velocity, FMath::VRand(), Settings);
    // Someone prone gets no death clip and goes limp almost at once. With the default delay of 0.3
    // seconds a crouched body waits 0.18, and prone wins over crouched.
    Mesh.GetWorld()->GetTimerManager().SetTimer(&Mesh, Body.bProne ? ProneRagdollDelaySeconds : UprightDelay,
                                                [&Mesh, Launch] { StartCorpseRagdoll(Mesh, Launch); });
}
} // namespace

void AVornGameMode::SpawnCorpse(UWorld& World, bool bZombie, const FVector& Location, const FRotator& Rotation)
{
    if (World.GetNetMode() == NM_DedicatedServer)
        return;
    const AVornCharacter* Dying = FindNearestCharacter(World, Location);
    // Halfway down already counts as prone. If nobody is found, the empty body makes Spawn load
    // the team's standard mesh, and no weapon is dropped.
    const FVornDyingBody Body = Dying ? FVornDyingBody{Dying->GetMesh(), Dying->GetVelocity(), Dying->bIsCrouched,
                                                       Dying->ProneAlpha >= 0.5f, Dying->bArmed}
                                      : FVornDyingBody();
    if (VornCorpse::Spawn(World, bZombie, {Rotation, Location}, Body) && Dying)
        DropWeapon(*Dying);
}

ASkeletalMeshActor* VornCorpse::Spawn(UWorld& World, bool bZombie, const FTransform& Place, const FVornDyingBody& Body)
{
    const USkeletalMesh* Asset = Body.Mesh ? Body.Mesh->GetSkeletalMeshAsset() : nullptr;
    if (!Asset)
        Asset = LoadAsset<USkeletalMesh>(bZombie ? ZombieMeshPath : HunterMeshPath);
    // Checked before anything is spawned, so a failed load leaves no empty actor in the world.
    if (!Asset)
        return nullptr;

    auto* Corpse = World.SpawnActor<ASkeletalMeshActor>(Place);
    Corpse->SetLifeSpan(GetLifeSpan());
    USkeletalMeshComponent& Mesh = *Corpse->GetSkeletalMeshComponent();
    Mesh.SetSkeletalMesh(Asset);
    VornApplySkinMaterials(Mesh, bZombie);

    const UVornAnimSettings& Settings = UVornAnimSettings::Get();
    auto* Anim = Mesh.SetAnimInstanceClass<UVornCorpseAnimInstance>();
    Anim->BlendSeconds = Settings.DeathBlendSeconds;
    if (Body.Mesh)
        Anim->Snapshot = Body.Mesh->SnapshotPose();
    // The death clips all start on their feet.
    if (!Body.bProne)
        Anim->Death = PickDeathClip(VornAnim::UsesZombieAnims(bZombie, Body.bArmed, Settings),
                                    Place.Rotation.UnrotateVector(Body.Velocity));
    // Last, since it may give the mesh a physics asset, and the mesh must be set by then.
    if (Settings.bRagdoll)
        ScheduleRagdoll(Mesh, Body, Settings);
    return Corpse;
}

// LocalVelocity is in the corpse's own axes, where Y counts as forwards. The result is null when
// not even the plain "Death" clip loads.
const UAnimSequence* VornCorpse::PickDeathClip(bool bZombieAnims, const FVector& LocalVelocity)
{
    const auto LoadDeathClip = [&](const char* Name) {
        return VornAnim::LoadBodyClip(Printf("A_%s_%s", VornAnim::GetClipPrefix(bZombieAnims), Name));
    };
    if (LocalVelocity.Y > FallForwardSpeed && LoadDeathClip("Death_F"))
        return LoadDeathClip("Death_F");

    std::vector<const UAnimSequence*> Candidates;
    // Clips that do not load are left out, so a partial set works: with just Death_B and Death_1
    // present, each has an even chance. RandRange includes both ends, hence the -1.
    for (const char* Name : {"Death_F", "Death_B", "Death_L", "Death_R", "Death_1", "Death_2", "Death_3"})
        if (const UAnimSequence* Clip = LoadDeathClip(Name))
            Candidates.push_back(Clip);
    return Candidates.empty() ? LoadDeathClip("Death") : Candidates[FMath::RandRange(0, Num(Candidates) - 1)];
}

FJointLimits VornCorpse::GetJointLimits(const FName& Bone, const UVornAnimSettings& Settings)
{
    const FJointLimits Spine{Settings.LimitSpine, 0.6f * Settings.LimitSpine};
    const FJointLimits Neck{Settings.LimitNeck, 0.7f * Settings.LimitNeck};
    const FJointLimits Ankle{Settings.LimitAnkle, 8};
    // No prefix here is the start of another, so their order does not matter. A prefix covers
    // numbered bones and both sides at once, and a bone that matches none gets the limits at the
    // end.
    const std::pair<const char*, FJointLimits> ByPrefix[] = {
        {"spine", Spine},
        {"pelvis", Spine},
        {"neck", Neck},
        {"head", Neck},
        {"clavicle", {12, 5}},
        {"upperarm", {Settings.LimitShoulder, 30}},
        {"lowerarm", {Settings.LimitElbow, 25}},
        {"hand", {35, 20}},
        {"thigh", {Settings.LimitHip, 15}},
        {"calf", {Settings.LimitKnee, 5}},
        {"foot", Ankle},
        {"ball", Ankle},
    };
    for (const auto& [Prefix, Limits] : ByPrefix)
        if (Str::StartsWith(Bone.ToString(), Prefix))
            return Limits;
    return {30, 20};
}

FVector VornRagdollLaunchVelocity(const FVector& Velocity, const FVector& Direction, const UVornAnimSettings& Settings)
{
    // A velocity with NaN or infinity in it is dropped whole, so that it cannot reach the physics.
    FVector Kept = Velocity.IsFinite() ? Velocity * Settings.RagdollKeepVelocity : FVector::ZeroVector;
    Kept.Z = FMath::Min(Kept.Z, Settings.RagdollMaxUpSpeed);
    // The push is flattened to the ground plane, and the total is limited last. With the defaults,
    // (500, 0, 300) is kept as (350, 0, 150) after the upward cap; a push along X makes it (470,
    // 0, 150), about 493 long, which is then shortened to 400.
    return (Kept + Direction.GetSafeNormal2D() * Settings.RagdollPush).GetClampedToMaxSize(Settings.RagdollMaxSpeed);
}
