/*
 * Spawns a map's hand-made scenery and decides which parts of the world it hides in exchange. Load
 * asks visual.json whether there is an art level, spawns it, and returns the two name sets that
 * HidesSection and HidesBrush answer from. LoadDressing is a separate step that adds solid props
 * and hides nothing. Both go through FLevel, which checks for the .glb among the map's files but
 * loads it by its asset path.
 */
#include "Map/VornMapLooks.h"

#include "Engine/Assets/Mesh.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Engine/Scene/StaticMeshComponent.h"
#include "Engine/World/World.h"
#include "Map/VornMapData.h"
#include "Map/VornMapValues.h"

namespace
{
// As a list entry this hides every section, but of the brushes just those without a name.
constexpr const char* Everything = "*";

FConsoleVariable CVarShowBsp("vorn.ShowBSP", 0,
                             "1 = world.obj- en brushsecties tonen die visual.json verbergt (uitlijnen met het art "
                             "level; werkt bij de volgende maplaad)");

// A class of its own: the killcam hides plain mesh actors.
class AVornScenery : public AActor
{
public:
    AVornScenery()
    {
        // Mesh is already there: its initializer at the bottom of the class runs before this body.
        RootComponent = Mesh;
        Mesh->SetCollisionEnabled(false);
    }

    // One component for each material, since the material decides how a hit sounds.
    void MakeSolid(const UStaticMesh& Asset)
    {
        // Unrolls each slot's indices into loose corners: FirstIndex 6 with IndexCount 3 takes
        // Indices[6] to [8], one triangle. The mesh must be set first, because GetMaterial below
        // is asked for its slots.
        for (int32 Slot = 0; Slot < Num(Asset.Slots); ++Slot)
        {
            std::vector<FVector3f> Corners;
            for (const uint32 Index :
                 std::span(Asset.Indices).subspan(Asset.Slots[Slot].FirstIndex, Asset.Slots[Slot].IndexCount))
                Corners.push_back(Asset.Vertices[Index].Position);

            auto* Solid = CreateComponent<UProceduralMeshComponent>("Solid", Mesh);
            Solid->SetCollisionProfile(ECollisionProfile::BlockAll);
            Solid->CreateTriangleSection(0, Corners);
            Solid->SetMaterial(0, Mesh->GetMaterial(Slot));
        }
    }

    UStaticMeshComponent* const Mesh = CreateComponent<UStaticMeshComponent>("Mesh");
};

struct FLevel
{
    // For a map "stad" and kind "Art" this gives /Game/Maps/stad/stad_Art, and looks for
    // stad_Art.glb. bExists says that the file is there, not that it loads.
    FLevel(const FVornMapData& Map, std::string_view Kind)
        : Path(Printf("/Game/Maps/%s/%s_%s", Map.Name, Map.Name, Kind)),
          bExists(Map.FindFile(Printf("%s_%s.glb", Map.Name, Kind)))
    {
    }

    bool Spawn(UWorld& World, bool bSolid) const
    {
        // Loaded before the actor is spawned, so a failure leaves no empty actor behind.
        const UStaticMesh* Asset = LoadAsset<UStaticMesh>(Path);
        if (!Asset)
            return false;
        AVornScenery* Scenery = World.SpawnActor<AVornScenery>();
        Scenery->Mesh->SetStaticMesh(Asset);
        if (bSolid)
            Scenery->MakeSolid(*Asset);
        return true;
    }

    const std::string Path;
    const bool bExists;
};

// True only if the scenery stands in the world. A file that is absent and one that fails to load
// both end in the warning.
bool LoadArtLevel(UWorld& World, const FVornMapData& Map)
{
    const FLevel Art(Map, "Art");
    // Not solid: a dedicated server does not have it.
    const bool bLoaded = Art.bExists && Art.Spawn(World, false);
    if (Art.bExists)
        Log::Info("Art level %s: %s", Art.Path, bLoaded ? "loaded" : "failed");
    if (!bLoaded)
        Log::Warning("Art level %s ontbreekt: BSP blijft zichtbaar", Art.Path);
    return bLoaded;
}
} // namespace

void FVornMapLooks::LoadDressing(UWorld& World, const FVornMapData& Map)
{
    // The Spawn call sits in the log's arguments: taking out the log line would take out the
    // props. There is no net mode check, as solid props have to block on a server too.
    if (const FLevel Dressing(Map, "Dressing"); Dressing.bExists)
        Log::Info("Aankleding %s: %s", Dressing.Path, Dressing.Spawn(World, true) ? "geladen" : "mislukt");
}

bool VornMapData::UsesArtLevel(const FVornMapData& Map)
{
    return Map.LoadJson("visual.json")["artLevel"].AsBool().value_or(false);
}

std::vector<std::string> VornMapData::ReadVisualList(const FVornMapData& Map, std::string_view Key)
{
    // A damaged file is reported by UsesArtLevel, which the load asks first: once is enough.
    std::string Damage;
    return ReadTextList(Map.LoadJson("visual.json", &Damage)[Key]);
}

FVornMapLooks FVornMapLooks::Load(UWorld& World, const FVornMapData& Map)
{
    // UsesArtLevel comes first in the condition, so that a dedicated server runs it as well and
    // reports a damaged file.
    const bool bWantsArt = VornMapData::UsesArtLevel(Map) && World.GetNetMode() != NM_DedicatedServer;
    // Hiding is given up when the art level was wanted but did not load, or the world would vanish
    // with nothing in its place. A dedicated server does not count as lacking it and still reads
    // the lists. With the variable or the switch set, the art level has been spawned by now, so
    // both looks show together.
    const bool bLacksArt = bWantsArt && !LoadArtLevel(World, Map);
    if (bLacksArt || CVarShowBsp.GetBool() || CommandLine::HasSwitch<"VornShowBSP">())
        return {};

    const std::vector<std::string> Sections = VornMapData::ReadVisualList(Map, "hideSections");
    const std::vector<std::string> Brushes = VornMapData::ReadVisualList(Map, "hideBrushes");
    return {{Sections.begin(), Sections.end()}, {Brushes.begin(), Brushes.end()}};
}

bool FVornMapLooks::HidesSection(std::string_view Name) const
{
    return HiddenSections.contains(Name) || HiddenSections.contains(Everything);
}

// With "*" in the list a brush named "door" stays visible; listing its MeshFile hides it all the
// same.
bool FVornMapLooks::HidesBrush(const FVornMapEntity& Brush) const
{
    // A brush with a name may move, which the art level cannot show.
    return HiddenBrushes.contains(Brush.MeshFile) || (Brush.TargetName.empty() && HiddenBrushes.contains(Everything));
}
