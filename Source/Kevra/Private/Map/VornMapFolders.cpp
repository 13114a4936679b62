#include "Map/VornMapFolders.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace VornMapData
{
std::string GetMapFolder(std::string_view MapName)
{
    const std::string Root = Paths::ContentDir() + "/Maps";
    return MapName.empty() ? Root : Printf("%s/%s", Root, MapName);
}

std::vector<std::string> ListInstalledMaps()
{
    std::vector<std::string> Maps = Files::ListDirectories(GetMapFolder(""));
    std::erase_if(Maps, [](const std::string& Map) { return !Files::FileExists(GetMapFolder(Map) + "/world.obj"); });
    std::ranges::sort(Maps, Str::FLess());
    return Maps;
}

std::optional<std::string> FindInstalledMap(std::string_view MapName)
{
    for (const std::string& Map : ListInstalledMaps())
    {
        if (Str::Equals(Map, MapName))
            return Map;
    }
    return std::nullopt;
}
} // namespace VornMapData

std::string FormatMapName(std::string_view MapName)
{
    std::string Name(MapName);
    if (!Name.empty() && Name[0] >= 'a' && Name[0] <= 'z')
        Name[0] += 'A' - 'a';
    return Name;
}
