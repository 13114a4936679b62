/*
 * Checks loading, saving and setting aside of files in a sandbox folder, and which names may come
 * from outside. Saves go through a temporary file named after the process, so an interrupted one
 * leaves the old text whole; LoadOwnText later clears such leftovers and moves a damaged file out
 * of the way.
 */
#include "Engine/Core/Files.h"
#include "Support/Engine/Sandbox.h"

#include <filesystem>
#include <gmock/gmock.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_view_literals;

TEST(Files, TextOfAnyEncodingLoadsAsUtf8)
{
    const FSandbox Sandbox;
    // The same two characters as UTF-8 without and with a byte order mark, then as UTF-16 in both
    // byte orders, where the second takes a surrogate pair. The sv suffix keeps the zero bytes
    // that would end a plain string.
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
    std::string Reason;
    // The target is a folder, so the text cannot take its place, and the temporary file has to go
    // again.
    EXPECT_FALSE(Files::SaveText(Sandbox.GetPath() + "/taken", "text", Files::EAccess::Normal, &Reason));
    EXPECT_EQ(Reason, "Is a directory");
    EXPECT_TRUE(Files::ListFiles(Sandbox.GetPath()).empty());
}

TEST(Files, AnOwnFileThatIsDamagedIsKeptAsideAndNamedOnce)
{
    const FSandbox Sandbox;
    const std::string Path = Sandbox.GetPath() + "/own.txt";
    const auto RefuseBang = [](std::string_view Text) -> std::optional<std::string> {
        return Text.starts_with('!') ? std::optional<std::string>("a bang") : std::nullopt;
    };
    // A null Reason marks the text that must load. The limit passed below is 10 bytes.
    const struct
    {
        const char* Text;
        const char* Reason;
    } Cases[] = {{"sound", nullptr}, {"!broken", "a bang"}, {"far too long", "12 bytes"}};
    for (const auto& Case : Cases)
    {
        Sandbox.WriteFile("own.txt", Case.Text);
        const std::optional<std::string> Text = Files::LoadOwnText(Path, RefuseBang, 10);
        EXPECT_EQ(Text.has_value(), !Case.Reason) << Case.Text;
        EXPECT_EQ(Files::FileExists(Path), !Case.Reason) << Case.Text;
        if (!Case.Reason)
            continue;
        EXPECT_EQ(Files::LoadText(Path + ".bad"), Case.Text);
        EXPECT_EQ(Files::GetSetAsideFiles().back().Path, Path);
        EXPECT_THAT(Files::GetSetAsideFiles().back().Reason, testing::HasSubstr(Case.Reason));
        EXPECT_THAT(Sandbox.GetLog(), testing::HasSubstr("kept as own.txt.bad"));
        // Gone, so the next start is told nothing.
        EXPECT_FALSE(Files::LoadOwnText(Path, RefuseBang, 10));
    }
    // The list grows over the life of the process: two damaged files are in it, and the repeated
    // loads of the missing file added nothing.
    EXPECT_EQ(Num(Files::GetSetAsideFiles()), 2);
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
        // Has to stop the test here: with -1 the kill below would go to every process it may
        // signal.
        ASSERT_GE(Saver, 0);
        // The child saves until it is killed; the parent skips the loop. The versions differ in
        // letter and length, so a mixture or a cut would match neither.
        for (size_t Save = 0; Saver == 0; ++Save)
            Files::SaveText(Path, Versions[Save % 2]);
        usleep(Attempt * 1000);
        kill(Saver, SIGKILL);
        waitpid(Saver, nullptr, 0);

        const std::optional<std::string> Left = Files::LoadText(Path);
        ASSERT_TRUE(Left == Versions[0] || Left == Versions[1]) << Left.value_or("").size() << " bytes";
    }

    // What the killed saves left behind goes at the next start, but not what a running program is writing.
    const std::string Running = Printf("settings.%d-0.tmp", getpid());
    Sandbox.WriteFile(Running, "in the middle of a save");
    Sandbox.WriteFile("settings.2147483647-0.tmp", "of a program that is gone");
    Files::LoadOwnText(Path);
    EXPECT_EQ(Files::ListFiles(Sandbox.GetPath()), (std::vector<std::string>{"settings", Running}));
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
    // Both slashes separate folders, and a zero byte would cut the name short for the system. Two
    // dots inside a name, as in the accepted path below, are harmless.
    for (const std::string_view Path : {""sv, "/etc"sv, ".."sv, "a/../../b"sv, "a\\..\\b"sv, "a\0b"sv})
        EXPECT_FALSE(Paths::StaysInside(Path)) << Path;
    EXPECT_TRUE(Paths::StaysInside("brushes/door..1.obj"));
    EXPECT_FALSE(Paths::IsPlainName("brushes/door.obj"));
}
