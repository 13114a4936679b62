/*
 * Times how long a dedicated server's world takes to load the town from map files and become
 * usable. The town is written once as a map into a temporary project; each round then builds a new
 * world from it and proves it with one trace and one path.
 */
#include "Engine/Core/Files.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornGameState.h"
#include "Map/VornMap.h"
#include "Map/VornMapRules.h"
#include "TownWorld.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{
// From a server's empty world to its first trace and its first path: files, collision, bot links and nav mesh. Target:
// 2 s.
void LoadTownAsMap(benchmark::State& State)
{
    const std::string RealProject = Paths::ProjectDir();
    // The process number keeps two runs at the same time out of each other's folder.
    const std::string Project = std::filesystem::temp_directory_path() / Printf("kevra-benchmark-%d", getpid());
    Files::SaveText(Project + "/Content/Maps/town/world.obj", GetTown().FormatAsObj());
    Files::SaveText(Project + "/Content/Maps/town/collision.json", "{}");
    Paths::SetProjectDir(Project);

    State.counters["triangles"] = GetTown().GetTriangleCount();
    for ([[maybe_unused]] auto Round : State)
    {
        UWorld World(NM_DedicatedServer);
        World.SpawnActor<AVornGameState>()->MapName = "town";
        World.SpawnActor<AVornMap>();
        World.SpawnActor<AVornMapRules>();
        World.BeginPlay();
        World.Tick(1.0f / 60);

        const FVector From = GetTown().Crossings[0], To = GetTown().Crossings[1];
        // The trace crosses the ground at a street crossing from 1 m above to 1 m below. Without
        // this check a map that failed to load would pass as a very fast one.
        if (!World.LineTraceTestByChannel(From + FVector(0, 0, 100), From - FVector(0, 0, 100), ECC_Pawn) ||
            !World.GetSubsystem<UNavigationSystem>().FindPath(From, To))
            State.SkipWithError("the map did not load");
    }

    // Whatever runs next in this process must find the real project again, and not a deleted
    // folder.
    Paths::SetProjectDir(RealProject);
    std::filesystem::remove_all(Project);
}
BENCHMARK(LoadTownAsMap)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
