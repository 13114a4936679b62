#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/MaterialInstance.h"

#include <array>

class AActor;

// What a world surface is made of, as far as its name tells.
enum class EVornSurfaceKind : uint8
{
    Plaster,
    Concrete,
    Stone,
    Floor,
    Brick,
    Wood,
    Roof,
    RoofRed,
    Metal,
    Grass,
    Dirt,
    Water,
    Snow,
    Cloth,
    Dark,
    Sky,
    Red,
    Yellow,
    Blue,
    Green,
    White,
    Count
};

// How a map looks before the weather has its say. The defaults are those of a style that is off.
struct FVornStyle
{
    bool IsOn() const { return !Name.empty(); }

    // In lower case.
    std::string Name;

    // The yaw is also the compass offset of the sun's daily path.
    FRotator SunRotation{-50, 35, 0};
    float SunIntensity = 8;
    FLinearColor SunColor = FLinearColor::White;
    float SunSourceAngle = 0.5357f;
    float SunVolumetric = 1;
    float SkyIntensity = 1;
    FLinearColor SkyColor = FLinearColor::White;
    FLinearColor RayleighScattering{0.175287, 0.409607, 1};
    float RayleighScale = 0.0331f;
    float MieScale = 0.003996f;
    bool bClouds = false;

    float FogDensity = 0.01f;
    float FogFalloff = 0.2f;
    FLinearColor FogColor{0.45, 0.55, 0.7};
    float FogStart = 0;
    float FogMaxOpacity = 1;
    bool bVolumetricFog = false;
    float VolumetricFogExtinction = 1;

    // Unless 0, the brightness that the eye is always adapted to.
    float FixedExposure = 0;
    float ExposureBias = 0;
    float Saturation = 1;
    float Contrast = 1;
    FLinearColor Gain = FLinearColor::White;
    FLinearColor ShadowGain = FLinearColor::White;
    float Vignette = 0.4f;
    float Grain = 0;
    float Bloom = 0.675f;
    float AmbientOcclusion = 0.5f;

    float Outline = 0;
    float OutlineThickness = 1;
    FLinearColor OutlineColor{0.1, 0.08, 0.12};
    float Bands = 0;
    float Pixel = 0;
    float Grime = 0;

    // By surface kind; only a style that is on has one.
    std::array<FLinearColor, static_cast<size_t>(EVornSurfaceKind::Count)> Palette;
    float ColorVariation = 0;
    float Roughness = 0.85f;
    // Surfaces are as rough and as metallic as their kind, instead of all alike.
    bool bRealistic = false;
    float DetailStrength = 0;

    // The preview figures
    float LampIntensity = 0;
    FLinearColor LampColor{1, 0.7, 0.4};
    std::array<FLinearColor, 12> PropColors;
    float EyeGlow = 0;
    bool bBlockyProps = false;
    float HeadScale = 1;
    float BodyScale = 1;
};

// A world section's material, and the roughness that it has when dry.
struct FVornSectionMaterial
{
    FMaterialInstancePtr Material;
    float Roughness = 0;
};

namespace VornStyle
{
// The process's style, from -VornStyle= and its overrides. It is read once.
const FVornStyle& Get();
FVornStyle ParseStyleOptions();
// Off for a name that is not a style's.
FVornStyle BuildPreset(std::string_view Name);

// Sets up the lights, sky and fog that the actor has, and gives it the style's clouds and post-process.
void ApplyPostProcessAndClouds(const FVornStyle& Style, AActor& Map);
// Takes the parameters Color, Roughness, Metallic, Emissive and Detail.
const UMaterial* ColorMaterial(const FVornStyle& Style);

// Ignores case, and is the same on every machine: it varies what should look alike for all players.
uint32 HashName(std::string_view Name);

// Surfaces, by the name of their section without the suffix "__walk"
EVornSurfaceKind GetSurfaceKind(std::string_view Name);
FLinearColor GetMaterialColor(const FVornStyle& Style, std::string_view Name, const FLinearColor& Fallback);
float GetMaterialMetallic(const FVornStyle& Style, std::string_view Name);
float GetMaterialRoughness(const FVornStyle& Style, std::string_view Name);
// An instance of the name's own material asset, else of its kind's, else of the colour material.
FVornSectionMaterial CreateSurfaceMaterial(const FVornStyle& Style, std::string_view Name,
                                           const FLinearColor& FallbackColor);
} // namespace VornStyle
