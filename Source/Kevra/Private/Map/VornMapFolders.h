#pragma once

#include <optional>
#include <string>
#include <vector>

// A map is a folder below Content/Maps, and is installed when that holds a world.obj with something to stand on.
namespace VornMapData
{
// Touches no disk. A name from outside goes through FindInstalledMap first.
std::string GetMapFolder(std::string_view MapName);
// Sorted, ignoring case. Every call scans the disk, so a map copied in while the game runs is found. A map whose
// world.obj cannot be read or has no solid face is left out, and the log is told why once.
std::vector<std::string> ListInstalledMaps();
// The name as the folder spells it, given in any case.
std::optional<std::string> FindInstalledMap(std::string_view MapName);
} // namespace VornMapData

// As messages show it: with a capital.
std::string FormatMapName(std::string_view MapName);
