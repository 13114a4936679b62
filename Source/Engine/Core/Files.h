#pragma once

#include "Engine/Core/Types.h"

#include <functional>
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
// Anything by that name: a folder, or a link that leads nowhere, too.
bool EntryExists(const std::string& Path);
// In the system's words, why the file at Path cannot be read ("Is a directory"); nothing when it can.
std::optional<std::string> FindReadFailure(const std::string& Path);
std::optional<uint64> GetSize(const std::string& Path);
// By users other than its owner, going by its mode.
bool IsReadableByOthers(const std::string& Path);
bool DirectoryExists(const std::string& Path);
bool MakeDirectories(const std::string& Path);
bool Delete(const std::string& Path);
// Names only, sorted.
std::vector<std::string> ListFiles(const std::string& Folder);
std::vector<std::string> ListDirectories(const std::string& Folder);
// Every entry, of any kind.
std::vector<std::string> ListEntries(const std::string& Folder);

std::optional<std::vector<uint8>> LoadBytes(const std::string& Path);
// As UTF-8, from UTF-8 or from UTF-16 with a byte order mark.
std::optional<std::string> LoadText(const std::string& Path);

// These make the folder, write under a temporary name and rename: a reader sees the old file or the new one. On a
// failure, Reason receives the system's words for it ("No space left on device").
bool SaveBytes(const std::string& Path, std::span<const uint8> Bytes, EAccess Access = EAccess::Normal,
               std::string* Reason = nullptr);
bool SaveText(const std::string& Path, std::string_view Text, EAccess Access = EAccess::Normal,
              std::string* Reason = nullptr);

// A file that the program saves itself and reads again at its next start: settings, key binds, loadouts, caches.
// The text is missing when the file is, or when it was damaged: then it is kept as Path + ".bad", named in the log
// with the reason, and listed by GetSetAsideFiles, and the caller goes on as without a file. Damaged is a file that
// exists but cannot be read, holds more than MaxBytes, or in whose text FindDamage finds fault (it gives the reason,
// or nothing). What a save of the file left behind when it was cut short is removed first.
using FFindDamage = std::function<std::optional<std::string>(std::string_view Text)>;
// Far beyond what any of them holds: the largest, a cache of a backend's reply, is some 4 MiB at most.
constexpr size_t MaxOwnFileBytes = 16 << 20;
std::optional<std::string> LoadOwnText(const std::string& Path, const FFindDamage& FindDamage = {},
                                       size_t MaxBytes = MaxOwnFileBytes);
// The temporary files of saves of Path whose program is gone.
void RemoveInterruptedSaves(const std::string& Path);

struct FSetAsideFile
{
    // Where the damaged file was.
    std::string Path;
    std::string Reason;
};
// By this process, in order, for the user to be told.
const std::vector<FSetAsideFile>& GetSetAsideFiles();
} // namespace Files
