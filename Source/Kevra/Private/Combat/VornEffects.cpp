/*
 * Shows and sounds blasts and tracers on the machine that runs it, and loads or tints the meshes
 * of weapons and throwables. A blast picks its sound by radius and then spawns a flash actor;
 * Setup gives that actor its end size and colour, and Tick swells it until its lifespan ends.
 * Where a mesh does not load, the fallback shape puts a tinted basic shape on the component
 * instead.
 */
#include "Combat/VornEffects.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/Core/Printf.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/Scene/WorldDrawing.h"
#include "Engine/World/World.h"
#include "Sound/VornSounds.h"

namespace
{
constexpr float FlashGrowSeconds = 0.35f;
constexpr float FlashLifeSeconds = 0.5f;
constexpr double FlashStartScale = 0.1;
constexpr double FlashBrightness = 3;
constexpr float FlashSizePerRadius = 0.35f;
constexpr float MaxFlashSizeCm = 350;
// The basic shapes measure 100 cm.
constexpr float ScalePerRadiusCm = 0.02f;

constexpr FColor TracerColor{255, 220, 120};
constexpr double TracerSeconds = 0.06;
constexpr double TracerThicknessCm = 1.5;
constexpr float TracerVolume = 0.7f;

// The radius of the flash is all that tells the clients what blew up.
void PlayBlastSound(const UWorld& World, const FVector& Where, float Radius)
{
    // The flash radii in the table of explosives meet these tests: 80 snaps like a trap, 650 and
    // 1016 give the grenade at full volume, and 800 the big explosion. The match on 800 is exact,
    // so a row moved to 801 would change its sound.
    if (Radius < 100)
        VornSound::PlayAtLocation(&World, "Beartrap_Snap", Where);
    else
        VornSound::PlayAtLocation(&World, Radius == 800 ? "Explosion_Big" : "Explosion_Grenade", Where,
                                  Radius < 400 ? 0.5f : 1);
}
} // namespace

AVornBlastFx::AVornBlastFx()
{
    bCanEverTick = true;
    InitialLifeSpan = FlashLifeSeconds;
    RootComponent = Mesh = CreateComponent<UStaticMeshComponent>("Mesh");
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
}

void AVornBlastFx::Setup(float SizeCm, const FLinearColor& Color)
{
    // SizeCm works as a radius: 350 gives 350 * 0.02 = 7, a ball 700 cm across before the factor
    // in Tick.
    MaxScale = SizeCm * ScalePerRadiusCm;
    FVornFallbackShape{"Sphere", FVector(FlashStartScale), Color * FlashBrightness}.ApplyTo(*Mesh);
}

void AVornBlastFx::Tick(float DeltaSeconds)
{
    Age += DeltaSeconds;
    const double Growth = FMath::Min(Age / FlashGrowSeconds, 1.0);
    // The root makes the ball burst out fast and then slow down, while the last factor takes off
    // up to 30 percent. With MaxScale 7 it ends at 7 * 0.7 = 4.9 after 0.35 s and holds that for
    // the remaining 0.15 s.
    SetActorScale3D(FVector(FMath::Lerp(FlashStartScale, MaxScale, std::sqrt(Growth)) * (1 - 0.3 * Growth)));
}

void PlayBlastEffects(UWorld& World, const FVector& Where, float Radius, const FLinearColor& Color)
{
    if (World.GetNetMode() == NM_DedicatedServer)
        return;
    PlayBlastSound(World, Where, Radius);
    // The cap bites above a radius of 1000: a mine's 1016 would give 355.6 cm.
    World.SpawnActor<AVornBlastFx>(Where)->Setup(FMath::Min(Radius * FlashSizePerRadius, MaxFlashSizeCm), Color);
}

void PlayMgTracer(const UWorld& World, const FVector& From, const FVector& To)
{
    DrawWorldLine(World, From, To, TracerColor, TracerSeconds, TracerThicknessCm);
    VornSound::PlayAtLocation(&World, "MG42_Fire", From, TracerVolume);
}

const UStaticMesh* GetThrowableMesh(std::string_view Folder, std::string_view Name)
{
    return LoadAsset<UStaticMesh>(Printf("/Game/Armory/Throwables/%s/%s.%s", Folder, Name, Name));
}

const UStaticMesh* GetWeaponMesh(std::string_view ArtName)
{
    return LoadAsset<UStaticMesh>(Printf("/Game/Art/Weapons/SM_%s.SM_%s", ArtName, ArtName));
}

void ApplyMeshColor(UStaticMeshComponent& Component, const FLinearColor& Color)
{
    if (const FMaterialInstancePtr Material = Component.CreateDynamicMaterialInstance(0))
        Material->SetVectorParameterValue("Color", Color);
}

void FVornFallbackShape::ApplyTo(UStaticMeshComponent& Component) const
{
    Component.SetStaticMesh(LoadAsset<UStaticMesh>(Printf("/Engine/BasicShapes/%s.%s", Shape, Shape)));
    Component.SetRelativeScale3D(Scale);
    ApplyMeshColor(Component, Color);
}
