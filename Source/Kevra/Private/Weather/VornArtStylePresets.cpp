/*
 * Builds a style from its name and the command line. BuildPreset starts from the defaults of
 * FVornStyle and runs the function that the table pairs with the name, which picks a palette
 * column and then sets what differs. ParseStyleOptions chooses the name and lays the numeric
 * overrides over the preset, and Get keeps that result. As the presets write only their
 * differences, a changed default in the struct also changes those presets that don't set the
 * field.
 */
#include "Weather/VornArtStyle.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

namespace
{
// The columns of the two colour tables below. PaletteCount is their width, so it must stay last. A
// new palette needs one more colour in each row, as C++ fills a short row with 0, which is black.
enum EPalette
{
    Realistic,
    LowPoly,
    Toon,
    Gritty,
    Blocky,
    PaletteCount
};

// sRGB, with one column for each palette.
constexpr uint32 SurfaceColors[][PaletteCount] = {
    {0xB5AC9C, 0xE8D8B8, 0xF4E1B0, 0xB7AA93, 0xF2E6C9}, // plaster
    {0x8E8B84, 0xC4AE8A, 0xE3C99A, 0x8C8C86, 0xD9C9A8}, // concrete
    {0x857D70, 0xB8A58C, 0xD2B48C, 0x8F8474, 0xC9B79C}, // stone
    {0x6F6A62, 0xA08670, 0xC8A27A, 0x6E665C, 0xA89A88}, // floor
    {0x7A4232, 0xB5654A, 0xD0613F, 0x7E4A3A, 0xC8553D}, // brick
    {0x6A4E36, 0x9A6A42, 0xB06B35, 0x5E4632, 0xC68642}, // wood
    {0x4B4E53, 0x6E7F99, 0x4F6D9A, 0x4E4F52, 0x3F6FB5}, // roof
    {0x7E4533, 0xB5543C, 0xD9543A, 0x7A4636, 0xD1483A}, // roofred
    {0x6E6F6C, 0x6F7A80, 0x5E7C8C, 0x4C5256, 0x7D8A96}, // metal
    {0x56603A, 0x7FA650, 0x6CC04A, 0x5B6340, 0x74C365}, // grass
    {0x5B4A38, 0xB8966A, 0xD9A066, 0x6B5A45, 0xC9A26B}, // dirt
    {0x2F3B3F, 0x4F8FBF, 0x3DA5E0, 0x3F4F55, 0x4AA8E8}, // water
    {0xD8DBDC, 0xEEF2F5, 0xFFFFFF, 0xC9CCCB, 0xFFFFFF}, // snow
    {0x6D6454, 0xC9B27A, 0xE8C547, 0x7C6E55, 0xF2C94C}, // cloth
    {0x1E1E20, 0x3A3A40, 0x2B2140, 0x202022, 0x333344}, // dark
    {0x9A9486, 0xCFE3F0, 0xBFE0FF, 0x9A9486, 0xCFE6FF}, // sky
    {0x7E2A25, 0xD64541, 0xE8413C, 0x8E2F2A, 0xE53935}, // red
    {0xA88A3E, 0xF2C14E, 0xFFD23F, 0xB8923F, 0xFDD835}, // yellow
    {0x36495C, 0x3E7CB1, 0x3B82F6, 0x3E5468, 0x1E88E5}, // blue
    {0x45583A, 0x5FAD56, 0x4CC66A, 0x4E6440, 0x43A047}, // green
    {0xC9C4B8, 0xF4F1E8, 0xFFF8EC, 0xC8C2B2, 0xFAFAFA}, // white
};
// Rows are found by position, in the order of EVornSurfaceKind. This catches a missing or surplus
// row, but not two rows that have changed places.
static_assert(Num(SurfaceColors) == static_cast<int32>(EVornSurfaceKind::Count));

// Rows correspond to the entries of FVornStyle::PropColors by position. There must be no more of
// them than that array has places, as SetPalette writes one entry for each row.
constexpr uint32 PropColors[][PaletteCount] = {
    {0x6B6446, 0x8A7650, 0x8C6A3C, 0x6E5E42, 0x9C7A48}, {0x5E5A44, 0x6B6048, 0x6B5438, 0x5A5140, 0x6F5B3E},
    {0x4B4F36, 0x5E6A45, 0x5C7A36, 0x4B5036, 0x5F7A3A}, {0xC8A088, 0xE0AC80, 0xFFC08A, 0xC49A7A, 0xF0B98A},
    {0xA39A72, 0xC2A878, 0xE0C080, 0x8E7D5B, 0xD9B878}, {0x5C3B23, 0x8A5A33, 0xA0602A, 0x5A3C24, 0xA8692F},
    {0x2B2D2F, 0x3C4046, 0x404A55, 0x2E3134, 0x4A505A}, {0xA7A895, 0x9CC47A, 0x8EE06A, 0x8FA67A, 0x86C84B},
    {0x4C4F55, 0x6F6A8A, 0x5A4E9E, 0x3F4A5E, 0x7C7C8C}, {0x2F3035, 0x454559, 0x3B3070, 0x33343C, 0x3E5A7A},
    {0xE8E0B0, 0xFFE14D, 0xFF3B3B, 0xFFB347, 0xFF4040}, {0x4A0F0D, 0x8E1B1B, 0xB3202A, 0x5E1414, 0xA31515},
};
// An index into PropColors: counted from 0, the row that starts with 0xE8E0B0. It has to move
// along with that row.
constexpr int32 EyeProp = 10;

// Fills both colour arrays from one column; with Toon, for example, plaster becomes 0xF4E1B0. It
// replaces all entries, so it must run before a preset changes a single colour.
void SetPalette(FVornStyle& Style, EPalette Palette)
{
    for (int32 Kind = 0; Kind < Num(SurfaceColors); ++Kind)
        Style.Palette[Kind] = FLinearColor::FromHex(SurfaceColors[Kind][Palette]);
    for (int32 Prop = 0; Prop < Num(PropColors); ++Prop)
        Style.PropColors[Prop] = FLinearColor::FromHex(PropColors[Prop][Palette]);
}

// The common start of the three real presets. They call it first and then overwrite, so a value
// here holds unless the preset sets its own: EyeGlow stays 2 in real_overcast and real_golden but
// ends as 20 in real_night.
void ApplyRealisticBase(FVornStyle& Style)
{
    SetPalette(Style, Realistic);
    Style.bRealistic = true;
    Style.ColorVariation = 0.05f;
    Style.DetailStrength = 1;
    Style.bVolumetricFog = true;
    Style.bClouds = true;
    Style.AmbientOcclusion = 1;
    Style.Roughness = 0.8f;
    Style.EyeGlow = 2;
}

// A weak sun under a strong sky, 1.2 against 3. The source angle of 20, where the default is about
// half a degree, softens the edges of what shadows are left.
void ApplyRealOvercast(FVornStyle& Style)
{
    ApplyRealisticBase(Style);
    Style.SunRotation = {-50, -30, 0};
    Style.SunIntensity = 1.2f;
    Style.SunColor = FLinearColor::FromHex(0xE8EEF5);
    Style.SunSourceAngle = 20;
    Style.SkyIntensity = 3;
    Style.SkyColor = FLinearColor::FromHex(0xF2F4F7);
    Style.RayleighScattering = {0.45, 0.5, 0.58};
    Style.RayleighScale = 0.02f;
    Style.MieScale = 0.05f;
    Style.FogDensity = 0.02f;
    Style.FogColor = FLinearColor::FromHex(0xA9AFB5);
    Style.FogStart = 500;
    Style.VolumetricFogExtinction = 0.6f;
    Style.Saturation = 0.8f;
    Style.Contrast = 1.1f;
    Style.Gain = {0.98, 1, 1.03};
    Style.Vignette = 0.5f;
    Style.Grain = 0.22f;
    Style.Bloom = 0.4f;
    // Above 0, so this preset gets the stylize material although it has no outline, bands or
    // pixels.
    Style.Grime = 0.25f;
}

// A low sun, pitched just 14 degrees down, with double volumetric scattering so that its light
// shows in the haze. Sky intensity and exposure stay at the defaults of the struct.
void ApplyRealGolden(FVornStyle& Style)
{
    ApplyRealisticBase(Style);
    Style.SunRotation = {-14, -45, 0};
    Style.SunIntensity = 9;
    Style.SunColor = FLinearColor::FromHex(0xFFCB8E);
    Style.SunSourceAngle = 1;
    Style.SunVolumetric = 2;
    Style.MieScale = 0.006f;
    Style.FogDensity = 0.012f;
    Style.FogColor = FLinearColor::FromHex(0xD9B48A);
    Style.VolumetricFogExtinction = 0.4f;
    Style.Saturation = 0.9f;
    Style.Contrast = 1.08f;
    Style.Gain = {1.03, 1, 0.95};
    Style.Grain = 0.08f;
    Style.Bloom = 0.8f;
}

void ApplyRealNight(FVornStyle& Style)
{
    ApplyRealisticBase(Style);
    Style.SunRotation = {-35, -30, 0};
    Style.SunIntensity = 0.8f;
    Style.SunColor = FLinearColor::FromHex(0x8FA8FF);
    Style.SunSourceAngle = 1;
    Style.SkyIntensity = 0.25f;
    Style.SkyColor = FLinearColor::FromHex(0x6E86C0);
    Style.FogDensity = 0.035f;
    Style.FogFalloff = 0.3f;
    Style.FogColor = FLinearColor::FromHex(0x1C2330);
    Style.VolumetricFogExtinction = 2;
    // Undoes the clouds of the realistic base, so it must follow that call.
    Style.bClouds = false;
    // The bias is in stops: 2 to the power -1.6 is about 0.33, so the picture gets a third of the
    // light and the eye's adaptation doesn't brighten the night into day.
    Style.ExposureBias = -1.6f;
    Style.Saturation = 0.85f;
    Style.Contrast = 1.1f;
    Style.Vignette = 0.6f;
    Style.Grain = 0.25f;
    Style.Bloom = 1;
    // The other presets leave this at its default of 0.
    Style.LampIntensity = 25;
    Style.LampColor = FLinearColor::FromHex(0xFFB35C);
    Style.EyeGlow = 20;
    // Replaces the colour from the palette, which the base has already filled in.
    Style.PropColors[EyeProp] = FLinearColor::FromHex(0xFFD27A);
}

// With bRealistic left off, as in the presets that follow, surfaces share the one roughness set
// here and none counts as metallic.
void ApplyLowPoly(FVornStyle& Style)
{
    SetPalette(Style, LowPoly);
    Style.SunRotation = {-38, -40, 0};
    Style.SunIntensity = 7;
    Style.SunColor = FLinearColor::FromHex(0xFFF1DC);
    Style.SkyColor = FLinearColor::FromHex(0xFFF0E0);
    Style.FogDensity = 0.006f;
    Style.FogColor = FLinearColor::FromHex(0xB9D3EA);
    Style.ExposureBias = -0.4f;
    Style.Saturation = 1.08f;
    Style.ShadowGain = {1.05, 0.98, 0.95};
    Style.Vignette = 0.25f;
    Style.Bloom = 0.4f;
    Style.ColorVariation = 0.06f;
    Style.Roughness = 0.9f;
    Style.EyeGlow = 4;
}

void ApplyToon(FVornStyle& Style)
{
    SetPalette(Style, Toon);
    Style.SunRotation = {-45, -35, 0};
    Style.SunColor = FLinearColor::FromHex(0xFFF4E0);
    Style.SkyIntensity = 1.6f;
    Style.SkyColor = FLinearColor::FromHex(0xC8D8FF);
    Style.RayleighScale = 0.045f;
    Style.FogDensity = 0.004f;
    Style.FogColor = FLinearColor::FromHex(0x9CC8F0);
    Style.Saturation = 1.2f;
    Style.Contrast = 1.05f;
    Style.ShadowGain = {0.95, 0.9, 1.1};
    Style.Vignette = 0.2f;
    Style.Bloom = 0.3f;
    // Either this or Bands is enough to bring in the stylize material.
    Style.Outline = 1;
    Style.OutlineThickness = 1.5f;
    Style.Bands = 1;
    Style.OutlineColor = FLinearColor::FromHex(0x2B2140);
    Style.ColorVariation = 0.08f;
    Style.Roughness = 1;
    Style.EyeGlow = 6;
    Style.HeadScale = 1.35f;
    Style.BodyScale = 1.25f;
}

// The densest fog of the presets, at 0.05. Its opacity stops at 0.92, so at least 8% of what lies
// behind it still shows.
void ApplyGritty(FVornStyle& Style)
{
    SetPalette(Style, Gritty);
    Style.SunRotation = {-16, -55, 0};
    Style.SunIntensity = 4;
    Style.SunColor = FLinearColor::FromHex(0xFFC98A);
    Style.SkyIntensity = 1.4f;
    Style.SkyColor = FLinearColor::FromHex(0xC9C2B4);
    Style.RayleighScattering = {0.35, 0.4, 0.5};
    Style.RayleighScale = 0.02f;
    Style.MieScale = 0.02f;
    Style.FogDensity = 0.05f;
    Style.FogFalloff = 0.15f;
    Style.FogColor = FLinearColor::FromHex(0x8C8474);
    Style.FogStart = 300;
    Style.FogMaxOpacity = 0.92f;
    Style.ExposureBias = -0.1f;
    Style.Saturation = 0.62f;
    Style.Contrast = 1.18f;
    // Raises red and lowers blue for a warm picture; the shadow gain below does the reverse, so
    // the shadows turn cooler.
    Style.Gain = {1.06, 1, 0.9};
    Style.ShadowGain = {0.9, 0.95, 1.05};
    Style.Vignette = 0.75f;
    Style.Grain = 0.35f;
    Style.Bloom = 0.8f;
    Style.AmbientOcclusion = 0.9f;
    Style.Grime = 0.9f;
    Style.ColorVariation = 0.05f;
    Style.Roughness = 0.8f;
    Style.EyeGlow = 12;
}

// Sun intensity and colour are not set, so the defaults of 8 and white hold.
void ApplyBlocky(FVornStyle& Style)
{
    SetPalette(Style, Blocky);
    Style.SunRotation = {-60, -20, 0};
    Style.SkyIntensity = 1.3f;
    Style.SkyColor = FLinearColor::FromHex(0xFFF4E8);
    Style.RayleighScale = 0.05f;
    Style.FogDensity = 0.003f;
    Style.FogColor = FLinearColor::FromHex(0xA8D4FF);
    Style.Saturation = 1.25f;
    Style.Contrast = 0.95f;
    Style.Vignette = 0;
    Style.Bloom = 0.2f;
    // The one setting here that brings in the stylize material.
    Style.Pixel = 3;
    Style.ColorVariation = 0.12f;
    Style.Roughness = 1;
    Style.EyeGlow = 6;
    Style.bBlockyProps = true;
    Style.HeadScale = 1.5f;
    Style.BodyScale = 1.2f;
}

// The first is the default.
constexpr struct
{
    // Copied into FVornStyle::Name, so it must be in lower case.
    const char* Name;
    // Receives a style that holds the defaults and its name.
    void (*Apply)(FVornStyle&);
} Styles[] = {
    {"real_overcast", ApplyRealOvercast},
    {"real_golden", ApplyRealGolden},
    {"real_night", ApplyRealNight},
    {"lowpoly", ApplyLowPoly},
    {"toon", ApplyToon},
    {"gritty", ApplyGritty},
    {"blocky", ApplyBlocky},
};

// Pairs an option with the float field that it replaces, so another numeric override takes just
// one more row.
constexpr std::pair<const char*, float FVornStyle::*> Overrides[] = {
    {"VornEV", &FVornStyle::FixedExposure},
    {"VornBias", &FVornStyle::ExposureBias},
    {"VornSun", &FVornStyle::SunIntensity},
    {"VornSky", &FVornStyle::SkyIntensity},
};
// Takes the names from the table, so they are listed in one place.
const CommandLine::FKnownNames KnownOverrides(Overrides, [](const auto& Row) { return Row.first; });
} // namespace

