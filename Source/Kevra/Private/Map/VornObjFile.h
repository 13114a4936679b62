#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Text.h"

#include <map>

// The triangles that follow one "usemtl" line.
struct FVornObjSection
{
    std::string Name;
    // Three for each triangle, in world units.
    std::vector<FVector3f> Corners;
};

struct FVornObjDroppedFaces
{
    int32 BeforeFirstSection = 0;
    int32 WithoutPoint = 0;
};

using FVornObjColors = std::map<std::string, FLinearColor, Str::FLess>;

// The small part of the Wavefront formats that maps use. Whatever else a file holds is passed over.
namespace VornObj
{
// Reads "v" (metres, Y up), "usemtl" and the first triangle of each "f". Each face before the first "usemtl" is left
// out, and so is a face with a corner that does not exist or is not a finite point within the world: Dropped counts
// them.
std::vector<FVornObjSection> ParseSections(std::string_view ObjText, FVornObjDroppedFaces* Dropped = nullptr);
// The "Kd" of each "newmtl".
FVornObjColors ParseColors(std::string_view MtlText);
} // namespace VornObj
