#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Ini.h"
#include "Support/Engine/Sandbox.h"

#include <gtest/gtest.h>

TEST(Ini, ReadsSectionsArraysAndValuesAsWritten)
{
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
    for (const char* Value : {"", " padded ", "\"quoted\"", "back\\n\\", "x\n[Player]\nAdmin=True\\"})
    {
        Config::UserSettings().SetString("Player", "Name", Value);
        Config::UserSettings().SetDouble("Display", "Gamma", 0.1f);
        Config::UserSettings().SetInt("Player", "Age", 3);
        ASSERT_TRUE(Config::UserSettings().Save());
        Config::Reload();

        EXPECT_EQ(Config::UserSettings().GetArray("Player", "Name"), std::vector<std::string>{Value});
        EXPECT_FALSE(Config::UserSettings().GetString("Player", "Admin"));
    }
    EXPECT_TRUE(Config::UserSettings().ToString().ends_with("Age=3\n\n[Display]\nGamma=0.1\n"));
}

TEST(CommandLine, AValueRunsToTheEndOfItsArgument)
{
    const FSandbox Sandbox;
    CommandLine::Set(
        {"map?Port=1", "-ServerPort=2", "-motd=Hello, (all) of you", "-NoVotes", "-Set=a=1", "-set=\"b=2\""});

    EXPECT_EQ(CommandLine::GetValue("Motd"), "Hello, (all) of you");
    EXPECT_EQ(CommandLine::GetValues("Set"), (std::vector<std::string>{"a=1", "b=2"}));
    EXPECT_FALSE(CommandLine::GetInt("Port"));
    EXPECT_TRUE(CommandLine::HasSwitch("novotes"));
    EXPECT_FALSE(CommandLine::HasSwitch("NoVote"));
    EXPECT_FALSE(CommandLine::HasSwitch("Motd"));
}

TEST(ConsoleVariable, TakesNumbersAndTruthValuesOnly)
{
    FConsoleVariable Variable("test.Limit", 1, "");
    ASSERT_EQ(FConsoleVariable::Find("TEST.limit"), &Variable);

    EXPECT_TRUE(Variable.SetFromString("400.0"));
    EXPECT_FALSE(Variable.SetFromString("many"));
    EXPECT_EQ(Variable.GetInt(), 400);
    EXPECT_TRUE(Variable.SetFromString("False"));
    EXPECT_FALSE(Variable.GetBool());
}
