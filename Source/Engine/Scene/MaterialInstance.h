#pragma once

#include "Engine/Assets/Material.h"

#include <memory>

// A grid of numbers that the game computes and a material reads, unfiltered. Row after row.
struct FDataTexture
{
    int32 Width = 0;
    int32 Height = 0;
    std::vector<float> Values;
};

// A copy of a material whose parameters can be changed. It answers to its parent's name.
//
// The renderer knows these ways of shading, with these parameters:
//   Lit          Color, Roughness, Metallic, Opacity; Emissive as a colour, or as a scalar that multiplies Color;
//                Detail, the strength of a world-space texture, and Pattern, the ESurfacePattern that it shows
//   SmokePuff    Color, Opacity, Seed: a ball of smoke that fills the unit sphere's bounds; of fire with Emissive 1
//   SmokeColumn  Amount, SmokeTint, FireGlow, Seed
//   RainDrops    RainAmount, Wind; the texture RainOcclusion with OccCenter, OccSize and OccOn
//   RainSplash   the same without Wind
//   NightSky     Stars, MoonGlow, MoonDir: painted on the sky, whatever the mesh
//   Clouds       Cloud_GlobalCoverage, Cloud_GlobalDensity, StormClouds, Cloud_AlbedoColor, Layout_WindControls
//   Stylize      Outline, Thick, OutlineColor, Bands, Pixel, Grime, Tint, Saturation: for a post-process
class UMaterialInstanceDynamic : public UMaterial
{
public:
    // Null without a parent.
    static std::shared_ptr<UMaterialInstanceDynamic> Create(const UMaterial* Parent);

    void SetScalarParameterValue(FName Parameter, double Value);
    void SetVectorParameterValue(FName Parameter, const FLinearColor& Value);
    void SetTextureParameterValue(FName Parameter, std::shared_ptr<const FDataTexture> Value);
    std::shared_ptr<const FDataTexture> GetTexture(const FName& Parameter) const;

private:
    std::vector<std::pair<FName, std::shared_ptr<const FDataTexture>>> Textures;
};

using FMaterialInstancePtr = std::shared_ptr<UMaterialInstanceDynamic>;

// What a Lit material's Detail looks like. Surfaces have no texture coordinates: it is laid out in world space.
enum class ESurfacePattern : uint8
{
    Mottle,
    Bricks,
    Blocks,
    Cobbles,
    Planks,
    Tiles,
    Turf,
    Soil,
    Count
};
