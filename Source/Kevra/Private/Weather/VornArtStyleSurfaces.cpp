/*
 * Decides from a section's name what a surface is made of, and from that its colour, metalness,
 * roughness and pattern. ClassifySurface finds the first fitting row of SurfaceKinds, which the
 * other lookups read. CreateSurfaceMaterial brings them together: it instances a finished asset if
 * there is one, and otherwise fills in the colour material from the row and the style. HashName
 * gives each name a fixed, slight shift of colour.
 */
#include "Weather/VornArtStyle.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
using enum EVornSurfaceKind;

constexpr float MetalMetallic = 0.7f;

struct FSurfaceKind
{
    EVornSurfaceKind Kind;
    // Part of the asset path MI_Surf_<name>, so it must agree with the asset.
    const char* Name;
    // In a realistic style; without one, the style's own.
    std::optional<float> Roughness;
    ESurfacePattern Pattern;
    std::vector<std::string_view> Words;
};

// A name is of the first kind that has a word in it.
const FSurfaceKind SurfaceKinds[] = {
    {Sky, "sky", {}, ESurfacePattern::Mottle, {"sky"}},
    {Grass, "grass", 0.95f, ESurfacePattern::Turf, {"grass", "hedgerow"}},
    {Water, "water", 0.05f, ESurfacePattern::Mottle, {"water"}},
    {Snow, "snow", 0.6f, ESurfacePattern::Mottle, {"snow"}},
    {Dirt, "dirt", 0.95f, ESurfacePattern::Soil, {"sand", "dune", "dirt", "ground", "minefield", "hay"}},
    {RoofRed, "roofred", 0.7f, ESurfacePattern::Tiles, {"roof"}},
    {Roof, "roof", 0.6f, ESurfacePattern::Tiles, {"roof"}},
    {Wood,
     "wood",
     0.7f,
     ESurfacePattern::Planks,
     {"fence", "wood", "door", "plank", "cabinet", "stand", "brown", "underside"}},
    {Metal,
     "metal",
     0.45f,
     ESurfacePattern::Mottle,
     {"rust", "metal", "pipe", "tank", "vent", "wire", "clasp", "drain", "tubo"}},
    {Brick, "brick", 0.85f, ESurfacePattern::Bricks, {"fireplace", "brick", "chimney"}},
    {Plaster, "plaster", 0.85f, ESurfacePattern::Mottle, {"wallpaper", "plaster", "wall_int", "dome"}},
    {Floor, "floor", 0.75f, ESurfacePattern::Cobbles, {"cobble", "floor", "tile", "stair"}},
    {Concrete, "concrete", 0.9f, ESurfacePattern::Mottle, {"block", "concrete", "trench", "arch"}},
    {Cloth,
     "cloth",
     0.95f,
     ESurfacePattern::Mottle,
     {"rug", "cloth", "blanket", "bed", "banner", "sign", "decal", "picture", "telegraph"}},
    {Dark, "dark", {}, ESurfacePattern::Mottle, {"black"}},
    {White, "white", {}, ESurfacePattern::Mottle, {"kvwhite"}},
    {Red, "red", {}, ESurfacePattern::Mottle, {"red"}},
    {Yellow, "yellow", {}, ESurfacePattern::Mottle, {"yellow", "orange"}},
    {Blue, "blue", {}, ESurfacePattern::Mottle, {"blue"}},
    {Green, "green", {}, ESurfacePattern::Mottle, {"green"}},
    // Every name holds the empty word.
    {Stone, "stone", 0.8f, ESurfacePattern::Blocks, {""}},
};

// The result can be dereferenced unchecked because the last row fits any name; that row must stay
// last, or it hides those after it. Order also settles names with several words: brick_floor is
// Brick, whose row comes before Floor.
const FSurfaceKind& ClassifySurface(std::string_view AnyCaseName)
{
    const std::string Name = Str::ToLower(AnyCaseName);
    const auto Has = [&](std::string_view Word) { return Name.find(Word) != std::string::npos; };
    return *std::ranges::find_if(SurfaceKinds, [&](const FSurfaceKind& Row) {
        // Lets roof_underside pass both roof rows and reach Wood, which lists that word.
        if ((Row.Kind == Roof || Row.Kind == RoofRed) && Has("underside"))
            return false;
        // RoofRed needs a second word besides roof: roof_clay is RoofRed, while roof_grey falls
        // through to Roof.
        return std::ranges::any_of(Row.Words, Has) && (Row.Kind != RoofRed || Has("red") || Has("clay"));
    });
}

