/*
 * Brings a map's invisible rules to life: clip, sections one can walk through, climbing, kill
 * zones and the depth at which one has fallen out. Tick waits for an AVornMap with a loaded world
 * mesh, runs LoadRules once, and from the next tick on hands out climb components and, on the
 * server, checks falls and kill zones. LoadRules goes from collision to bot links to navigation,
 * as each builds on the one before. The climb volumes are shared by the bot links and the
 * characters.
 */
#include "Map/VornMapRules.h"

#include "Engine/Core/Log.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornSceneHooks.h"
#include "Map/VornBotLinks.h"
#include "Map/VornMap.h"
#include "Map/VornMapCollision.h"
#include "Map/VornMapData.h"
#include "Map/VornMapMeshComponent.h"
#include "Movement/VornClimbComponent.h"

namespace
{
constexpr float HighestKillZ = -5000;
constexpr double KillDepthCm = 1000;

// Meant for a trigger of kind Mover, whose MoverIndex is used unchecked. The bounds are those of
// the moment; a triggered mover that has not run yet rests in its end state.
FVornLiftCandidate MakeLiftCandidate(const AVornMap& Map, int32 TriggerIndex)
{
    const FVornMapTrigger& Trigger = Map.GetTriggers()[TriggerIndex];
    const FVornMapMover& Mover = Map.GetMovers()[Trigger.MoverIndex];
    // A script without steps gets a default step, because front() on an empty vector is undefined.
    const FVornMapScriptStep First = Mover.Script.Steps.empty() ? FVornMapScriptStep() : Mover.Script.Steps.front();
    return {.TriggerIndex = TriggerIndex,
            .TriggerBox = Trigger.Box,
            .MoverIndex = Trigger.MoverIndex,
            .MoverBounds = Mover.GetBounds(),
            .bLoop = Mover.IsLoop(),
            .NumSteps = Num(Mover.Script.Steps),
            .Duration = Mover.Script.GetDuration(),
            .FirstMove = First.Move,
            .FirstRotate = First.Rotate,
            .FirstTime = First.Time};
}
} // namespace

AVornMapRules::AVornMapRules()
{
    bCanEverTick = true;
    // Has to exist before the clip components, which are attached to it.
    RootComponent = CreateComponent<USceneComponent>("Root");
    ClipPawns = CreateClipComponent("ClipPawns", false);
    ClipAll = CreateClipComponent("ClipAll", true);
    ClipNoFall = CreateClipComponent("ClipNoFall", true);
}

UProceduralMeshComponent* AVornMapRules::CreateClipComponent(const FName& Name, bool bBlocksShots)
{
    auto* Clip = CreateComponent<UProceduralMeshComponent>(Name, RootComponent);
    // Hidden from view, but it still collides.
    Clip->SetHiddenInGame(true);
    // A type that nothing else has, so that a trace can tell clip from the visible world.
    Clip->SetCollisionObjectType(ECC_Destructible);
    // Everything is ignored first and then a few channels block; the other way round would wipe
    // out the blocks.
    Clip->SetCollisionResponseToAllChannels(ECR_Ignore);
    for (const ECollisionChannel Channel : {ECC_Pawn, ECC_PhysicsBody, ECC_WorldDynamic})
        Clip->SetCollisionResponseToChannel(Channel, ECR_Block);
    // ClipPawns stops bodies but lets a visibility trace through; the other two stop both.
    Clip->SetCollisionResponseToChannel(ECC_Visibility, bBlocksShots ? ECR_Block : ECR_Ignore);
    return Clip;
}

// Gives -5000 without a world, without rules in it, or as long as ComputeKillZ has not run, which
// includes a map without a readable collision.json.
float AVornMapRules::GetKillZ(const UWorld* World)
{
    const AVornMapRules* Rules = World ? World->FindActor<AVornMapRules>() : nullptr;
    return Rules ? Rules->KillZ.value_or(HighestKillZ) : HighestKillZ;
}

void AVornMapRules::Tick(float)
{
    if (!Map)
    {
        AVornMap* Found = AVornMap::FindInWorld(GetWorld());
        // The actor can be there before its mesh. With no sections there is nothing yet to make
        // walk-through or to measure for the kill depth, so the search goes on next tick.
        if (Found && Found->GetWorldMesh().GetNumSections() > 0)
        {
            // Set before LoadRules, which reads it. Being set also keeps the loading from
            // happening twice.
            Map = Found;
            LoadRules();
        }
        return;
    }

    // Repeated each tick, so that a character who appears later gets one too.
    GiveClimbComponents();
    if (IsServer())
    {
        CheckFalls();
        CheckKillzones();
    }
}

void AVornMapRules::LoadRules()
{
    const FVornMapData& Data = *Map->GetData();
    // Comes before collision.json is read, as the return below would otherwise skip it.
    LoadKillzonesAndPickups(Data);

    std::string Damage;
    const FJson File = Data.LoadJson("collision.json", &Damage);
    if (!File.IsObject())
    {
        if (Damage.empty())
            Log::Warning("Map %s: geen collision.json, clip en valschaderegels staan uit", Data.Name);
        else
            Log::Warning("Map %s: collision.json kan niet gelezen worden (%s), clip en valschaderegels staan uit",
                         Data.Name, Damage);
        // Leaves ClimbVolumes and KillZ unset, and skips the bot links, the navigation build and
        // the scenes. GetKillZ and GiveClimbComponents can deal with that.
        return;
    }

    const FVornMapCollision Collision = FVornMapCollision::Read(File);
    // Must run before BuildBotLinks, which dereferences the ClimbVolumes made here. The navigation
    // build below also needs the clip and the walk-through sections to have their final collision.
    LoadCollision(Collision);
    LoadNonSolidSections(Collision);
    if (IsServer())
    {
        BuildBotLinks();
        // The bots' first paths come at a join or a round's start, which must not wait for the mesh.
        if (const auto* Game = GetWorld()->GetAuthGameMode<AVornGameMode>(); Game && Game->BotFillTarget > 0)
            GetWorld()->GetSubsystem<UNavigationSystem>().Build();
    }
    ComputeKillZ();

    const FVornSceneHooks& Scenes = FVornSceneHooks::Get();
    // A hook that is not set is passed over. This one runs on clients too, the placement scenes on
    // the server alone.
    if (Scenes.StartCrowdScene)
        Scenes.StartCrowdScene(*this);
    if (IsServer() && Scenes.StartPlacementScenes)
        Scenes.StartPlacementScenes(*this);
}

