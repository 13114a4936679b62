#pragma once

#include "Maps/Blocks/Ground.h"

// Velden, with north along +X and east along +Y:
//
//        orchard      churchyard   CHURCH    cottage     minefield
//     ~  MILL         bakery    +--------+   town hall   trenches
//     ~~ bridge ===== street == | square | == street ==  bunker
//     ~               house     +--------+   ruins
//        meadow       inn, house      FARM, barn         pasture

constexpr FVector2D VeldenHalfSize{4800, 4200};

double GetVeldenHeight(const FVector2D& Point);
const std::vector<FBox>& GetVeldenTrenches();

// Each builds one part in the map's own frame.
void AddVeldenLand(const FSite& Map);
void AddVeldenStreets(const FSite& Map);
void AddVeldenSquare(const FSite& Map);
void AddVeldenChurch(const FSite& Map);
void AddVeldenFront(const FSite& Map);
void AddVeldenMill(const FSite& Map);
void AddVeldenFarm(const FSite& Map);

// A tunnel joins these two.
inline FSite VeldenTomb(const FSite& Map)
{
    return Map.At(3950, -1150, 180);
}
inline FSite VeldenBunker(const FSite& Map)
{
    return Map.At(3250, 3100, 180);
}
