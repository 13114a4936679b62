#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// Folder paths carry no closing slash.
namespace Paths
{
// Holds Content/ and Config/. Until it is set, it is found from the program's own place.
const std::string& ProjectDir();
void SetProjectDir(std::string Folder);
// Holds the user's settings, saved files, logs and screenshots.
const std::string& SavedDir();
void SetSavedDir(std::string Folder);
std::string ContentDir();

// True for a relative path that cannot leave the folder that it is joined to. Check every name from outside.
bool StaysInside(std::string_view RelativePath);
// The same, for a single name without slashes.
bool IsPlainName(std::string_view Name);
} // namespace Paths

namespace Files
{
enum class EAccess : uint8
{
    Normal,
    OwnerOnly
};

bool FileExists(const std::string& Path);
bool DirectoryExists(const std::string& Path);
bool MakeDirectories(const std::string& Path);
bool Delete(const std::string& Path);
// Names only, sorted.
std::vector<std::string> ListFiles(const std::string& Folder);
std::vector<std::string> ListDirectories(const std::string& Folder);

std::optional<std::vector<uint8>> LoadBytes(const std::string& Path);
// As UTF-8, from UTF-8 or from UTF-16 with a byte order mark.
std::optional<std::string> LoadText(const std::string& Path);

// These make the folder, write under a temporary name and rename: a reader sees the old file or the new one.
bool SaveBytes(const std::string& Path, std::span<const uint8> Bytes, EAccess Access = EAccess::Normal);
bool SaveText(const std::string& Path, std::string_view Text, EAccess Access = EAccess::Normal);
} // namespace Files