void AVornMapRules::LoadCollision(const FVornMapCollision& Collision)
{
    ClipPawns->SetCollisionConvexMeshes(Collision.PawnHulls);
    ClipAll->SetCollisionConvexMeshes(Collision.ShotHulls);
    ClipAll->CreateTriangleSection(0, Collision.Triangles);
    ClipNoFall->SetCollisionConvexMeshes(Collision.NoFallHulls);
    ClipNoFall->CreateTriangleSection(0, Collision.NoFallTriangles);
    NoFallSections = Collision.NoFallSections;
    // Held by a shared pointer because Collision is gone after LoadRules, while the characters'
    // climb components go on using the volumes.
    ClimbVolumes = std::make_shared<FVornClimbVolumes>(Collision.ClimbVolumes);

    // The triangle lists hold corners, three to a triangle: 36 corners are logged as 12.
    Log::Info(
        "Map %s: clip %d (spelers) + %d (ook kogels) + %d (geen valschade), %d clip-driehoeken, %d ladders, %d mantle",
        Map->GetData()->Name, Num(Collision.PawnHulls), Num(Collision.ShotHulls), Num(Collision.NoFallHulls),
        (Num(Collision.Triangles) + Num(Collision.NoFallTriangles)) / 3, Num(ClimbVolumes->Ladders),
        Num(ClimbVolumes->Mantles));
}

void AVornMapRules::LoadNonSolidSections(const FVornMapCollision& Collision)
{
    // Also spares the mesh from having its collision switched off and on for nothing.
    if (Collision.NonSolidSections.empty())
        return;

    UVornMapMeshComponent& Mesh = Map->GetWorldMesh();
    int32 Count = 0;
    // A solid component measures all its sections again for each one that changes.
    Mesh.SetCollisionEnabled(false);
    for (int32 Section = 0; Section < Mesh.GetNumSections(); ++Section)
    {
        // Section indexes and names run in step, so the name at this index belongs to this
        // section. Brushes are not touched, just the world mesh.
        if (Collision.NonSolidSections.contains(Mesh.GetSectionNames()[Section]))
        {
            Mesh.SetMeshSectionCollision(Section, false);
            ++Count;
        }
    }
    Mesh.SetCollisionEnabled(true);
    Log::Info("Map %s: %d doorloopbare secties (heggen, water, decals)", Map->GetData()->Name, Count);
}

// Needs ClimbVolumes to be set.
void AVornMapRules::BuildBotLinks() const
{
    FVornBotLinkSources Sources{Map->GetData()->Name, *ClimbVolumes, &Map->GetWorldMesh()};
    for (int32 Index = 0; Index < Num(Map->GetTriggers()); ++Index)
    {
        const FVornMapTrigger& Trigger = Map->GetTriggers()[Index];
        const bool bUse = Trigger.Cause == EVornTriggerCause::Use;
        // A mover counts as a lift only when it is started by use. A teleporter is taken for touch
        // as well as use, and bUse tells which; hurt volumes and triggers set off by a hit are
        // left out.
        if (Trigger.Kind == EVornTriggerKind::Mover && bUse)
            Sources.Lifts.push_back(MakeLiftCandidate(*Map, Index));
        else if (Trigger.Kind == EVornTriggerKind::Teleport && Trigger.Cause != EVornTriggerCause::Hit)
            Sources.Teleporters.push_back({Trigger.Box, Trigger.Destination, bUse});
    }
    GetWorld()->GetSubsystem<UVornBotLinks>().Build(Sources);
}

void AVornMapRules::ComputeKillZ()
{
    const double LowestZ = Map->GetWorldMesh().GetBoundsWithoutSky().Min.Z;
    // At least 1000 below the lowest point, and not above -5000: a map down to -200 gives -5000,
    // one down to -9000 gives -10000. The sky is left out because it could pull the limit far
    // down.
    KillZ = FMath::Min(LowestZ - KillDepthCm, HighestKillZ);
    Log::Info("Map %s: uit de map gevallen onder Z %.0f", Map->GetData()->Name, *KillZ);
}

void AVornMapRules::GiveClimbComponents() const
{
    // Without a ladder or mantle no character gets the component. ClimbVolumes is null when
    // collision.json was not read.
    if (!ClimbVolumes || (ClimbVolumes->Ladders.empty() && ClimbVolumes->Mantles.empty()))
        return;
    // GetClimb keeps a character from getting a second one. All of them point at the same volumes.
    for (AVornCharacter* Character : GetWorld()->GetActors<AVornCharacter>())
        if (!Character->GetClimb())
            Character->CreateComponent<UVornClimbComponent>("VornClimb")->Volumes = ClimbVolumes;
}
