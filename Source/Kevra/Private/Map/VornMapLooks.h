#pragma once

#include "Engine/Core/Text.h"

#include <set>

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
