#pragma once

#include "Engine/Core/Vector.h"

#include <memory>
#include <vector>

class AActor;
class APlayerController;
class UStaticMeshComponent;
class UWorld;
struct FDataTexture;
struct FVornWeatherPreset;

// Drops and splashes around the local player's camera. A grid of heights keeps them out from under roofs.
class FVornRain
{
public:
    void UpdateRain(AActor& Owner, const APlayerController& Viewer, const FVornWeatherPreset& Preset);

private:
    void CreateMeshes(AActor& Owner);
    // Null when the mesh is missing.
    static UStaticMeshComponent* CreateRainMesh(AActor& Owner, const char* Name, const char* Path);
    void MeasureIfStale(const APlayerController& Viewer);

    // The owner's components; those whose mesh is missing are left out.
    std::vector<UStaticMeshComponent*> Meshes;
    bool bCreated = false;

    // How far the rain falls from the height of Center before it lands.
    std::shared_ptr<const FDataTexture> Heights;
    FVector Center;
    double LastMeasureTime = 0;
};
