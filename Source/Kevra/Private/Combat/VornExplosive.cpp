/*
 * Runs a thrown, fired or placed explosive from launch to its end. Launch sets the kind, whose
 * table row gives the times, damage, flash and mesh, and from then on the server's Tick watches
 * the fuse and, for placed kinds, the trigger. A spent fuse, a mine's victim or a rocket's impact
 * leads to Detonate, while a bear trap snaps, reopens and in the end just goes away. Clients get
 * the kind and the state by replication and build the looks from them; flash and sound reach them
 * through a multicast.
 */
#include "Combat/VornExplosive.h"

#include "Combat/VornEffects.h"
#include "Combat/VornSmoke.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/ProjectileMovementComponent.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornKillcamEvent.h"
#include "Sound/VornSounds.h"

#include <utility>

namespace
{
using enum EVornExplosiveKind;

// A radius of 0 stands for no blast at all: Detonate then skips both the damage and the flash, as
// it does for the potato.
struct FBlast
{
    float Radius = 0;
    int32 CentreDamage = 0;
    int32 EdgeDamage = 0;
    EVornBlastMode Mode = EVornBlastMode::All;
};

struct FKindRow
{
    // Both times count from Launch. ArmSeconds matters for placed kinds alone, and is also the
    // pause before a snapped trap opens again.
    float FuseSeconds;
    float ArmSeconds;
    FBlast Blast;
    // What clients see and hear, kept apart from the reach of the damage: the bear trap flashes at
    // 80 with no blast, and the Bundled row hurts out to 975.36 but flashes at 800.
    float FlashRadius;
    FLinearColor FlashColor;
    const char* WeaponId;
    // Null sends the lookup to the weapon art instead of the throwables, as for the rocket.
    const char* Folder;
    const char* MeshName;
    FVornFallbackShape Fallback;
};

// In seconds, so more than 27 hours: a mine in practice waits for its trigger.
constexpr float NoFuse = 100000;
constexpr FLinearColor Olive(0.2, 0.3, 0.15);

// In the order of EVornExplosiveKind.
// clang-format off
constexpr FKindRow KindRows[] = {
    {3.5f,   0, {650, 250, 30},                                    650,  {1, 0.5, 0.1},   "grenade",       "Frag",     "SM_Grenade_Frag",      {"Sphere", FVector(0.12), Olive}},
    {3.5f,   0, {650, 600, 150, EVornBlastMode::ZombiesOnly},      650,  {1, 0.6, 0.1},   "boomnade",      "Boomnade", "SM_Grenade_Boomnade",  {"Sphere", FVector(0.12), {0.9, 0.5, 0.1}}},
    {3.5f,   0, {975.36f, 1000, 250, EVornBlastMode::ZombiesOnly}, 800,  {1, 0.35, 0.05}, "boomnade",      "Bundled",  "SM_Grenade_Bundled",   {"Sphere", FVector(0.2), Olive}},
    {25,     0, {},                                                0,    {},              "grenade",       "Potato",   "SM_Potato",            {"Sphere", FVector(0.12), {0.6, 0.45, 0.25}}},
    {NoFuse, 1, {1016, 600, 200},                                  1016, {1, 0.5, 0.1},   "mine",          "Mine",     "SM_Mine",              {"Cylinder", {0.35, 0.35, 0.06}, {0.35, 0.3, 0.15}}},
    {45,     2, {},                                                80,   {0.8, 0.1, 0.1}, "beartrap",      "Beartrap", "SM_Beartrap_Frame",    {"Cube", {0.5, 0.5, 0.08}, {0.45, 0.45, 0.5}}},
    {6,      0, {650.24f, 3200, 40},                               650,  {1, 0.45, 0.1},  "panzerschreck", nullptr,    "Panzerschreck_Rocket", {"Cylinder", {0.09, 0.09, 0.6}, {0.25, 0.27, 0.2}}},
    {1,      0, {},                                                0,    {},              "grenade",       "Smoke",    "SM_Grenade_Smoke",     {"Sphere", FVector(0.12), Olive}},
};
// clang-format on

constexpr double MineTriggerCm = 268;
constexpr double TrapTriggerCm = 51;
constexpr double TrapReachUpCm = 140;
constexpr int32 TrapDamage = 1000;
constexpr double JawHeightCm = 2.2;
constexpr double JawClosedRoll = 88;
constexpr double RocketStandOffCm = 10;
// Long enough for the blast to reach the clients before the actor's end does.
constexpr float RemainsSeconds = 0.2f;
// The can stays in sight this long after letting go of its smoke, since Detonate returns before it
// sets bSpent.
constexpr float SmokeCanSeconds = 35;

const FKindRow& GetRow(EVornExplosiveKind Kind)
{
    const int32 Index = static_cast<int32>(Kind);
    // A kind outside the table gets the first row rather than a read past the end.
    return KindRows[IsValidIndex(KindRows, Index) ? Index : 0];
}
} // namespace

