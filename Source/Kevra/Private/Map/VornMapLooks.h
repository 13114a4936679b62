#pragma once

#include "Engine/Core/Text.h"

#include <set>
#include <vector>

class UWorld;
struct FVornMapData;
struct FVornMapEntity;

// A map may bring hand-made scenery: NAME_Art.glb, which is shown in place of what visual.json hides, and
// NAME_Dressing.glb, solid props on top of either look. What is hidden still collides.
struct FVornMapLooks
{
    // Puts the art level into the world, and reads what it replaces.
    static FVornMapLooks Load(UWorld& World, const FVornMapData& Map);
    // Once the world's own look and its weather are in place.
    static void LoadDressing(UWorld& World, const FVornMapData& Map);

    bool HidesSection(std::string_view Name) const;
    bool HidesBrush(const FVornMapEntity& Brush) const;

    std::set<std::string, Str::FLess> HiddenSections;
    std::set<std::string, Str::FLess> HiddenBrushes;
};

// The readers of the map's visual.json, which read it afresh each time; without the file a map has no art level and
// hides nothing.
namespace VornMapData
{
bool UsesArtLevel(const FVornMapData& Map);
// The entries under the key that are text and not empty. It does not report a damaged file.
std::vector<std::string> ReadVisualList(const FVornMapData& Map, std::string_view Key);
} // namespace VornMapData