const UMaterial* FindSurfaceAsset(std::string_view Name)
{
    // The name becomes part of an asset path, so one that isn't plain skips this lookup and goes
    // by its kind, whose name comes from the table.
    const UMaterial* Named = Paths::IsPlainName(Name)
                                 ? LoadAsset<UMaterial>(Printf("/Game/Maps/Surfaces/Named/MI_%s.MI_%s", Name, Name))
                                 : nullptr;
    const char* Kind = ClassifySurface(Name).Name;
    return Named ? Named : LoadAsset<UMaterial>(Printf("/Game/Maps/Surfaces/MI_Surf_%s.MI_Surf_%s", Kind, Kind));
}
} // namespace

namespace VornStyle
{
// A bytewise CRC over the name in upper case, with two bytes for each character, the low one
// first. It uses fixed-width integers alone, so the result doesn't depend on the platform. An
// empty name gives 0. A change here would shift the tint of the surfaces of every style with a
// ColorVariation.
uint32 HashName(std::string_view Name)
{
    constexpr uint32 Polynomial = 0x04C11DB7;
    const auto Feed = [](uint32 Hash, uint32 Byte) {
        // Works out the CRC table's entry for one byte on the spot: eight shifts, each mixing in
        // the polynomial when a 1 falls out at the top.
        uint32 Entry = ((Hash ^ Byte) & 0xFF) << 24;
        for (int32 Bit = 0; Bit < 8; ++Bit)
            Entry = Entry << 1 ^ (Entry >> 31 ? Polynomial : 0);
        return Hash >> 8 ^ Entry;
    };

    uint32 Hash = 0;
    for (const char32_t Character : Str::ToUtf32(Str::ToUpper(Name)))
        Hash = Feed(Feed(Hash, Character), Character >> 8);
    return Hash;
}

const UMaterial* ColorMaterial(const FVornStyle& Style)
{
    const UMaterial* Own = Style.IsOn() ? LoadAsset<UMaterial>("/Game/Style/M_VornColor.M_VornColor") : nullptr;
    return Own ? Own : LoadAsset<UMaterial>("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
}

EVornSurfaceKind GetSurfaceKind(std::string_view Name)
{
    return ClassifySurface(Name).Kind;
}

FLinearColor GetMaterialColor(const FVornStyle& Style, std::string_view Name, const FLinearColor& Fallback)
{
    if (!Style.IsOn())
        return Fallback;

    const uint32 Hash = HashName(Name);
    // The hash's lowest byte, 0 to 255, becomes -1 to 1. With a ColorVariation of 0.05 the
    // brightness lies between 0.95 and 1.05.
    const double Brightness = ((Hash & 0xFF) * 2 / 255.0 - 1) * Style.ColorVariation + 1;
    // The next byte, so warmth varies apart from brightness. At 0.05 it moves red and blue by at
    // most 2.5%, in opposite directions.
    const double Warmth = ((Hash >> 8 & 0xFF) / 255.0 - 0.5) * Style.ColorVariation;
    const FLinearColor& Color = Style.Palette[static_cast<size_t>(GetSurfaceKind(Name))];
    return Color.Scaled(Brightness) * FLinearColor(1 + Warmth, 1, 1 - Warmth);
}

float GetMaterialMetallic(const FVornStyle& Style, std::string_view Name)
{
    return Style.bRealistic && GetSurfaceKind(Name) == Metal ? MetalMetallic : 0;
}

// Kinds without a roughness of their own, such as Sky and Red, take the style's even when it is
// realistic, which is 0.8 in those presets.
float GetMaterialRoughness(const FVornStyle& Style, std::string_view Name)
{
    return Style.bRealistic ? ClassifySurface(Name).Roughness.value_or(Style.Roughness) : Style.Roughness;
}

FVornSectionMaterial CreateSurfaceMaterial(const FVornStyle& Style, std::string_view Name,
                                           const FLinearColor& FallbackColor)
{
    const UMaterial* Asset = FindSurfaceAsset(Name);
    const FMaterialInstancePtr Material = UMaterialInstanceDynamic::Create(Asset ? Asset : ColorMaterial(Style));
    // A finished asset keeps its own colour, metalness and pattern; just its roughness is set
    // below.
    if (!Asset)
    {
        Material->SetVectorParameterValue("Color", GetMaterialColor(Style, Name, FallbackColor));
        Material->SetScalarParameterValue("Metallic", GetMaterialMetallic(Style, Name));
        Material->SetScalarParameterValue("Detail", Style.DetailStrength);
        Material->SetScalarParameterValue("Pattern", static_cast<int32>(ClassifySurface(Name).Pattern));
    }
    // Set on either material, and returned as well so that the dry value is still known after the
    // parameter changes.
    const float Roughness = GetMaterialRoughness(Style, Name);
    Material->SetScalarParameterValue("Roughness", Roughness);
    return {Material, Roughness};
}
} // namespace VornStyle
