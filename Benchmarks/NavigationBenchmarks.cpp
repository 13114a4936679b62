/*
 * Times the two costs of bot navigation in the town: building the nav mesh and finding a path on
 * it. Both use a dedicated server's world with the town spawned before the timing starts, so only
 * the navigation itself is counted.
 */
#include "Engine/Framework/NavigationSystem.h"
#include "TownWorld.h"

#include <benchmark/benchmark.h>

namespace
{
// From the world's collision, on all cores. Target: 1 s.
void BuildTownNavMesh(benchmark::State& State)
{
    UWorld World(NM_DedicatedServer);
    const UProceduralMeshComponent& Town = SpawnTown(World);
    UNavigationSystem& Navigation = World.GetSubsystem<UNavigationSystem>();
    for ([[maybe_unused]] auto Round : State)
    {
        Navigation.UpdateComponent(&Town);
        // Asking for a point on the mesh is part of the round, so the round ends with a mesh that
        // answers.
        benchmark::DoNotOptimize(Navigation.ProjectPoint(GetTown().Crossings[0], FVector(100)));
    }
}
BENCHMARK(BuildTownNavMesh)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Between any two crossings; a chasing bot asks five times a second.
void FindPathInTown(benchmark::State& State)
{
    UWorld World(NM_DedicatedServer);
    SpawnTown(World);
    UNavigationSystem& Navigation = World.GetSubsystem<UNavigationSystem>();
    FRandomStream Random(1);
    const auto PickCrossing = [&] { return GetTown().Crossings[Random.RandRange(0, Num(GetTown().Crossings) - 1)]; };
    // The first path asked for also builds the nav mesh, so it is kept out of the timing.
    Navigation.FindPath(PickCrossing(), PickCrossing());

    double Complete = 0;
    for ([[maybe_unused]] auto Round : State)
    {
        // Drawn in a statement of its own, so the start always comes before the goal in the random
        // sequence.
        const FVector Start = PickCrossing();
        const std::optional<FNavPath> Path = Navigation.FindPath(Start, PickCrossing());
        // Adds 1 for a path that reaches its goal and 0 for none or a partial one: 0.98 means 98
        // of 100 arrived.
        Complete += Path && !Path->bPartial;
    }
    State.counters["complete"] = benchmark::Counter(Complete, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FindPathInTown)->Unit(benchmark::kMicrosecond)->Iterations(2000);
} // namespace
