/*
 * Ties the keys of a JSON weather asset to the members of a preset through tables, which both the
 * reading and the blending walk. A row added to the scalar or colour table is thus read and
 * blended without further code, while the pick fields are only read. Presets made here from assets
 * carry bFromAsset, which decides how much of them the lighting applies.
 */
#include "Weather/VornWeather.h"

#include "Engine/Core/Json.h"
#include "Engine/Core/Scalar.h"

namespace
{
using FPreset = FVornWeatherPreset;

// Pairs a JSON key with a pointer to member, so that one loop can serve all fields of the same
// type.
template <class T>
struct TField
{
    const char* Key;
    T FPreset::*Member;
};

// These describe the pick, not the picture, so they do not blend.
constexpr TField<float> PickFields[] = {
    {"Weight", &FPreset::Weight},
    {"MinHour", &FPreset::MinHour},
    {"MaxHour", &FPreset::MaxHour},
};

constexpr TField<float> ScalarFields[] = {
    {"SunMul", &FPreset::SunMul},
    {"SunSoftness", &FPreset::SunSoftness},
    {"SunVolumetric", &FPreset::SunVolumetric},
    {"SkyMul", &FPreset::SkyMul},
    {"MoonLight", &FPreset::MoonLight},
    {"NightSkyLight", &FPreset::NightSkyLight},
    {"RayleighScale", &FPreset::RayleighScale},
    {"MieScale", &FPreset::MieScale},
    {"MieAnisotropy", &FPreset::MieAnisotropy},
    {"CloudCoverage", &FPreset::CloudCoverage},
    {"CloudDensity", &FPreset::CloudDensity},
    {"CloudStorm", &FPreset::CloudStorm},
    {"CloudWind", &FPreset::CloudWind},
    {"Fog", &FPreset::Fog},
    {"FogStart", &FPreset::FogStart},
    {"FogFalloff", &FPreset::FogFalloff},
    {"FogMaxOpacity", &FPreset::FogMaxOpacity},
    {"VolFogExtinction", &FPreset::VolFogExtinction},
    {"VolFogScattering", &FPreset::VolFogScattering},
    {"GroundFog", &FPreset::GroundFog},
    {"GroundFogHeight", &FPreset::GroundFogHeight},
    {"GroundFogFalloff", &FPreset::GroundFogFalloff},
    {"Rain", &FPreset::Rain},
    {"Wet", &FPreset::Wet},
    {"Lightning", &FPreset::Lightning},
    {"Stars", &FPreset::Stars},
    {"MoonGlow", &FPreset::MoonGlow},
    {"Smoke", &FPreset::Smoke},
    {"Saturation", &FPreset::Saturation},
    {"Contrast", &FPreset::Contrast},
    {"ExposureBias", &FPreset::ExposureBias},
    {"ExposureMin", &FPreset::ExposureMin},
    {"ExposureMax", &FPreset::ExposureMax},
    {"NightExposureBias", &FPreset::NightExposureBias},
    {"NightExposureScale", &FPreset::NightExposureScale},
    {"Bloom", &FPreset::Bloom},
    {"Vignette", &FPreset::Vignette},
    {"Grain", &FPreset::Grain},
};

constexpr TField<FLinearColor> ColorFields[] = {
    {"SunTint", &FPreset::SunTint}, {"RayleighColor", &FPreset::RayleighColor}, {"CloudAlbedo", &FPreset::CloudAlbedo},
    {"FogTint", &FPreset::FogTint}, {"VolFogAlbedo", &FPreset::VolFogAlbedo},   {"SmokeTint", &FPreset::SmokeTint},
    {"Gain", &FPreset::Gain},       {"ShadowTint", &FPreset::ShadowTint},
};

// A value that gives no number leaves Out as it is, so the default of the preset stays in force.
void Read(const FJson& Value, float& Out)
{
    Out = static_cast<float>(Value.AsDouble().value_or(Out));
}

// The channels fall back one by one: if only the first three elements give numbers, alpha keeps
// its old value.
void Read(const FJson& Value, FLinearColor& Out)
{
    Read(Value[0], Out.R);
    Read(Value[1], Out.G);
    Read(Value[2], Out.B);
    Read(Value[3], Out.A);
}

// The type of the member picks the overload of Read, so the same loop takes floats and colours.
void ReadFields(const auto& Fields, const FJson& Asset, FPreset& Out)
{
    for (const auto& Field : Fields)
        Read(Asset[Field.Key], Out.*Field.Member);
}

void BlendFields(const auto& Fields, const FPreset& From, const FPreset& To, float Alpha, FPreset& Out)
{
    for (const auto& Field : Fields)
        Out.*Field.Member = FMath::Lerp(From.*Field.Member, To.*Field.Member, Alpha);
}
} // namespace

// Only the name comes from Base. A field for which the asset gives no number keeps the default of
// FVornWeatherPreset, not the value that Base has.
FVornWeatherPreset VornWeather::PresetFromAsset(const FJson& Asset, const FVornWeatherPreset& Base)
{
    FPreset Preset{.Name = Base.Name, .bFromAsset = true};
    ReadFields(PickFields, Asset, Preset);
    ReadFields(ScalarFields, Asset, Preset);
    ReadFields(ColorFields, Asset, Preset);
    return Preset;
}

FVornWeatherPreset VornWeather::BlendPresets(uint8 From, uint8 To, float Alpha)
{
    const FPreset& A = GetPreset(From);
    const FPreset& B = GetPreset(To);

    // Whatever is not in the two blended tables, such as the name and the pick fields, jumps from
    // A to B at the halfway point.
    FPreset Blend = Alpha >= 0.5f ? B : A;
    // While either side is not from an asset, the blend does not count as one either, and the
    // lighting leaves its asset-only settings alone.
    Blend.bFromAsset = A.bFromAsset && B.bFromAsset;
    // Overwrites the copied scalars with the true mix: a Rain of 0.2 in A and 1 in B gives 0.4 at
    // Alpha 0.25.
    BlendFields(ScalarFields, A, B, Alpha, Blend);
    BlendFields(ColorFields, A, B, Alpha, Blend);
    return Blend;
}
