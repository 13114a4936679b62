/*
 * Builds the benchmark town once per process, on first use, and gives a world a blocking mesh of
 * its triangles, with the index list made anew for each spawn.
 */
#pragma once

#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Engine/World/World.h"
#include "Town.h"

inline const FTown& GetTown()
{
    static const FTown Town = FTown::Generate();
    return Town;
}

// Makes the town solid in a world.
inline UProceduralMeshComponent& SpawnTown(UWorld& World)
{
    UProceduralMeshComponent& Mesh = *World.SpawnActor<AActor>()->CreateComponent<UProceduralMeshComponent>("Town");
    Mesh.SetCollisionProfile(ECollisionProfile::BlockAll);
    Mesh.CreateMeshSection(0, GetTown().Corners, GetTown().MakeIndices(), {}, true);
    return Mesh;
}
