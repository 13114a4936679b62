/*
 * Holds the table of what maps are made of and finds a surface in it by its number. The lookup is
 * a plain index, so the rows must follow the order of the enum, which is checked while compiling.
 * From the same rows, a material file is written for each surface that does not leave its look to
 * the art style.
 */
#include "Maps/Format/Surfaces.h"

#include "Engine/Core/Color.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Printf.h"
#include "Maps/Maps.h"

namespace
{
// Only these two get short names: opening the whole enum here would put its Cobbles and Planks in
// the way of the surfaces of the same name.
constexpr EPattern OfStyle = EPattern::OfStyle;
constexpr EPattern Mottle = EPattern::Mottle;

// A row without a contact is solid, one without a glow has 0. Contact holds for a whole surface,
// so a look that is needed both solid and passable has two rows, such as Timber and Trim. With
// OfStyle the words in the name choose the look, so renaming a surface can change it; the colour
// here still goes into the mesh's materials and the preview.
constexpr FSurface Surfaces[] = {
    {Grass, "grass", 0x56603A, OfStyle, "Grass"},
    {DryGrass, "grass_dry", 0x6A6B3E, EPattern::Turf, "Grass"},
    {Dirt, "dirt", 0x5B4A38, OfStyle, "Dirt"},
    {Mud, "dirt_mud", 0x453A2C, EPattern::Soil, "Dirt"},
    {Gravel, "ground_gravel", 0x80735E, EPattern::Soil, "Gravel"},
    {Cobbles, "cobble", 0x6F6A62, OfStyle, "Concrete"},
    {Flagstones, "floor_flags", 0x8A8376, EPattern::Blocks, "Concrete"},
    {Scorched, "ground_scorched", 0x2E2923, EPattern::Soil, "Gravel"},
    {Snow, "snow", 0xD8DBDC, OfStyle, "Dirt"},
    {Slush, "ground_slush", 0x9A9894, EPattern::Soil, "Gravel"},
    {Ice, "water_ice", 0x7F9BA8, Mottle, "Concrete"},
    {Water, "water", 0x2F3B3F, OfStyle, "Dirt", EContact::None},

    {Stone, "stone", 0x857D70, OfStyle, "Concrete"},
    {PaleStone, "stone_pale", 0xA89E88, EPattern::Blocks, "Concrete"},
    {Bedrock, "bedrock", 0x77736C, EPattern::Soil, "Gravel"},
    {Rock, "rock", 0x8A857C, EPattern::Soil, "Gravel"},
    {DarkRock, "rock_dark", 0x625F5C, EPattern::Soil, "Gravel"},
    {Concrete, "concrete", 0x8E8B84, OfStyle, "Concrete"},
    {Brick, "brick", 0x7A4232, OfStyle, "Concrete"},
    {Plaster, "plaster", 0xB5AC9C, OfStyle, "Concrete"},
    {Limewash, "plaster_limewash", 0xCFC8B4, Mottle, "Concrete"},
    {Ochre, "plaster_ochre", 0xBE9E66, Mottle, "Concrete"},
    {Rose, "plaster_rose", 0xB48A76, Mottle, "Concrete"},
    {Wallpaper, "wallpaper", 0x98A48C, Mottle, "Concrete"},
    {Shingles, "roof", 0x4B4E53, OfStyle, "Concrete"},
    {ClayTiles, "roof_clay", 0x7E4533, OfStyle, "Concrete"},
    {RoofBoards, "roof_underside", 0x6A4E36, OfStyle, "Wood"},
    {Planks, "wood_planks", 0x6A4E36, OfStyle, "Wood"},
    {Floorboards, "wood_floor", 0x8A6C4A, EPattern::Planks, "Wood"},
    {Timber, "wood_timber", 0x443224, Mottle, "Wood"},
    {BarnBoards, "wood_weathered", 0x6B6052, EPattern::Planks, "Wood"},

    {Iron, "metal", 0x6E6F6C, OfStyle, "Metal"},
    {Rust, "rust", 0x63402C, EPattern::Soil, "Metal"},
    {Armour, "tank_armour", 0x55584A, Mottle, "Metal"},
    {Brass, "metal_brass", 0x9A7B3A, Mottle, "Metal"},
    {Cloth, "cloth", 0x6D6454, OfStyle, "Dirt"},
    {Sacking, "cloth_hessian", 0x94835F, Mottle, "Dirt"},
    {Hay, "hay", 0xB09650, EPattern::Turf, "Grass", EContact::Soft},
    {Bark, "wood_bark", 0x4A3E30, EPattern::Soil, "Wood"},
    {Black, "black", 0x1E1E20, OfStyle, "Concrete"},
    {White, "kvwhite", 0xC9C4B8, OfStyle, "Wood"},
    {Red, "paint_red", 0x7E2A25, OfStyle, "Wood"},
    {Yellow, "paint_yellow", 0xA88A3E, OfStyle, "Wood"},
    {Blue, "paint_blue", 0x36495C, OfStyle, "Wood"},
    {Green, "paint_green", 0x45583A, OfStyle, "Wood"},

    {Trim, "wood_trim", 0x443224, Mottle, "Wood", EContact::None},
    {WhiteTrim, "kvwhite_trim", 0xC9C4B8, OfStyle, "Wood", EContact::None},
    {Wire, "wire", 0x33302E, Mottle, "Metal", EContact::None},
    {Rug, "rug", 0x6E3430, EPattern::Turf, "Dirt", EContact::None},
    {Leaves, "leaves", 0x41582C, EPattern::Turf, "Grass", EContact::None},
    {LightLeaves, "leaves_light", 0x617034, EPattern::Turf, "Grass", EContact::None},
    {Needles, "leaves_needles", 0x2C4030, EPattern::Turf, "Grass", EContact::None},
    {Hedge, "hedgerow", 0x394E2A, EPattern::Turf, "Grass", EContact::None},
    {Reeds, "grass_tall", 0x757A42, Mottle, "Grass", EContact::None},
    {Drift, "snow_drift", 0xD8DBDC, OfStyle, "Dirt", EContact::None},
    {Flame, "flame", 0xFF7A1E, Mottle, "Dirt", EContact::None, 3},
    {Lamplight, "lamplight", 0xFFCF80, Mottle, "Metal", EContact::None, 2.5},
    {FarGrass, "grass_far", 0x56603A, OfStyle, "Grass", EContact::None},
    {FarCrop, "hay_far", 0x938648, EPattern::Turf, "Grass", EContact::None},
    {FarSoil, "dirt_far", 0x5B4A38, OfStyle, "Dirt", EContact::None},
    {FarSnow, "snow_far", 0xD8DBDC, OfStyle, "Dirt", EContact::None},
    {Horizon, "sky_horizon", 0x9FB0BE, OfStyle, "Dirt", EContact::None},
};

// The loop finds rows that are swapped, doubled or left out in the middle; the size finds those
// missing at the end. A new surface between Green and Trim without a row would leave Trim's row at
// the new number and stop the build.
constexpr bool IsInOrderOfIds()
{
    for (size_t I = 0; I < std::size(Surfaces); ++I)
        if (Surfaces[I].Id != ESurface(I))
            return false;
    return std::size(Surfaces) == size_t(ESurface::Count);
}
static_assert(IsInOrderOfIds());
} // namespace

// Count has no row and must not be passed. The reference is to the static table, so it stays
// valid.
const FSurface& Describe(ESurface Surface)
{
    return Surfaces[size_t(Surface)];
}

// Goes through the whole table, whether a map uses the surface or not. DryGrass gives
// MI_grass_dry.json with a Pattern of 6, the number of Turf, so reordering EPattern changes these
// files.
void BuildMapSurfaces(FOutput& Output)
{
    for (const FSurface& Surface : Surfaces)
    {
        // The style provides for these, and their -1 is not one of the renderer's patterns.
        if (Surface.Pattern == OfStyle)
            continue;
        const FLinearColor Color = FLinearColor::FromHex(Surface.Srgb);
        const FJson Material = FJson::Object({
            {"scalars",
             FJson::Object({{"Detail", 1}, {"Pattern", int32(Surface.Pattern)}, {"Emissive", Surface.Glow}})},
            {"vectors", FJson::Object({{"Color", FJson::Array({Color.R, Color.G, Color.B})}})},
        });
        Output.Write(Printf("Maps/Surfaces/Named/MI_%s.json", Surface.Name), Material.ToString(true));
    }
}
