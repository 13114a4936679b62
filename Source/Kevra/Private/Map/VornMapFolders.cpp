/*
 * Finds the maps that can be played on this machine. ListInstalledMaps drops each folder that has
 * no world.obj or in which no solid triangle is found, and FindInstalledMap searches what is left.
 * The check has to parse the whole world mesh, so IsPlayable remembers its outcome for the life of
 * the process.
 */
#include "Map/VornMapFolders.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Map/VornMapCollision.h"
#include "Map/VornObjFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace
{
// Maps are made on machines whose file names ignore case. Of any kind, so that a folder or a link to nothing by the
// file's name is named as what it is.
std::optional<std::string> FindEntry(const std::string& Folder, std::string_view FileName)
{
    for (const std::string& File : Files::ListEntries(Folder))
        if (Str::Equals(File, FileName))
            return Folder + "/" + File;
    return std::nullopt;
}

std::string GetWorldPath(const std::string& Folder)
{
    // A missing file still gets a path, so that the caller has something to ask the size of or to
    // name in an error.
    return FindEntry(Folder, "world.obj").value_or(Folder + "/world.obj");
}

bool IsSolid(const FVornObjSection& Section, const std::set<std::string, Str::FLess>& NonSolidSections)
{
    if (NonSolidSections.contains(Section.Name))
        return false;
    // One triangle with an area is enough. The cross product is zero for corners on one line, such
    // as X = 0, 10 and 20, while (0, 0), (10, 0) and (0, 10) give 100. The sum is on the left
    // because the unsigned size minus 2 would wrap round for an empty section.
    for (size_t First = 0; First + 2 < Section.Corners.size(); First += 3)
    {
        const FVector A = Section.Corners[First], B = Section.Corners[First + 1], C = Section.Corners[First + 2];
        if ((B - A).Cross(C - A).SizeSquared() > 0)
            return true;
    }
    return false;
}

// Why a player could not stand anywhere on the map, or nothing.
std::optional<std::string> FindEmptiness(const std::string& Folder)
{
    const std::string WorldPath = GetWorldPath(Folder);
    const std::optional<std::string> Text = Files::FileExists(WorldPath) ? Files::LoadText(WorldPath) : std::nullopt;
    if (!Text)
    {
        const int Error = errno ? errno : EIO;
        return "world.obj kan niet gelezen worden: " + Files::FindReadFailure(WorldPath).value_or(strerror(Error));
    }

    FVornObjDroppedFaces Dropped;
    const std::vector<FVornObjSection> Sections = VornObj::ParseSections(*Text, &Dropped);
    const std::optional<std::string> CollisionPath = FindEntry(Folder, "collision.json");
    const FJson Collision = CollisionPath ? FJson::LoadFile(*CollisionPath) : FJson();
    // Without a readable collision file this set is empty, and every section may count as solid.
    const auto NonSolid = FVornMapCollision::Read(Collision).NonSolidSections;
    if (std::ranges::any_of(Sections, [&](const FVornObjSection& Section) { return IsSolid(Section, NonSolid); }))
        return std::nullopt;
    // The dropped faces matter only now that nothing solid was found. When both counts are above
    // zero, only this first one is reported.
    if (Dropped.BeforeFirstSection > 0)
        return Printf("world.obj heeft geen vast vlak: %d vlakken staan voor de eerste \"usemtl\", en die worden "
                      "overgeslagen",
                      Dropped.BeforeFirstSection);
    if (Dropped.WithoutPoint > 0)
        return Printf("world.obj heeft geen vast vlak: %d vlakken hebben een hoek die niet bestaat of niet binnen "
                      "100 km ligt (of geen getal is), en die worden overgeslagen",
                      Dropped.WithoutPoint);
    return "world.obj heeft geen vast vlak om op te staan";
}

// Read once for each world.obj, whose size tells a changed file.
bool IsPlayable(const std::string& Folder)
{
    static std::map<std::pair<std::string, uint64>, bool> Known;
    // A file whose size cannot be found counts as size 0.
    const auto Key = std::pair(Folder, Files::GetSize(GetWorldPath(Folder)).value_or(0));
    if (const auto Found = Known.find(Key); Found != Known.end())
        return Found->second;

    const std::optional<std::string> Emptiness = FindEmptiness(Folder);
    // Reached once for each folder and size, so listing the maps repeatedly does not repeat the
    // warning.
    if (Emptiness)
        Log::Warning("Map %s overgeslagen: %s", Folder.substr(Folder.rfind('/') + 1), *Emptiness);
    return Known[Key] = !Emptiness;
}
} // namespace

namespace VornMapData
{
std::string GetMapFolder(std::string_view MapName)
{
    // The path is only put together, not looked up. An empty name gives the folder that holds all
    // maps, which the listings start from.
    const std::string Root = Paths::ContentDir() + "/Maps";
    return MapName.empty() ? Root : Printf("%s/%s", Root, MapName);
}

std::vector<std::string> ListInstalledMaps()
{
    std::vector<std::string> Maps = Files::ListDirectories(GetMapFolder(""));
    // The test for world.obj comes first, so that a folder without one is left out silently
    // instead of with a warning.
    std::erase_if(Maps, [](const std::string& Map) {
        return !FindEntry(GetMapFolder(Map), "world.obj") || !IsPlayable(GetMapFolder(Map));
    });
    std::ranges::sort(Maps, Str::FLess());
    return Maps;
}

std::optional<std::string> FindInstalledMap(std::string_view MapName)
{
    // The folders are listed anew on each call, so a map that was copied in meanwhile is found.
    // The result has the spelling of the folder, not that of the question.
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
    // Only a plain a to z is raised: "velden" becomes "Velden", and a name that starts with a
    // digit or an accented letter stays as it is.
    if (!Name.empty() && Name[0] >= 'a' && Name[0] <= 'z')
        Name[0] += 'A' - 'a';
    return Name;
}
