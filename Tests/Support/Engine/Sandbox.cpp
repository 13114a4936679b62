/*
 * Swaps the process-wide paths and command line for the sandbox's own and puts them back on
 * destruction. The configuration is reloaded after each change of folder, so that settings read
 * earlier do not linger.
 */
#include "Support/Engine/Sandbox.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"

#include <gtest/gtest.h>

#include <filesystem>

FSandbox::FSandbox()
    : PreviousProjectDir(Paths::ProjectDir()), PreviousSavedDir(Paths::SavedDir()),
      PreviousArguments(CommandLine::Get())
{
    Paths::SetSavedDir(GetPath());
    CommandLine::Set({});
    Config::Reload();
}

FSandbox::~FSandbox()
{
    Paths::SetProjectDir(PreviousProjectDir);
    Paths::SetSavedDir(PreviousSavedDir);
    CommandLine::Set(PreviousArguments);
    Config::Reload();
}

void FSandbox::UseGameIni(std::string_view Text) const
{
    WriteFile("Config/Game.ini", Text);
    UseAsProject();
}

void FSandbox::UseAsProject() const
{
    Paths::SetProjectDir(GetPath());
    Config::Reload();
}

void FSandbox::WriteFile(const std::string& RelativePath, std::string_view Text) const
{
    // A failed write marks the test as failed but does not stop it.
    EXPECT_TRUE(Files::SaveText(GetPath() + "/" + RelativePath, Text)) << RelativePath;
}

// Takes the content folder in force at the time of the call, so call it while the project to share
// from is still current. A second call throws, because the links already exist.
void FSandbox::LinkContentExcept(std::string_view OwnFolder) const
{
    Files::MakeDirectories(GetPath() + "/Content");
    for (const std::string& Name : Files::ListDirectories(Paths::ContentDir()))
        if (Name != OwnFolder)
            std::filesystem::create_directory_symlink(Paths::ContentDir() + "/" + Name, GetPath() + "/Content/" + Name);
}
