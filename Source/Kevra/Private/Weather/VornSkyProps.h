#pragma once

#include "Engine/Core/Vector.h"

#include <string>
#include <vector>

class AActor;
class UStaticMeshComponent;
struct FVornWeatherMoment;
struct FVornWeatherPreset;

// The stars and the moon, and the columns of smoke on the horizon. Each is made when the weather first needs it.
class FVornSkyProps
{
public:
    // The columns stand around Center, in places that the map's name decides.
    void SetMap(std::string InMapName, const FVector& InCenter, const FBox& InMapBounds);

    void UpdateNightSky(AActor& Owner, const FVornWeatherMoment& Moment, const FVector& Camera,
                        const FVector& TowardsMoon);
    void UpdateSmoke(AActor& Owner, const FVornWeatherPreset& Preset);

private:
    void CreateNightSky(AActor& Owner);
    void CreateSmokeColumns(AActor& Owner);

    std::string MapName;
    FVector Center;
    FBox MapBounds;

    // The owner's components.
    UStaticMeshComponent* NightSky = nullptr;
    std::vector<UStaticMeshComponent*> SmokeColumns;
};
