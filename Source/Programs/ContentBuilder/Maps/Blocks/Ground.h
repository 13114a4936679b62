#pragma once

#include "Maps/Format/Site.h"

#include <functional>

constexpr double GroundCellCm = 200;

using FField = std::function<double(const FVector2D&)>;
using FPath = std::vector<FVector2D>;

// Where Distance is below zero, the ground is of this surface.
struct FGroundPatch
{
    ESurface Surface;
    FField Distance;
};

struct FGround
{
    FVector2D HalfSize; // Whole cells.
    FField Height;
    ESurface Surface = Grass;
    // The first that covers a point wins. They are cut into the ground, so nothing overlaps.
    std::vector<FGroundPatch> Patches = {};
    // Cells whose middle lies in one of these are left out.
    std::vector<FBox> Holes = {};
};

void AddGround(const FSite& Site, const FGround& Ground);

// The land from the ground's edge to the horizon: a patchwork of fields of these surfaces, only to be seen.
void AddCountryside(const FSite& Site, const FGround& Ground, const std::vector<ESurface>& Fields);

// Smooth, from -1 to 1.
double Undulation(const FVector2D& Point, double WavelengthCm);
double DistanceToPath(const FVector2D& Point, const FPath& Path);
// Negative inside.
double DistanceToRectangle(const FVector2D& Point, const FVector2D& Min, const FVector2D& Max);

// Shapes for patches. Their edges wander by up to Ragged.
FField Strip(FPath Path, double Width, double Ragged = 0);
FField Area(const FVector2D& Min, const FVector2D& Max, double Ragged = 0);
FField Spot(const FVector2D& Center, double Radius);
