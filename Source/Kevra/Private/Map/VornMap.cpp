/*
 * Builds the map on each machine and keeps it running. Tick waits until the game state names a
 * map, loads it once, and from then on updates movers and weather and, except on clients, the
 * touch triggers. Data is the switch between these two phases: null means that loading is still to
 * come. LoadMap fills the world mesh first, then everything that is derived from it, and finally
 * spawns the brushes and hands the named ones to the movers.
 */
#include "Map/VornMap.h"

#include "Engine/Core/Crash.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornSceneHooks.h"
#include "Map/VornBrush.h"
#include "Map/VornMapData.h"
#include "Map/VornMapLooks.h"
#include "Weather/VornWeatherComponent.h"

namespace
{
// For brushes and clip that stand beyond the world mesh.
constexpr double NavMarginCm = 3000;
} // namespace

AVornMap::AVornMap()
{
    bCanEverTick = true;
    RootComponent = Mesh = CreateComponent<UVornMapMeshComponent>("Mesh");
    Mesh->SetCollisionProfile(ECollisionProfile::BlockAll);

    const FVornStyle Plain;
    auto* Sun = CreateComponent<UDirectionalLightComponent>("Sun", Mesh);
    Sun->SetRelativeRotation(Plain.SunRotation);
    Sun->Intensity = Plain.SunIntensity;
    CreateComponent<USkyAtmosphereComponent>("Sky", Mesh);
    CreateComponent<USkyLightComponent>("SkyLight", Mesh);
    CreateComponent<UExponentialHeightFogComponent>("Fog", Mesh)->Haze.Density = Plain.FogDensity;
    Weather = CreateComponent<UVornWeatherComponent>("Weather");
}

AVornMap* AVornMap::FindInWorld(const UWorld* World)
{
    return World ? World->FindActor<AVornMap>() : nullptr;
}

float AVornMap::GetWetness() const
{
    return Weather->GetWetness();
}

void AVornMap::BeginPlay()
{
    // Movers move before those who ride them. Characters that come later see to this themselves.
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
        Character->GetCharacterMovement()->AddTickPrerequisite(this);
    VornStyle::ApplyPostProcessAndClouds(VornStyle::Get(), *this);
    if (const auto& StartScreenshotMode = FVornSceneHooks::Get().StartScreenshotMode)
        StartScreenshotMode(*this);
}

void AVornMap::Tick(float DeltaSeconds)
{
    if (!Data)
    {
        // Without a game state, or while it has no map name yet, the rest of the frame is skipped
        // and the next frame tries again.
        const AVornGameState* State = GetWorld()->GetGameState<AVornGameState>();
        if (!State || State->MapName.empty())
            return;
        LoadMap(State->MapName);
    }

    // Triggers come last, so a mover that one of them starts is first seen by UpdateMovers in the
    // next frame.
    UpdateMovers(DeltaSeconds);
    Weather->UpdateWeather(DeltaSeconds);
    if (IsServer())
        TickTouchTriggers();
}

void AVornMap::LoadMap(const std::string& MapName)
{
    Crash::SetContextValue("KevraMap", MapName);
    // This is set even for a map that this machine does not have, as an empty map, so Tick does
    // not try to load again every frame.
    Data = &VornMapData::GetMapData(MapName);
    // The nav limit, the hidden sections and the weather below all read from this mesh, so it has
    // to be loaded before them.
    Mesh->LoadObjMesh(*Data, "world");
    // A sky box is solid and may be kilometres wide: a nav mesh of all of it would take many seconds.
    GetWorld()->GetSubsystem<UNavigationSystem>().SetLimit(Mesh->GetBoundsWithoutSky().ExpandBy(NavMarginCm));

    const FVornMapLooks Looks = FVornMapLooks::Load(*GetWorld(), *Data);
    for (int32 Section = 0; Section < Mesh->GetNumSections(); ++Section)
        if (Looks.HidesSection(Mesh->GetSectionNames()[Section]))
            Mesh->SetMeshSectionVisible(Section, false);

    LoadSurfacesAndAmbience();
    LoadMapWeather();
    FVornMapLooks::LoadDressing(*GetWorld(), *Data);
    BuildMovers(SpawnBrushes(Looks));
    if (const auto& StartTriggerScenes = FVornSceneHooks::Get().StartTriggerScenes; StartTriggerScenes && IsServer())
        StartTriggerScenes(*this);
    Log::Info("Map %s geladen: %d movers, %d triggers", MapName, Num(Movers), Num(Triggers));
}

void AVornMap::LoadMapWeather()
{
    // These bounds include the sky box, unlike those that limit the nav mesh.
    FVornWeatherMap Map{.Name = Data->Name, .Bounds = Mesh->GetBounds(), .WetMaterials = Mesh->GetSectionMaterials()};
    for (const FTransform& Spawn : Data->Spawns)
        Map.Spawns.push_back(Spawn.Location);
    Weather->LoadMapWeather(std::move(Map));
}

// Spawns all brushes that have a mesh, but returns only those with a name. Two doors that are both
// called "gate" share one entry, so that a mover can take them together.
AVornMap::FBrushesByName AVornMap::SpawnBrushes(const FVornMapLooks& Looks)
{
    FBrushesByName Named;
    // Counts in entity order and skips nameless brushes, so machines with the same entities give a
    // brush the same StableName. The first is VornBrush_1.
    int32 NamedCount = 0;
    for (const FVornMapEntity& Entity : Data->Entities)
    {
        if (!Entity.bBrush || Entity.MeshFile.empty() || Str::StartsWith(Entity.ClassName, "trigger_"))
            continue;

        AVornBrush* Brush = GetWorld()->SpawnActor<AVornBrush>(Entity.Origin.value_or(FVector()));
        Brush->BaseLocation = Brush->GetActorLocation();
        Brush->Mesh->LoadObjMesh(*Data, Entity.MeshFile);
        // A hidden brush is only invisible: it is still spawned, known to the navigation system
        // and listed under its name.
        Brush->Mesh->SetVisibility(!Looks.HidesBrush(Entity));
        GetWorld()->GetSubsystem<UNavigationSystem>().UpdateComponent(Brush->Mesh);
        if (Entity.TargetName.empty())
            continue;
        // Only a brush with a name can move. Its riders' places travel relative to it, also while it rests.
        Brush->StableName = Printf("VornBrush_%d", ++NamedCount);
        Named[Entity.TargetName].push_back(Brush);
    }
    return Named;
}