AVornExplosive::AVornExplosive()
{
    bCanEverTick = true;
    bReplicates = true;
    bReplicateMovement = true;
    RootComponent = Mesh = CreateComponent<UStaticMeshComponent>("Mesh");
    Mesh->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
    Mesh->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
    Movement = CreateComponent<UProjectileMovementComponent>("Movement");
    Movement->bShouldBounce = true;
    Movement->Bounciness = 0.35f;
    Movement->Friction = 0.4f;
}

void AVornExplosive::DeclareReplication(FReplicationList& Net)
{
    AActor::DeclareReplication(Net);
    Net.Properties(OwnerId, ExpireServerTime, Kind);
    // These callbacks run where the value arrives. The server gets none, so SetSnapped and
    // Detonate do the same work by hand.
    Net.Property(bSnapped, ENetCondition::All, [this] { BuildBeartrapJaws(); });
    Net.Property(bSpent, ENetCondition::All, [this] { OnRep_Spent(); });
}

void AVornExplosive::OnRep_Spent()
{
    SetActorHiddenInGame(bSpent);
}

void AVornExplosive::SerializeMovement(FNetArchive& Ar)
{
    AActor::SerializeMovement(Ar);
    Movement->SerializeFlight(Ar);
}

void AVornExplosive::BeginPlay()
{
    if (HasAuthority())
        return;
    // Kind has no callback of its own, so a client dresses the actor here, once. The server does
    // it in Launch, where the kind is first known.
    ApplyKind();
    PlayArmSound();
}

FName AVornExplosive::GetKindWeaponId(EVornExplosiveKind Kind)
{
    return GetRow(Kind).WeaponId;
}

FVector AVornExplosive::GetVelocity() const
{
    return Movement->Velocity;
}

void AVornExplosive::Launch(EVornExplosiveKind InKind, int32 InOwnerId, const FVector& Velocity)
{
    // Kind comes first, because the times, IsPlaced and ApplyKind below depend on it. A frag
    // launched at 100 s goes off at 103.5 s.
    Kind = InKind;
    OwnerId = InOwnerId;
    ArmTime = GetWorld()->GetTimeSeconds() + GetRow(Kind).ArmSeconds;
    DetonateTime = GetWorld()->GetTimeSeconds() + GetRow(Kind).FuseSeconds;
    if (Kind == Beartrap)
        ExpireServerTime = static_cast<float>(DetonateTime);

    // Comes before the movement starts, so that a rocket flies without gravity and with its stop
    // handler from the first step.
    ApplyKind();
    if (!IsPlaced())
    {
        Movement->Velocity = Velocity;
        Movement->Activate();
    }
    PlayArmSound();
    Log::Info("[killstreak] explosief soort %d geplaatst/gegooid", Kind);
}

// On clients too, which fly it on between two updates.
void AVornExplosive::ApplyKind()
{
    ApplyKindMesh();
    if (Kind == Rocket)
    {
        Movement->ProjectileGravityScale = 0;
        Movement->bShouldBounce = false;
        Movement->bRotationFollowsVelocity = true;
        Movement->OnProjectileStop = [this](const FHitResult& Hit) { OnRocketStop(Hit); };
        // Undoes the constructor's rule for this kind, since a rocket has to stop on bodies and
        // not pass through them.
        Mesh->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
        Mesh->SetMoveIgnoreActor(GetOwner());
    }
}

void AVornExplosive::Tick(float)
{
    if (!HasAuthority() || bExploded)
        return;
    const double Now = GetWorld()->GetTimeSeconds();
    // The fuse is tested before the trigger, so a trap whose 45 s are up leaves without catching
    // anyone.
    if (Now >= DetonateTime)
        return Kind == Beartrap ? Destroy() : Detonate();
    if (!IsPlaced() || Now < ArmTime)
        return;

    // Being armed again opens the jaws. If a victim already stands there, Snap shuts them within
    // the same tick. For a mine this changes nothing.
    SetSnapped(false);
    if (const AVornCharacter* Victim = FindVictim())
        Kind == Mine ? Detonate() : Snap(*Victim);
}

AVornCharacter* AVornExplosive::FindVictim() const
{
    // Takes the first match in the world's order, not the nearest.
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
        if (IsTriggeredBy(*Character) && Character->IsLivingZombie())
            return Character;
    return nullptr;
}

bool AVornExplosive::IsTriggeredBy(const AVornCharacter& Character) const
{
    const FVector Offset = Character.GetActorLocation() - GetActorLocation();
    if (Kind == Mine)
        return Offset.Size() <= MineTriggerCm;
    // A zombie whose whole body is below the trap walks on a floor beneath it, and is not caught through that floor.
    const double HalfHeight = Character.GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
    // With a half height of 90, offsets from just above -90 up to 140 count, within 51 cm
    // sideways. The ground test lets a zombie jump over the trap.
    return Offset.Size2D() <= TrapTriggerCm && Offset.Z > -HalfHeight && Offset.Z <= TrapReachUpCm &&
           Character.GetCharacterMovement()->IsMovingOnGround();
}

