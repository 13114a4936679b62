/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with its
 * contents.
 */
#include "Support/Engine/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

namespace
{
std::string MakeFolder()
{
    std::string Pattern = std::filesystem::temp_directory_path() / "kevra-XXXXXX";
    return mkdtemp(Pattern.data());
}
} // namespace

FTemporaryFolder::FTemporaryFolder() : Path(MakeFolder()) {}

FTemporaryFolder::~FTemporaryFolder()
{
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
}