// Without a match the name stays empty, which is what IsOn tests, and the other fields keep their
// defaults.
FVornStyle VornStyle::BuildPreset(std::string_view Name)
{
    FVornStyle Style;
    for (const auto& Row : Styles)
    {
        if (Str::Equals(Row.Name, Name))
        {
            // The table's spelling and not the caller's, which keeps the name in lower case.
            Style.Name = Row.Name;
            Row.Apply(Style);
        }
    }
    return Style;
}

FVornStyle VornStyle::ParseStyleOptions()
{
    const std::string Name = CommandLine::GetValue<"VornStyle">().value_or("");
    // An absent option and an empty one both arrive here as an empty name and give the first row,
    // real_overcast.
    FVornStyle Style = BuildPreset(Name.empty() ? Styles[0].Name : Name);
    // The word none is not in the table either. It takes the same path as a misspelt name and
    // differs just in raising no warning.
    if (Style.Name.empty() && !Str::Equals(Name, "none"))
        Log::Warning("-VornStyle=%s: there is no such style, so the world is drawn plain, as with none", Name);
    // Each field is its own fallback, so an option that isn't given leaves the preset's number.
    // With real_night and -VornSun=2, only SunIntensity changes, from 0.8 to 2. A style that is
    // off takes the numbers too, but ApplyPostProcessAndClouds returns before it reads them.
    for (const auto& [Option, Member] : Overrides)
        Style.*Member = static_cast<float>(CommandLine::GetDouble(Option).value_or(Style.*Member));
    return Style;
}

const FVornStyle& VornStyle::Get()
{
    // Built at the first call. C++ lets one thread do so while others wait, and later calls skip
    // the parsing.
    static const FVornStyle Style = ParseStyleOptions();
    return Style;
}
