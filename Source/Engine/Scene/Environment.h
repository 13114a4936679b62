#pragma once

#include "Engine/Core/Math.h"

// The light and air of a world, as plain values. Each is the state of one kind of component.

struct FDirectionalLightSettings
{
    // 8 is the sun on a clear noon.
    double Intensity = 0;
    FLinearColor LightColor = FLinearColor::White;
    // In degrees. A wider source casts softer shadows.
    double LightSourceAngle = 0.5357;
    double VolumetricScatteringIntensity = 1;
    // Whether it lights the sky and shows there as the sun.
    bool bAtmosphereSunLight = true;
};

struct FPointLightSettings
{
    // In candelas.
    double Intensity = 8;
    FLinearColor LightColor = FLinearColor::White;
    double AttenuationRadius = 1000;
    double SourceRadius = 0;
    double VolumetricScatteringIntensity = 1;
};

struct FSkyLightSettings
{
    double Intensity = 1;
    FLinearColor LightColor = FLinearColor::White;
};

// The scales are per kilometre.
struct FSkyAtmosphereSettings
{
    FLinearColor RayleighScattering{0.175287, 0.409607, 1};
    double RayleighScatteringScale = 0.0331;
    double MieScatteringScale = 0.003996;
    double MieAnisotropy = 0.8;
};

struct FFogLayer
{
    // At the layer's own height. 0.02 hides about a quarter of what lies 100 m away.
    double Density = 0;
    // How many times the density halves in 10 m of height.
    double HeightFalloff = 0.2;
    // Above the fog's component.
    double HeightOffset = 0;
};

struct FHeightFogSettings
{
    FFogLayer Haze;
    FFogLayer SecondLayer;
    FLinearColor InscatteringColor{0.45, 0.55, 0.7};
    double StartDistance = 0;
    double MaxOpacity = 1;

    // Makes the fog glow towards the sun and around lamps.
    bool bVolumetricFog = false;
    double VolumetricExtinctionScale = 1;
    // 0 glows evenly; towards 1 the glow gathers around the sun.
    double VolumetricScatteringDistribution = 0.2;
    FLinearColor VolumetricAlbedo = FLinearColor::White;
};
