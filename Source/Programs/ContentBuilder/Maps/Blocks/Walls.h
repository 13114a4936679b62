#pragma once

#include "Maps/Format/Site.h"

constexpr double WallThicknessCm = 30;
constexpr double StoreyCm = 320;
constexpr double DoorWidthCm = 140;
constexpr double DoorHeightCm = 235;

struct FWallStyle
{
    ESurface Outside = Plaster;
    ESurface Inside = Plaster;
    // Plinths, sills, lintels and corners.
    ESurface Dressing = Stone;
    std::optional<ESurface> Shutters = {};
    bool bHalfTimbered = false;
};

// A wall along Y with its outer face at X = 0. It is divided into equal bays, one for each character, from left to
// right as seen from outside:
//   .  blank          w  window         b  boarded window     i  slit
//   D  door           G  gate           a  tall arched window A  archway
//   B  shell hole     p  parapet        (space)  nothing
//   <  broken, rising to the right      >  broken, falling     _  stump
void AddWall(const FSite& Site, double Length, double Height, std::string_view Bays, const FWallStyle& Style);
