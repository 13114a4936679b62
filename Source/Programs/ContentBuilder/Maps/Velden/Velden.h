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

// Each builds one quarter in the map's own frame.
void AddVeldenLand(const FSite& Map);
void AddVeldenStreets(const FSite& Map);
