/*
 * Reads a map's folder into memory and gives every caller the same copy. GetMapData is the way in
 * and runs ReadMap when a map is first asked for. ReadMap needs a fixed order: the folder and its
 * file names come first, because each later file is looked up through them, and the name index and
 * spawns are made from the entities. A file that cannot be read gives an empty result and a
 * reason, which goes to the caller's string or to the log.
 */
#include "Map/VornMapData.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"
#include "Map/VornMapValues.h"

#include <cerrno>
#include <cstring>

using namespace VornMapData;

namespace
{
constexpr int32 DefaultHurtDamage = 5;
constexpr double SpawnLiftCm = 100;

// Gives the folder as it is spelled on disk, so "velden" finds "Velden". The name is only compared
// with the folders that exist, so a text such as "../x" matches none and gives an empty string.
std::string FindFolder(std::string_view MapName)
{
    for (const std::string& Folder : Files::ListDirectories(GetMapFolder("")))
        if (Str::Equals(Folder, MapName))
            return GetMapFolder(Folder);
    return {};
}

// Damage falls back to 5 when it is absent, while a written 0 stays 0. Origin, Box and Count
// remain optional, so that their users can tell absent from zero.
FVornMapEntity ReadEntity(const FJson& Json)
{
    return {.ClassName = ReadText(Json["classname"]),
            .TargetName = ReadText(Json["targetname"]),
            .Target = ReadText(Json["target"]),
            .Origin = ReadPosition(Json["origin"]),
            .Yaw = ReadAngles(Json["angles"]).value_or(FRotator()).Yaw,
            .bBrush = Json.Has("modelIndex"),
            .MeshFile = ReadText(Json["meshFile"]),
            .Box = ReadBox(Json["mins"], Json["maxs"]),
            .Damage = ReadInteger(Json["dmg"]).value_or(DefaultHurtDamage),
            .SpawnFlags = ReadInteger(Json["spawnflags"]).value_or(0),
            .Count = ReadInteger(Json["count"])};
}

std::vector<FTransform> FindSpawns(const std::vector<FVornMapEntity>& Entities, std::string_view ClassName)
{
    std::vector<FTransform> Spawns;
    // An entity without an origin is no spawn. One at height 20 gives a spawn at height 120, and
    // only its yaw is kept.
    for (const FVornMapEntity& Entity : Entities)
        if (Entity.Origin && Str::Equals(Entity.ClassName, ClassName))
            Spawns.emplace_back(FRotator(0, Entity.Yaw, 0), *Entity.Origin + FVector(0, 0, SpawnLiftCm));
    return Spawns;
}

FVornMapData ReadMap(const std::string& Name)
{
    FVornMapData Map{.Name = Name, .Folder = FindFolder(Name)};
    for (const std::string& File : Files::ListEntries(Map.Folder))
        Map.FileSpellings.insert(File);
    const FJson EntityFile = Map.LoadJson("entities.json");
    for (const FJson& Element : EntityFile["entities"].GetElements())
        if (Element.IsObject())
            Map.Entities.push_back(ReadEntity(Element));
    // Indices stay right when the whole map is moved or copied, which pointers to the entities
    // would not. They are added in ascending order, and FindNamed gets its file order from that.
    for (int32 Index = 0; Index < Num(Map.Entities); ++Index)
        if (const std::string& TargetName = Map.Entities[Index].TargetName; !TargetName.empty())
            Map.EntitiesByName[Str::ToLower(TargetName)].push_back(Index);

    Map.Script = Map.LoadJson("script.json");
    Map.Spawns = FindSpawns(Map.Entities, "mp_tdm_spawn");
    // A fallback, not an addition: a single mp_tdm_spawn with an origin is enough for the others
    // to be ignored.
    if (Map.Spawns.empty())
        Map.Spawns = FindSpawns(Map.Entities, "mp_dm_spawn");
    Log::Info("Map %s: %d entities, %d spawns", Name, Num(Map.Entities), Num(Map.Spawns));
    return Map;
}
} // namespace

std::vector<const FVornMapEntity*> FVornMapData::FindNamed(std::string_view TargetName) const
{
    std::vector<const FVornMapEntity*> Found;
    if (const std::vector<int32>* Indices = FindValue(EntitiesByName, Str::ToLower(TargetName)))
        for (const int32 Index : *Indices)
            Found.push_back(&Entities[Index]);
    return Found;
}

std::optional<std::string> FVornMapData::FindEntry(std::string_view FileName) const
{
    // With an empty folder the path below would start at the root of the file system.
    if (Folder.empty() || !Paths::StaysInside(FileName))
        return std::nullopt;
    const auto Spelling = FileSpellings.find(FileName);
    const std::string Path = Printf("%s/%s", Folder, Spelling != FileSpellings.end() ? *Spelling : FileName);
    return Files::EntryExists(Path) ? std::optional(Path) : std::nullopt;
}

std::optional<std::string> FVornMapData::FindFile(std::string_view FileName) const
{
    const std::optional<std::string> Path = FindEntry(FileName);
    return Path && Files::FileExists(*Path) ? Path : std::nullopt;
}

std::optional<std::string> FVornMapData::LoadText(std::string_view FileName, std::string* Damage) const
{
    // A folder or a link to nothing by the file's name is no file, but it is not missing either.
    const std::optional<std::string> Path = FindEntry(FileName);
    if (!Path)
        return std::nullopt;
    std::optional<std::string> Text = Files::FileExists(*Path) ? Files::LoadText(*Path) : std::nullopt;
    if (!Text)
    {
        // Taken before the calls below, which may change errno. A zero would read as success, so
        // it becomes a general read error.
        const int Error = errno ? errno : EIO;
        ReportDamage(FileName, Files::FindReadFailure(*Path).value_or(strerror(Error)), Damage);
    }
    return Text;
}

FJson FVornMapData::LoadJson(std::string_view FileName, std::string* Damage) const
{
    std::string Reason;
    FJson Json;
    // The reason is collected here first, so that failures of reading and of parsing are reported
    // in one place. A missing file leaves it empty and is not reported at all.
    if (const std::optional<std::string> Text = LoadText(FileName, &Reason))
    {
        Json = FJson::Parse(*Text, &Reason);
        // Valid JSON of another kind, such as a list, parses without a reason and gets one here.
        if (!Json.IsObject() && Reason.empty())
            Reason = "geen JSON-object";
    }
    if (!Reason.empty())
        ReportDamage(FileName, Reason, Damage);
    return Json.IsObject() ? Json : FJson();
}

void FVornMapData::ReportDamage(std::string_view FileName, const std::string& Reason, std::string* Damage) const
{
    if (Damage)
        *Damage = Reason;
    else
        Log::Warning("Map %s: %s kan niet gelezen worden: %s", Name, FileName, Reason);
}

const FVornMapData& VornMapData::GetMapData(const std::string& MapName)
{
    // Elements of an unordered_map stay where they are when others are added, so the references
    // handed out keep pointing at their map. A map that is read again is replaced in place, under
    // the same address.
    static std::unordered_map<std::string, FVornMapData> Maps;

    const std::string Name = MapName.empty() ? DefaultMap : Str::ToLower(MapName);
    const auto [Entry, bNew] = Maps.try_emplace(GetMapFolder(Name));
    FVornMapData& Map = Entry->second;
    // A player who lacked a server's map may have copied it in since.
    if (bNew || (Map.Folder.empty() && !FindFolder(Name).empty()))
        Map = ReadMap(Name);
    return Map;
}
