#pragma once

#include "Engine/World/ActorComponent.h"
#include "Weather/VornArtStyle.h"
#include "Weather/VornRain.h"
#include "Weather/VornSkyProps.h"
#include "Weather/VornWeatherMoment.h"
#include "Weather/VornWeatherSounds.h"

class UDirectionalLightComponent;
class UExponentialHeightFogComponent;
class UPostProcessComponent;
class USkyAtmosphereComponent;
class USkyLightComponent;
class UVolumetricCloudComponent;

// What the weather needs to know of a map.
struct FVornWeatherMap
{
    std::string Name;
    std::vector<FVector> Spawns;
    // Of the world mesh.
    FBox Bounds;
    std::vector<FVornSectionMaterial> WetMaterials;
};

// Turns the replicated weather and time of day into light, sky, fog, rain and sound. It drives the lights, atmosphere,
// fog, clouds and post-process that its owner has, and skips those that it has not.
class UVornWeatherComponent : public UActorComponent
{
public:
    // On every machine. Puts the map's own presets in force and starts the ambient loops.
    void LoadMapWeather(FVornWeatherMap Map);
    // Once a frame after that. Does nothing on a dedicated server.
    void UpdateWeather(float DeltaSeconds);

    // As last applied to the world: from 0, dry, to 1.
    float GetWetness() const { return Wetness.value_or(0); }

    // The process's style, unless the owner shows another.
    const FVornStyle* Style = &VornStyle::Get();

private:
    void UpdateWetness(float Wet);
    void UpdateProps(const FVornWeatherMoment& Moment);
    // The night sky and the smoke on the horizon.
    void UpdateSky(const FVornWeatherMoment& Moment, const FVector& Camera, const FVector& TowardsLight);

    // VornWeatherLighting.cpp
    void UpdateLighting(const FVornWeatherMoment& Moment);
    void UpdateSun(UDirectionalLightComponent& Sun, const FVornWeatherMoment& Moment) const;
    void UpdateSkyLight(USkyLightComponent& SkyLight, const FVornWeatherMoment& Moment) const;
    void UpdateFog(UExponentialHeightFogComponent& Fog, const FVornWeatherMoment& Moment) const;
    void UpdateClouds(UVolumetricCloudComponent& Clouds, const FVornWeatherPreset& Preset);
    void UpdateGrading(UPostProcessComponent& PostProcess, const FVornWeatherMoment& Moment) const;

    FVornLightning Lightning;
    FVornWeatherSounds Sounds;
    FVornRain Rain;
    FVornSkyProps SkyProps;

    std::vector<FVornSectionMaterial> WetMaterials;
    std::optional<float> Wetness;
    // The wind of the cloud material itself, which a preset scales.
    std::optional<FLinearColor> CloudWindBase;
    double SpawnFloorZ = 0;
};
