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

using FVornObjColors = std::map<std::string, FLinearColor, Str::FLess>;

// The small part of the Wavefront formats that maps use. Whatever else a file holds is passed over.
namespace VornObj
{
// Reads "v" (metres, Y up), "usemtl" and the first triangle of each "f". A face with a corner that does not exist, or
// is not a finite point, is left out, and so is each face before the first "usemtl": DroppedFaces counts those.
std::vector<FVornObjSection> ParseSections(std::string_view ObjText, int32* DroppedFaces = nullptr);
// The "Kd" of each "newmtl".
FVornObjColors ParseColors(std::string_view MtlText);
} // namespace VornObj
