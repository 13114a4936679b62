#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Text.h"
#include "Map/VornMapFolders.h"

#include <set>
#include <unordered_map>

// One element of entities.json, in world units.
struct FVornMapEntity
{
    std::string ClassName;
    std::string TargetName;
    std::string Target;
    std::optional<FVector> Origin;
    double Yaw = 0;

    // It has geometry of its own: a mesh, or the box of a trigger.
    bool bBrush = false;
    std::string MeshFile;
    std::optional<FBox> Box;

    int32 Damage = 0;
    int32 SpawnFlags = 0;
    std::optional<int32> Count;
};

// What is read once from a map's folder and kept for the life of the process.
struct FVornMapData
{
    // In file order. The empty name is nobody's.
    std::vector<const FVornMapEntity*> FindNamed(std::string_view TargetName) const;
    // The path of a file of the map, whatever the case of its name. Nothing for one that is missing or lies outside.
    std::optional<std::string> FindFile(std::string_view FileName) const;
    // The same for whatever has the name, a folder or a link to nothing as well.
    std::optional<std::string> FindEntry(std::string_view FileName) const;
    // Read afresh; nothing when it is missing, or damaged: then Damage, when given, receives why, and otherwise the
    // log is told.
    std::optional<std::string> LoadText(std::string_view FileName, std::string* Damage = nullptr) const;
    // The same for an object; null when the file is missing or damaged.
    FJson LoadJson(std::string_view FileName, std::string* Damage = nullptr) const;

    // In lower case.
    std::string Name;
    // Empty when this machine does not have the map.
    std::string Folder;
    std::vector<FVornMapEntity> Entities;
    FJson Script;
    std::vector<FTransform> Spawns;

    void ReportDamage(std::string_view FileName, const std::string& Reason, std::string* Damage) const;

    // Maps are made on machines whose file names ignore case.
    std::set<std::string, Str::FLess> FileSpellings;
    // By the name in lower case.
    std::unordered_map<std::string, std::vector<int32>> EntitiesByName;
};

namespace VornMapData
{
constexpr const char* DefaultMap = "velden";

// Takes any text, in any case: what names no folder gives an empty map. An empty name is the default map.
const FVornMapData& GetMapData(const std::string& MapName);
} // namespace VornMapData
