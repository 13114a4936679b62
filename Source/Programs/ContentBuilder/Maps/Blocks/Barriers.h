#pragma once

#include "Maps/Blocks/Ground.h"

void AddFence(const FSite& Site, const FPath& Path);
// Low enough to vault. Its legs must run along the world's axes.
void AddLowWall(const FSite& Site, const FPath& Path);
// A breastwork along Y.
void AddSandbags(const FSite& Site, int32 BagsWide, int32 Rows = 4);
// Along Y. It hurts whoever jumps onto it.
void AddBarbedWire(const FSite& Site, double Length);
void AddTankTrap(const FSite& Site);
// Closes a road, along Y, where it leaves the map.
void AddRoadblock(const FSite& Site);
void AddWarningSign(const FSite& Site);

constexpr double TrenchDepthCm = 130;
// Lines the holes that were left in the ground for these boxes.
void AddTrenches(const FSite& Site, const std::vector<FBox>& Trenches);
