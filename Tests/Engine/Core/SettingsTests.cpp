/*
 * Drives the three sources of settings: ini files, the command line and console variables. The ini
 * tests work through files in a sandbox: they write or save GameUserSettings.ini, call
 * Config::Reload to read it afresh, then look at Config::UserSettings. Reload matters after a
 * save, since without it the checks would see the values still in memory.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Support/Engine/Sandbox.h"

#include <gmock/gmock.h>

TEST(Ini, ReadsSectionsArraysAndValuesAsWritten)
{
    // The first equals sign splits a line and the rest belongs to the value, even a semicolon,
    // which opens a comment only at the start of a line. [SERVER] continues [Server], so "three"
    // joins its array, and GetString gives the last entry.
    const FIniFile Ini = FIniFile::Parse("; Name=comment\r\n[Server]\r\n Name = a=b ; no comment\n"
                                         "Map=one\n+map=two\n[Other]\nMap=no\n[SERVER]\n+Map=three\nOpen=On");
    EXPECT_EQ(Ini.GetString("server", "NAME"), "a=b ; no comment");
    EXPECT_EQ(Ini.GetArray("Server", "Map"), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Ini.GetString("Server", "Map"), "three");
    EXPECT_EQ(Ini.GetBool("Server", "Open"), true);
    EXPECT_FALSE(Ini.GetInt("Other", "Open"));
}

TEST(Ini, AnyValueSurvivesSavingAndCannotAddKeys)
{
    const FSandbox Sandbox;
    // The last value would, if written raw, end its line and open a [Player] section with an Admin
    // key of its own.
    for (const char* Value : {"", " padded ", "\"quoted\"", "back\\n\\", "x\n[Player]\nAdmin=True\\"})
    {
        Config::UserSettings().SetString("Player", "Name", Value);
        Config::UserSettings().SetDouble("Display", "Gamma", 0.1f);
        Config::UserSettings().SetInt("Player", "Age", 3);
        ASSERT_TRUE(Config::UserSettings().Save());
        Config::Reload();

        // Reading the array also shows that each round replaces the one before instead of adding
        // to it.
        EXPECT_EQ(Config::UserSettings().GetArray("Player", "Name"), std::vector<std::string>{Value});
        EXPECT_FALSE(Config::UserSettings().GetString("Player", "Admin"));
    }
    // The float 0.1f is written as 0.1, without the extra digits it has as a double.
    EXPECT_TRUE(Config::UserSettings().ToString().ends_with("Age=3\n\n[Display]\nGamma=0.1\n"));
}

TEST(Ini, AUserSettingsFileThatIsNoIniIsKeptAsideAndTheDefaultsServe)
{
    const FSandbox Sandbox;
    const std::string Path = Sandbox.GetPath() + "/GameUserSettings.ini";
    const std::string Sound = "; mine\n[Kevra]\nName = Jo\n\n[Kevra.Binds]\njump=SpaceBar,\n";
    const std::pair<std::string, const char*> Damaged[] = {
        {Sound.substr(0, 20), "line 3 is no setting"},
        {"[Kevra]\nName=\x8F\xFF", "not UTF-8"},
        {std::string("[Kevra]\nName=J\0o\n", 15), "line 2 holds a zero byte"},
        {std::string(4096, '\0'), "line 1 holds a zero byte"},
        {std::string(Files::MaxOwnFileBytes + 1, '='), "more than"},
    };
    for (const auto& [Text, Reason] : Damaged)
    {
        Sandbox.WriteFile("GameUserSettings.ini", Text);
        Config::Reload();
        EXPECT_EQ(Config::UserSettings().ToString(), "") << Reason;
        EXPECT_THAT(Files::GetSetAsideFiles().back().Reason, testing::HasSubstr(Reason));
        // The damaged text is kept unchanged, and the copy from the previous round gives way to
        // it.
        EXPECT_EQ(Files::LoadText(Path + ".bad"), Text) << Reason;

        Config::UserSettings().SetString("Kevra", "Name", "Bo");
        ASSERT_TRUE(Config::UserSettings().Save());
        // Saving new settings writes the ini only and must leave the copy alone.
        EXPECT_EQ(Files::LoadText(Path + ".bad"), Text) << Reason;
    }

    Sandbox.WriteFile("GameUserSettings.ini", Sound);
    Config::Reload();
    EXPECT_EQ(Config::UserSettings().GetString("Kevra", "Name"), "Jo");
    // The sound file added no entry of its own.
    EXPECT_EQ(Num(Files::GetSetAsideFiles()), Num(Damaged));
}

TEST(CommandLine, AValueRunsToTheEndOfItsArgument)
{
    const FSandbox Sandbox;
    CommandLine::Set(
        {"map?Port=1", "-ServerPort=2", "-motd=Hello, (all) of you", "-NoVotes", "-Set=a=1", "-set=\"b=2\""});

    EXPECT_EQ(CommandLine::GetValue<"Motd">(), "Hello, (all) of you");
    EXPECT_EQ(CommandLine::GetValues<"Set">(), (std::vector<std::string>{"a=1", "b=2"}));
    // An option's whole name has to match: neither "map?Port=1" nor "-ServerPort=2" is Port.
    // Likewise "-NoVotes" is not NoVote, and "-motd=" has a value, so it is no switch.
    EXPECT_FALSE(CommandLine::GetInt<"Port">());
    EXPECT_TRUE(CommandLine::HasSwitch<"novotes">());
    EXPECT_FALSE(CommandLine::HasSwitch<"NoVote">());
    EXPECT_FALSE(CommandLine::HasSwitch<"Motd">());
}

TEST(ConsoleVariable, TakesNumbersAndTruthValuesOnly)
{
    FConsoleVariable Variable("test.Limit", 1, "");
    // Constructing a variable is enough to register it, and its name is found whatever the case.
    ASSERT_EQ(FConsoleVariable::Find("TEST.limit"), &Variable);

    EXPECT_TRUE(Variable.SetFromString("400.0"));
    // A refused text leaves the value as it was, so 400 still stands below.
    EXPECT_FALSE(Variable.SetFromString("many"));
    EXPECT_EQ(Variable.GetInt(), 400);
    EXPECT_TRUE(Variable.SetFromString("False"));
    EXPECT_FALSE(Variable.GetBool());
}
