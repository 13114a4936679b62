#include "Engine/Core/Files.h"
#include "Support/Engine/Sandbox.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_view_literals;

TEST(Files, TextOfAnyEncodingLoadsAsUtf8)
{
    const FSandbox Sandbox;
    for (const std::string_view Bytes :
         {"ä😀"sv, "\xEF\xBB\xBFä😀"sv, "\xFF\xFE\xE4\x00\x3D\xD8\x00\xDE"sv, "\xFE\xFF\x00\xE4\xD8\x3D\xDE\x00"sv})
    {
        Sandbox.WriteFile("new/folder/text", Bytes);
        EXPECT_EQ(Files::LoadText(Sandbox.GetPath() + "/new/folder/text"), "ä😀");
    }
    EXPECT_FALSE(Files::LoadText(Sandbox.GetPath() + "/missing"));
    EXPECT_FALSE(Files::LoadText(Sandbox.GetPath() + "/new"));
}

TEST(Files, AFailedSaveIsReportedAndLeavesNothingBehind)
{
    const FSandbox Sandbox;
    Sandbox.WriteFile("taken/inside", "");
    EXPECT_FALSE(Files::SaveText(Sandbox.GetPath() + "/taken", "text"));
    EXPECT_TRUE(Files::ListFiles(Sandbox.GetPath()).empty());
}

TEST(Files, AProgramKilledWhileItSavesLeavesTheOldFileOrTheNew)
{
    const FSandbox Sandbox;
    const std::string Path = Sandbox.GetPath() + "/settings";
    const std::string Versions[] = {std::string(400000, 'a'), std::string(700000, 'b')};
    ASSERT_TRUE(Files::SaveText(Path, Versions[0]));

    for (int32 Attempt = 1; Attempt <= 20; ++Attempt)
    {
        const pid_t Saver = fork();
        ASSERT_GE(Saver, 0);
        for (size_t Save = 0; Saver == 0; ++Save)
            Files::SaveText(Path, Versions[Save % 2]);
        usleep(Attempt * 1000);
        kill(Saver, SIGKILL);
        waitpid(Saver, nullptr, 0);

        const std::optional<std::string> Left = Files::LoadText(Path);
        ASSERT_TRUE(Left == Versions[0] || Left == Versions[1]) << Left.value_or("").size() << " bytes";
    }
}

TEST(Files, ASecretReplacesAReadableFileWithAPrivateOne)
{
    using std::filesystem::perms;
    const FSandbox Sandbox;
    const std::string Path = Sandbox.GetPath() + "/secret";
    ASSERT_TRUE(Files::SaveText(Path, "old"));
    ASSERT_TRUE(Files::SaveText(Path, "new", Files::EAccess::OwnerOnly));
    EXPECT_EQ(std::filesystem::status(Path).permissions(), perms::owner_read | perms::owner_write);
}

TEST(Paths, ANameFromOutsideCannotLeaveItsFolder)
{
    for (const std::string_view Path : {""sv, "/etc"sv, ".."sv, "a/../../b"sv, "a\\..\\b"sv, "a\0b"sv})
        EXPECT_FALSE(Paths::StaysInside(Path)) << Path;
    EXPECT_TRUE(Paths::StaysInside("brushes/door..1.obj"));
    EXPECT_FALSE(Paths::IsPlainName("brushes/door.obj"));
}
