#pragma once

#include "Engine/Core/Math.h"

#include <string>
#include <vector>

// A generated town for benchmarks, the same on every run: cobbled streets between houses that have doors, windows,
// stairs and an upper floor.
struct FTown
{
    // Three corners a triangle.
    std::vector<FVector3f> Corners;
    // On the ground, where the streets cross.
    std::vector<FVector> Crossings;

    static FTown Generate(int32 MinTriangles = 200000);

    int32 GetTriangleCount() const { return Num(Corners) / 3; }
    // 0, 1, 2...
    std::vector<uint32> MakeIndices() const;
    // As a converter writes a map's world.obj: no vertex shared, and a few hundred materials.
    std::string FormatAsObj() const;
};
