/*
 * Settles where the project and its saved data live, and tests whether path text stays inside a
 * folder. Each folder sits in a function-local static that is searched for on first use and can be
 * replaced later. The saved folder may fall back on the project folder, so a new project folder
 * has to be set before the first use of the saved one to count there.
 */
#include "Engine/Core/Files.h"

#include "Engine/Core/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
// Climbs from the program's folder to the nearest one with Config/Game.ini, without trying the
// root itself. If none has it, the program's folder serves, or "." if the link cannot be read.
std::string FindProjectDir()
{
    std::error_code Error;
    const std::filesystem::path ProgramDir = std::filesystem::read_symlink("/proc/self/exe", Error).parent_path();
    for (std::filesystem::path Folder = ProgramDir; Folder.has_relative_path(); Folder = Folder.parent_path())
    {
        if (Files::FileExists(Folder / "Config/Game.ini"))
            return Folder;
    }
    return ProgramDir.empty() ? "." : ProgramDir;
}

std::string FindSavedDir()
{
    // A relative value is passed over, as it would depend on the working directory.
    if (const char* DataHome = std::getenv("XDG_DATA_HOME"); DataHome && DataHome[0] == '/')
        return std::string(DataHome) + "/kevra";
    if (const char* Home = std::getenv("HOME"); Home && Home[0] == '/')
        return std::string(Home) + "/.local/share/kevra";
    return Paths::ProjectDir() + "/Saved";
}

std::string& StoredProjectDir()
{
    static std::string Folder = FindProjectDir();
    return Folder;
}

std::string& StoredSavedDir()
{
    static std::string Folder = FindSavedDir();
    return Folder;
}

std::string WithoutClosingSlash(std::string Folder)
{
    // A lone "/" keeps its slash, or the root would become an empty path.
    while (Folder.size() > 1 && Folder.ends_with('/'))
        Folder.pop_back();
    return Folder;
}
} // namespace

namespace Paths
{
const std::string& ProjectDir()
{
    return StoredProjectDir();
}

void SetProjectDir(std::string Folder)
{
    StoredProjectDir() = WithoutClosingSlash(std::move(Folder));
}

const std::string& SavedDir()
{
    return StoredSavedDir();
}

void SetSavedDir(std::string Folder)
{
    StoredSavedDir() = WithoutClosingSlash(std::move(Folder));
}

std::string ContentDir()
{
    return ProjectDir() + "/Content";
}

bool StaysInside(std::string_view RelativePath)
{
    // Each piece is judged by itself, so "Maps/../x" fails on its "..".
    return !RelativePath.empty() && !RelativePath.starts_with('/') &&
           std::ranges::all_of(Str::Split(RelativePath, "/"), IsPlainName);
}

bool IsPlainName(std::string_view Name)
{
    // As unsigned bytes, UTF-8 letters do not compare as below a space.
    const auto IsForbidden = [](uint8 Byte) { return Byte < ' ' || Byte == '/' || Byte == '\\' || Byte == ':'; };
    return !Name.empty() && Name != "." && Name != ".." && std::ranges::none_of(Name, IsForbidden);
}
} // namespace Paths
