#pragma once

#include "Maps/Blocks/Ground.h"

// Quarwin, a stone quarry in the snow. Cliffs close it to the north (+X), east (+Y) and west:
//
//     ramp ======= the upper bench ===== lift ==== stairs
//        derrick      chute     trestle
//     frozen pool     blocks    CRUSHER     kilns
//     workshop        railway               office
//     ------------------ gate -------------------

constexpr FVector2D QuarwinHalfSize{3200, 2800};
constexpr double QuarwinBenchX = 2000, QuarwinBenchZ = 640;

// A site in each of the map's three layers.
struct FQuarwinLayers
{
    FSite World;
    FSite Art;      // Only to be seen. It stands in for the world's plain cliffs.
    FSite Dressing; // Solid props.
};

double GetQuarwinHeight(const FVector2D& Point);

void AddQuarwinPit(const FQuarwinLayers& Map);
void AddQuarwinWorks(const FSite& Map);
void AddQuarwinYard(const FQuarwinLayers& Map);
