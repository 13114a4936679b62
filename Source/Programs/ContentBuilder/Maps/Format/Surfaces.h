#pragma once

#include "Engine/Core/Types.h"

// What a map is made of. Each surface that a map uses becomes one section of its mesh.
enum class ESurface : uint8
{
    // Underfoot.
    Grass,
    DryGrass,
    Dirt,
    Mud,
    Gravel,
    Cobbles,
    Flagstones,
    Scorched,
    Snow,
    Slush,
    Ice,
    Water,
    // Walls and roofs.
    Stone,
    PaleStone,
    Bedrock,
    Rock,
    DarkRock,
    Concrete,
    Brick,
    Plaster,
    Limewash,
    Ochre,
    Rose,
    Wallpaper,
    Shingles,
    ClayTiles,
    RoofBoards,
    Planks,
    Floorboards,
    Timber,
    BarnBoards,
    // Things.
    Iron,
    Rust,
    Armour,
    Brass,
    Cloth,
    Sacking,
    Hay,
    Bark,
    Black,
    White,
    Red,
    Yellow,
    Blue,
    Green,
    // Only to be seen: players and bullets pass through.
    Trim,
    WhiteTrim,
    Wire,
    Rug,
    Leaves,
    LightLeaves,
    Needles,
    Hedge,
    Reeds,
    Drift,
    Flame,
    Lamplight,
    FarGrass,
    FarCrop,
    FarSoil,
    FarSnow,
    Horizon,
    Count
};
using enum ESurface;

// The renderer's patterns, in its order.
enum class EPattern : int8
{
    // The art style chooses both colour and pattern, by the words in the surface's name.
    OfStyle = -1,
    Mottle,
    Bricks,
    Blocks,
    Cobbles,
    Planks,
    Tiles,
    Turf,
    Soil
};

enum class EContact : uint8
{
    Solid,
    Soft, // A fall onto it does no damage.
    None
};

struct FSurface
{
    ESurface Id;
    const char* Name;
    uint32 Srgb;
    EPattern Pattern;
    const char* Sound;
    EContact Contact = EContact::Solid;
    double Glow = 0;
};

const FSurface& Describe(ESurface Surface);
