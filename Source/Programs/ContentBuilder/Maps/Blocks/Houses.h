#pragma once

#include "Maps/Blocks/Furniture.h"
#include "Maps/Blocks/Walls.h"

// The bays of each wall, as AddWall reads them, going round from the front (+X) by the +Y side.
struct FStorey
{
    std::array<std::string_view, 4> Walls;
    ERoom Room = ERoom::Bare;
};

enum class ERoofShape : uint8
{
    None, // The top storey is a terrace or a ruin.
    EavesToFront,
    GableToFront
};

// Centred on its site. The stairs run along the back wall, whose doors must keep to its ends; furniture keeps clear of
// the middle of the other walls.
struct FHouse
{
    double Width = 900; // At least 800, for the stairs and their landings.
    double Depth = 750;
    FWallStyle Style;
    std::vector<FStorey> Storeys;
    ERoofShape Roof = ERoofShape::EavesToFront;
    ESurface Covering = ClayTiles;
    ESurface Floors = Floorboards;
    bool bShelled = false;
    bool bChimney = true;
};

void AddHouse(const FSite& Site, const FHouse& House);

// The four walls of a room whose outer faces are Depth by Width.
void AddWalls(const FSite& Site, double Depth, double Width, double Height,
              const std::array<std::string_view, 4>& Walls, const FWallStyle& Style);
