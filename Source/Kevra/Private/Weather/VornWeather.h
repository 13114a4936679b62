#pragma once

#include "Engine/Core/Color.h"

#include <optional>
#include <string>

class FJson;

// One condition of weather and light. The defaults are those of a preset asset that leaves a value out.
struct FVornWeatherPreset
{
    // In lower case.
    std::string Name;
    // Only a preset from an asset drives the atmosphere, clouds, shape of the fog, night sky, smoke and fine grading.
    bool bFromAsset = false;

    // The relative chance in the random pick, between these hours. The window may cross midnight.
    float Weight = 0.2f;
    float MinHour = 0;
    float MaxHour = 24;

    float SunMul = 1;
    // In degrees.
    float SunSoftness = 1.5f;
    FLinearColor SunTint = FLinearColor::White;
    float SunVolumetric = 1;
    float SkyMul = 1;
    float MoonLight = 1;
    // The share of the sky light that remains in full night.
    float NightSkyLight = 0.18f;

    float RayleighScale = 0.0331f;
    FLinearColor RayleighColor{0.175287, 0.409607, 1};
    float MieScale = 0.004f;
    float MieAnisotropy = 0.8f;

    float CloudCoverage = 0.5f;
    float CloudDensity = 1;
    FLinearColor CloudAlbedo = FLinearColor::White;
    float CloudStorm = 0;
    float CloudWind = 1;

    float Fog = 0.02f;
    // In centimetres.
    float FogStart = 500;
    float FogFalloff = 0.2f;
    float FogMaxOpacity = 1;
    FLinearColor FogTint{0.66, 0.69, 0.71};
    float VolFogExtinction = 0.6f;
    float VolFogScattering = 0.2f;
    FLinearColor VolFogAlbedo{0.9, 0.9, 0.9};
    float GroundFog = 0;
    // In centimetres above the map's lowest spawn point.
    float GroundFogHeight = 0;
    float GroundFogFalloff = 6;

    float Rain = 0;
    float Wet = 0;
    // The chance of a strike in each half second.
    float Lightning = 0;

    float Stars = 0;
    float MoonGlow = 0;
    float Smoke = 0;
    FLinearColor SmokeTint{0.22, 0.2, 0.18};

    float Saturation = 0.8f;
    float Contrast = 1.1f;
    float ExposureBias = 0;
    float ExposureMin = 0.3f;
    float ExposureMax = 2;
    float NightExposureBias = -2;
    float NightExposureScale = 0.08f;
    FLinearColor Gain = FLinearColor::White;
    FLinearColor ShadowTint = FLinearColor::White;
    float Bloom = 0.5f;
    float Vignette = 0.5f;
    float Grain = 0.2f;
};

// The process-wide table of presets, built on first use. Every machine with the same content builds the same table,
// so the weather travels as an index. An index beyond the table means its last row.
namespace VornWeather
{
constexpr uint8 OvercastIndex = 1;
constexpr uint8 StormIndex = 4;

// The five built-in presets, then the assets in <AssetRoot>/Presets. Maps keep theirs in <AssetRoot>/<map>.
void BuildPresetTable(std::string_view AssetRoot = "/Game/Atmosphere");
// Builds the table from /Game/Atmosphere unless it is built. Every lookup asks first.
void EnsurePresetTable();
// Puts the map's own variants in force, and forgets those of the map before.
void LoadMapPresets(std::string_view MapName);

int32 GetPresetCount();
const FVornWeatherPreset& GetPreset(uint8 Index);
const std::string& GetPresetName(uint8 Index);
// With the capitals of the asset's name: "Overcast".
const std::string& GetPresetDisplayName(uint8 Index);
// The values in force for the loaded map, under the row's own name.
void SetActivePreset(uint8 Index, const FVornWeatherPreset& Preset);
std::optional<uint8> FindPreset(std::string_view Name);
// "clear, overcast, ..."
std::string ListPresetNames();
bool IsDryPreset(uint8 Index);

// A weighted pick other than Current among the presets allowed at that hour; a negative hour allows all. Overcast when
// a few draws find none.
uint8 PickRandomPreset(uint8 Current, float Hour);
FVornWeatherPreset BlendPresets(uint8 From, uint8 To, float Alpha);
// Keeps only the base's name.
FVornWeatherPreset PresetFromAsset(const FJson& Asset, const FVornWeatherPreset& Base);
} // namespace VornWeather
