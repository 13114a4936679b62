#pragma once

#include "Engine/Core/Math.h"
#include "Map/VornMapFolders.h"

// What is read once from a map's folder and kept for the life of the process.
struct FVornMapData
{
    std::vector<FTransform> Spawns;
};

namespace VornMapData
{
constexpr const char* DefaultMap = "velden";

// An empty name is the default map.
const FVornMapData& GetMapData(const std::string& MapName);
} // namespace VornMapData
