#pragma once

#include "Maps/Blocks/Walls.h"

// Rise over run. Too steep to stand on, so that the only roofs to fight on are the flat ones.
constexpr double RoofPitch = 1.08;

struct FRoof
{
    double Span;   // Along X, between the outer faces of the walls.
    double Length; // Along Y, as the ridge runs.
    ESurface Covering = ClayTiles;
    bool bShelled = false; // A third of it is down to the rafters.
    bool bChimney = true;
    int32 Dormers = 0;
};

// The site is level with the top of the walls.
void AddGabledRoof(const FSite& Site, const FRoof& Roof, const FWallStyle& Gables);
// A lean-to that falls towards +X, from Rise down to the site's level.
void AddPentRoof(const FSite& Site, double Depth, double Width, double Rise, ESurface Covering);
void AddSpire(const FSite& Site, double Width, double Height);
