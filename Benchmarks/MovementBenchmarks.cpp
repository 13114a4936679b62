#include "Engine/Core/Random.h"
#include "Support/Engine/TestCharacter.h"
#include "TownWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 Players = 24;
constexpr double RayLengthCm = 20000;

// Target: 0.5 s.
void BuildTownCollision(benchmark::State& State)
{
    State.counters["triangles"] = GetTown().GetTriangleCount();
    for ([[maybe_unused]] auto Round : State)
    {
        UWorld World(NM_DedicatedServer);
        SpawnTown(World);
        benchmark::DoNotOptimize(World.LineTraceTestByChannel({0, 0, 100}, {0, 0, -100}, ECC_Visibility));
    }
}
BENCHMARK(BuildTownCollision)->Unit(benchmark::kMillisecond);

// One server tick in which 24 characters run about and each fires a shot. Target: 0.5 ms.
void RunAndShootInTown(benchmark::State& State)
{
    UWorld World(NM_DedicatedServer);
    World.BeginPlay();
    SpawnTown(World);
    std::vector<ATestCharacter*> Characters;
    for (int32 Index = 0; Index < Players; ++Index)
        Characters.push_back(World.SpawnActor<ATestCharacter>(GetTown().Crossings[Index * 2] + StandingAt(0, 0, 10)));
    World.Tick(1.0f / 60);

    FRandomStream Random(1);
    double WalkedCm = 0;
    for ([[maybe_unused]] auto Round : State)
    {
        for (ATestCharacter* Character : Characters)
        {
            // Towards some crossing, which keeps it in town; a new one every second or so.
            const FVector At = Character->GetActorLocation();
            if (Character->Input.IsZero() || Random.RandRange(0, 59) == 0)
                Character->Input =
                    (GetTown().Crossings[Random.RandRange(0, Num(GetTown().Crossings) - 1)] - At).GetSafeNormal2D();

            FHitResult Hit;
            const FVector Aim = FRotator(Random.FRandRange(-3, 3), Random.FRandRange(0, 360), 0).Vector();
            World.LineTraceSingleByChannel(Hit, At, At + Aim * RayLengthCm, ECC_Visibility, Character);
            benchmark::DoNotOptimize(Hit);
        }
        World.Tick(1.0f / 60);
        for (const ATestCharacter* Character : Characters)
            WalkedCm +=
                Character->GetCharacterMovement()->IsMovingOnGround() ? Character->GetVelocity().Size2D() / 60 : 0;
    }
    // That they do walk: the mean speed on the ground, over all of them.
    State.counters["walking cm/s"] = WalkedCm / Players / (State.iterations() / 60.0);
}
BENCHMARK(RunAndShootInTown)->Unit(benchmark::kMillisecond)->Iterations(3600);
} // namespace
