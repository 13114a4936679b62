#pragma once

#include "Maps/Format/Site.h"

// The ways up and down.

constexpr double StairWidthCm = 145;
// Run over rise.
constexpr double StairGoing = 1.35;

// From the origin, rising towards +X.
void AddStairs(const FSite& Site, double Rise, ESurface Surface);
// Against a wall at X = 0, climbed from +X.
void AddLadder(const FSite& Site, double Height, ESurface Surface = Timber);
void AddRailing(const FSite& Site, const FVector& From, const FVector& To, ESurface Surface = Timber);
// A floor on four posts, with its top at Height.
void AddStaging(const FSite& Site, double SizeX, double SizeY, double Height, ESurface Deck = Planks,
                ESurface Posts = Timber);
// Too steep to climb: from an edge at the origin, Drop down towards +X.
void AddChute(const FSite& Site, double Drop, ESurface Surface);
// A platform two metres square that rises to Height for whoever stands on it and presses the use key.
void AddLift(const FSite& Site, const std::string& Name, double Height, ESurface Frame);
