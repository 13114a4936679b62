/*
 * Runs the content builder as a separate process on a temporary folder, then judges it by its exit
 * code and by the files that it leaves there.
 */
#include "Engine/Core/Files.h"
#include "Support/Engine/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
bool RunBuilder(const std::string& Folder, const std::string& Job)
{
    // The builder is expected in the same folder as the running test program, so the working
    // directory does not matter.
    const std::string Program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("ContentBuilder");
    // Job stays outside the quotes so that "devices nonsense" reaches the builder as two
    // arguments.
    return std::system(("'" + Program + "' '" + Folder + "' " + Job + " >/dev/null 2>&1").c_str()) == 0;
}
} // namespace

TEST(ContentBuilder, KeepsAFileThatAUserReplacedUntilItIsDeleted)
{
    const FTemporaryFolder Content;
    const std::string Mine = Content.Path + "/Armory/Throwables/Mine/SM_Mine.glb";
    ASSERT_TRUE(RunBuilder(Content.Path, "devices"));
    const auto Built = Files::LoadBytes(Mine);
    ASSERT_TRUE(Built);

    ASSERT_TRUE(Files::SaveText(Mine, "an artist's own"));
    // The second run catches a builder that spares the file once but then takes it for its own
    // output.
    for (int32 Run = 0; Run < 2; ++Run)
        EXPECT_TRUE(RunBuilder(Content.Path, "devices"));
    EXPECT_EQ(Files::LoadText(Mine), "an artist's own");

    Files::Delete(Mine);
    EXPECT_TRUE(RunBuilder(Content.Path, "devices"));
    EXPECT_TRUE(Files::LoadBytes(Mine) == Built);
}

TEST(ContentBuilder, FailsOnAnUnknownJobOrAFileThatItCannotWrite)
{
    const FTemporaryFolder Content;
    EXPECT_FALSE(RunBuilder(Content.Path, "devices nonsense"));
    ASSERT_TRUE(Files::SaveText(Content.Path + "/Armory", "a file where a folder belongs"));
    EXPECT_FALSE(RunBuilder(Content.Path, "devices"));
}