void AVornExplosive::Snap(const AVornCharacter& Victim)
{
    AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>();
    if (!GameMode)
        return;
    const FKindRow& Row = GetRow(Kind);
    GameMode->DamagePlayer(Victim.GetPlayerId(), OwnerId, TrapDamage, false, Row.WeaponId);
    MulticastBlast(GetActorLocation(), Row.FlashRadius, Row.FlashColor);
    SetSnapped(true);
    // Until this time Tick returns early, which keeps the jaws shut and spares the next zombie for
    // 2 s. DetonateTime does not move, so catches do not lengthen the trap's life.
    ArmTime = GetWorld()->GetTimeSeconds() + Row.ArmSeconds;
}

void AVornExplosive::SetSnapped(bool bNewSnapped)
{
    // The exchange stores the new value first, because BuildBeartrapJaws reads bSnapped, and the
    // work is skipped when nothing changed.
    if (std::exchange(bSnapped, bNewSnapped) != bNewSnapped)
        BuildBeartrapJaws();
}

void AVornExplosive::OnRocketStop(const FHitResult& Hit)
{
    if (bExploded)
        return;
    // Backs off along the surface normal: a hit on a floor at height 0 bursts at height 10 and not
    // in the floor itself.
    SetActorLocation(Hit.ImpactPoint + Hit.ImpactNormal * RocketStandOffCm);
    Detonate();
}

void AVornExplosive::Detonate()
{
    // Set first, so that Tick and OnRocketStop refuse a second go from here on, also while the
    // actor lingers.
    bExploded = true;
    const FVector Where = GetActorLocation();
    Log::Info("[explosie] soort %d bij %s", Kind, ToString(Where));
    if (Kind == Smoke)
        return ReleaseSmoke();

    if (const FKindRow& Row = GetRow(Kind); Row.Blast.Radius > 0)
    {
        // First, since a blast that ends the round can take this very mine out of the world.
        MulticastBlast(Where, Row.FlashRadius, Row.FlashColor);
        if (AVornGameMode* GameMode = GetWorld()->GetAuthGameMode<AVornGameMode>())
            GameMode->ApplyBlast(OwnerId, Where, Row.Blast.Radius, Row.Blast.CentreDamage, Row.Blast.EdgeDamage,
                                 Row.Blast.Mode, GetKindWeaponId(Kind));
    }
    // Kinds without a blast, such as the potato, come straight here and vanish without flash or
    // sound.
    bSpent = true;
    OnRep_Spent();
    SetLifeSpan(RemainsSeconds);
}

void AVornExplosive::ReleaseSmoke()
{
    // Deferred, so that the seed and the start time are in place when the cloud begins play.
    AVornSmoke* Cloud = GetWorld()->SpawnActorDeferred<AVornSmoke>(FTransform(GetActorLocation()));
    Cloud->Seed = FMath::Rand();
    Cloud->StartServerTime = static_cast<float>(GetWorld()->GetTimeSeconds());
    Cloud->FinishSpawning();
    SetLifeSpan(SmokeCanSeconds);
}

void AVornExplosive::MulticastBlast_Implementation(FVector Where, float Radius, FLinearColor Color)
{
    // The call comes ahead of PlayBlastEffects and outside its test for a dedicated server, so it
    // is made there as well.
    VornKillcam::RecordEvent(*GetWorld(), {.Kind = EVornKillcamEventKind::Explosion,
                                           .Id = OwnerId,
                                           .Origin = Where,
                                           .Radius = Radius,
                                           .Colour = Color.ToSRGB()});
    PlayBlastEffects(*GetWorld(), Where, Radius, Color);
}

void AVornExplosive::ApplyKindMesh()
{
    const FKindRow& Row = GetRow(Kind);
    const UStaticMesh* Asset = Row.Folder ? GetThrowableMesh(Row.Folder, Row.MeshName) : GetWeaponMesh(Row.MeshName);
    if (!Asset)
        return Row.Fallback.ApplyTo(*Mesh);
    Mesh->SetStaticMesh(Asset);
    if (Kind == Beartrap)
        BuildBeartrapJaws();
}

void AVornExplosive::BuildBeartrapJaws()
{
    const UStaticMesh* Asset = GetThrowableMesh("Beartrap", "SM_Beartrap_Jaw");
    for (int32 Index = 0; Asset && Index < 2; ++Index)
    {
        // Made on the first call and reused later, since each snap and each reopening comes
        // through here.
        if (!IsValidIndex(Jaws, Index))
            Jaws.push_back(CreateComponent<UStaticMeshComponent>("Jaw", Mesh));
        Jaws[Index]->SetCollisionEnabled(false);
        Jaws[Index]->SetStaticMesh(Asset);
        // The second jaw is the first turned by 180 degrees, so one mesh serves both and the same
        // roll moves them in opposite ways.
        Jaws[Index]->SetRelativeLocationAndRotation({0, 0, JawHeightCm},
                                                    {0, 180.0 * Index, bSnapped ? JawClosedRoll : 0});
    }
}

void AVornExplosive::PlayArmSound() const
{
    if (Kind != Rocket)
        VornSound::PlayAtLocation(GetWorld(), IsPlaced() ? "Mine_Arm" : "Grenade_Pin", GetActorLocation());
}
