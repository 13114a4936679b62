#include "Match/VornSpawnPoints.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Map/VornMap.h"
#include "Map/VornMapMeshComponent.h"

namespace
{
constexpr FVector FallbackLocation(0, 0, 300);
constexpr double OccupiedRadiusCm = 2 * AVornCharacter::CapsuleRadiusCm + 10;
constexpr double OccupiedHeightCm = 200;
constexpr double GroundSearchCm = AVornCharacter::StandingHalfHeightCm + 80;
constexpr double TrialLiftsCm[] = {0, 15, 30, 50};

std::string ToCompactString(const FVector& Vector)
{
    std::vector<std::string> Components;
    for (int32 Axis = 0; Axis < 3; ++Axis)
        if (!FMath::IsNearlyZero(Vector[Axis]))
            Components.push_back(Printf("%s=%.2f", std::string(1, "XYZ"[Axis]), Vector[Axis]));
    return Components.empty() ? "V(0)" : Printf("V(%s)", Str::Join(Components, ", "));
}

bool IsOccupied(const std::vector<ACharacter*>& Characters, const FVector& Point)
{
    return std::ranges::any_of(Characters, [&](const ACharacter* Character) {
        const FVector Offset = Character->GetActorLocation() - Point;
        return Offset.Size2D() < OccupiedRadiusCm && FMath::Abs(Offset.Z) < OccupiedHeightCm;
    });
}

// The lowest trial height that is free and has ground below it. OutReason says what was wrong with the last one.
std::optional<FVector> FindFooting(const UWorld& World, const FVector& Point, const char*& OutReason)
{
    const FCollisionShape Capsule =
        FCollisionShape::MakeCapsule(AVornCharacter::CapsuleRadiusCm, AVornCharacter::StandingHalfHeightCm);
    const FCollisionQueryParams Params = FCollisionQueryParams::IgnoringPawns();
    for (const double Lift : TrialLiftsCm)
    {
        const FVector Location = Point + FVector(0, 0, Lift);
        if (World.OverlapBlockingTestByChannel(Location, ECC_Pawn, Capsule, Params))
            OutReason = "in geometrie";
        else if (!World.LineTraceTestByChannel(Location, Point - FVector(0, 0, GroundSearchCm), ECC_Pawn, Params))
            OutReason = "geen grond";
        else
            return Location;
    }
    return std::nullopt;
}

std::optional<FVector> FindGroundBelow(const UWorld& World, const FVector& Top, double BottomZ)
{
    FHitResult Hit;
    const FVector Bottom(Top.X, Top.Y, BottomZ);
    if (!World.LineTraceSingleByChannel(Hit, Top, Bottom, ECC_Pawn, FCollisionQueryParams::IgnoringPawns()))
        return std::nullopt;
    return Hit.Location + FVector(0, 0, AVornCharacter::StandingHalfHeightCm + 2);
}

// A map made without spawn points is entered above the origin, where its maker most likely built. One that has no
// ground there is entered above the middle of its world instead, so that nobody falls out of it again and again.
FTransform FindSpawnWithoutPoints(const UWorld& World)
{
    const AVornMap* Map = AVornMap::FindInWorld(&World);
    if (!Map || !Map->GetData() || Map->GetWorldMesh().GetNumSections() == 0)
        return FTransform(FallbackLocation);

    const FBox Bounds = Map->GetWorldMesh().GetBoundsWithoutSky();
    if (FindGroundBelow(World, FallbackLocation, Bounds.Min.Z - 100))
        return FTransform(FallbackLocation);
    const FVector Top(Bounds.GetCenter().X, Bounds.GetCenter().Y, Bounds.Max.Z + 100);
    return FTransform(FindGroundBelow(World, Top, Bounds.Min.Z - 100).value_or(FallbackLocation));
}
} // namespace

FTransform VornChooseSpawnPoint(const UWorld& World, std::span<const FTransform> Spawns)
{
    if (Spawns.empty())
        return FindSpawnWithoutPoints(World);
    if (CommandLine::HasSwitch<"VornFixedSpawn">())
        return Spawns.front();

    // The host and the first bot come before the map's first tick has built the ground: no fault of the spawn points.
    const AVornMap* Map = AVornMap::FindInWorld(&World);
    const bool bMapPending = Map && !Map->GetData();

    const int32 Start = FMath::RandRange(0, Num(Spawns) - 1);
    // The first to enter a level is placed before the map's first tick has loaded any ground to test.
    if (const AVornMap* Map = AVornMap::FindInWorld(&World); Map && !Map->GetData())
        return Spawns[Start];

    const std::vector<ACharacter*> Characters = World.GetActors<ACharacter>();
    for (const bool bMustBeVacant : {true, false})
    {
        for (int32 Step = 0; Step < Num(Spawns); ++Step)
        {
            const int32 Index = (Start + Step) % Num(Spawns);
            const FTransform& Spawn = Spawns[Index];
            if (bMustBeVacant && IsOccupied(Characters, Spawn.Location))
                continue;
            const char* Reason = "";
            if (const std::optional<FVector> Location = FindFooting(World, Spawn.Location, Reason))
                return {Spawn.Rotation, *Location, Spawn.Scale};
            if (bMustBeVacant && !bMapPending)
                Log::Warning("[spawn] punt %d op %s overgeslagen (%s)", Index, ToCompactString(Spawn.Location), Reason);
        }
    }
    return Spawns[Start];
}
