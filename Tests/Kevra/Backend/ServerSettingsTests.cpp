/*
 * Checks how a server's settings come together from the ini, the command line, the dashboard's
 * replies and the cache of the last reply. FVornServerConfig::Load builds the starting values;
 * FVornServerSettings::Apply then writes a reply over them through Target, which reaches the same
 * Server object and the fixture's callbacks. Apply also writes the cache that ApplyCache reads
 * after a restart.
 */
#include "Backend/VornServerConfig.h"
#include "Backend/VornServerSettings.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/GameModule.h"
#include "Engine/Framework/LaunchOptions.h"
#include "Support/Engine/Sandbox.h"

#include <filesystem>
#include <gmock/gmock.h>

using testing::ElementsAre;

class ServerSettings : public testing::Test
{
protected:
    // Only velden is a playable map: it has a world.obj, here a single triangle. The folder
    // "unfinished" lacks one and "gone" has no folder, so both must drop out of a rotation.
    ServerSettings()
    {
        Sandbox.WriteFile("Content/Maps/Velden/world.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nusemtl grass\nf 1 2 3\n");
        Sandbox.WriteFile("Content/Maps/unfinished/visual.json", "");
        Sandbox.UseGameIni(
            "[Kevra.Server]\nName=Ini\nMaxPlayers=12\nAfkSeconds=5\n+MapRotation=velden\n+MapRotation=gone");
    }

    // A reply in which the dashboard has set every key.
    static FJson Pushed(std::string_view SettingsJson)
    {
        // Apply takes a key only when its source is "dashboard", so each key of the settings gets
        // that entry. The version 7 lets a test tell a pushed reply from a fresh start at 0.
        const FJson Settings = FJson::Parse(SettingsJson);
        FJson Sources = FJson::Object();
        for (const FJson::FMember& Setting : Settings.GetMembers())
            Sources.Set(Setting.Key, "dashboard");
        return FJson::Object({{"settings", Settings}, {"source", Sources}, {"version", 7}});
    }

    FSandbox Sandbox;
    FVornServerConfig Server;
    FVornServerSettings Settings;
    int32 PlayerLimit = 0;
    std::string Weather;
    std::vector<float> Hours;
    // Declared after the members it uses. Tests may assign a new value to Server or Settings,
    // since the objects themselves stay where they are. The last callback ignores its argument.
    const FVornSettingsTarget Target{Server, [this](int32 Limit) { PlayerLimit = Limit; },
                                     [this](const std::string& Name) { Weather = Name; },
                                     [this](float Hour) { Hours.push_back(Hour); }, [](float) {}};
};

TEST_F(ServerSettings, SwitchesBeatOptionsWhichBeatTheIni)
{
    Server = FVornServerConfig::Load();
    EXPECT_EQ(std::tie(Server.Name, Server.MaxPlayers, Server.AfkSeconds), std::tuple("Ini", 12, 5));
    EXPECT_THAT(Server.MapRotation, ElementsAre("velden"));

    // Values are brought into range rather than refused: 60 letters become 48, 100 players 64 and
    // -3 slots 0. The switches -VornNoAfk and -VornNoVote win over the options beside them. In the
    // rotation names are trimmed and lowered; the empty entry, the path and the unfinished map go,
    // but the repeated velden stays.
    CommandLine::Set({"-ServerName=  " + std::string(60, 'n'), "-MaxPlayers=100", "-PrivateSlots=-3", "-VornNoAfk",
                      "-AfkSeconds=9", "-VornNoVote", "-AllowVote=true", "-WeaponDrop=on",
                      "-MapRotation= VELDEN ,unfinished,,../Maps/Velden,velden"});
    Server = FVornServerConfig::Load();
    EXPECT_EQ(Server.Name, std::string(48, 'n'));
    EXPECT_EQ(std::tie(Server.MaxPlayers, Server.PrivateSlots, Server.AfkSeconds), std::tuple(64, 0, 0));
    EXPECT_TRUE(!Server.AllowVote && Server.WeaponDrop && Server.Killcam);
    EXPECT_THAT(Server.MapRotation, ElementsAre("velden", "velden"));
}

TEST_F(ServerSettings, AMistypedNumberKeepsTheValueBeforeIt)
{
    // "abc" and "1.5" leave the ini's 12 and 5 in place; 1.5 is not cut to 1. Spaces around a
    // whole number do no harm.
    CommandLine::Set({"-MaxPlayers=abc", "-AfkSeconds=1.5", "-PrivateSlots= 4 "});
    Server = FVornServerConfig::Load();
    EXPECT_EQ(std::tie(Server.MaxPlayers, Server.AfkSeconds, Server.PrivateSlots), std::tuple(12, 5, 4));
}

// A misspelt password option would leave the server open. What the code reads is known, whatever the case; what it
// does not is named with the known option nearest to it, when one is near.
TEST_F(ServerSettings, AnOptionThatNoCodeReadsIsNamedWithTheNearestKnownOne)
{
    CommandLine::Set({"/Game/Maps/VornBase", "-ServerPasword=secret123", "-Bogus=1", "-serverPASSWORD=x", "-FixedStep",
                      "-VornNetStats=5", "-Set=vorn.JoinOverlay=0", "-Port=7777", "-VornBotsOnly", "-VornTestChat=hi",
                      "-VornShowPref", "--help"});
    // The order is that of the command line, on which the comparison by index relies. The map path
    // is no option, and "serverPASSWORD" is known in spite of its case.
    const std::vector<CommandLine::FUnknownOption> Unknown = CommandLine::FindUnknownOptions();
    ASSERT_EQ(Num(Unknown), 3);
    const std::pair<std::string, std::optional<std::string>> Expected[] = {
        {"ServerPasword", "ServerPassword"}, {"Bogus", std::nullopt}, {"VornShowPref", "VornShowPerf"}};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        EXPECT_EQ(Unknown[Index].Name, Expected[Index].first);
        EXPECT_EQ(Unknown[Index].Nearest, Expected[Index].second) << Expected[Index].first;
    }

    // Every option that the help lists is one that the code reads.
    const std::unique_ptr<IGameModule> Module = CreateGameModule();
    // The help differs between server and client, so both are read.
    for (const bool bDedicatedServer : {true, false})
        for (const std::string& Line : Str::SplitLines(FLaunchOptions::MakeHelp(*Module, bDedicatedServer)))
            if (const std::string Usage = Str::Trim(Line); Usage.starts_with('-'))
            {
                // Cuts the name out of a usage line: in "-Name=x" the "=" is at 5, so 4 characters
                // are taken from 1. Without any of the three marks the count is huge and substr
                // takes the rest.
                const std::string Name = Usage.substr(1, Usage.find_first_of("[= ") - 1);
                EXPECT_TRUE(CommandLine::IsKnown(Name)) << Line;
            }
}

TEST_F(ServerSettings, ThePasswordIgnoresCase)
{
    std::string Error;
    // With no password set, whatever the player sends is accepted.
    EXPECT_TRUE(Server.CheckPassword("?Password=any", Error));
    Server.Password = "Sesame";
    EXPECT_TRUE(Server.CheckPassword("?VornName=Jo?Password=sESAME", Error));
    // The right word under another option must not count as the password.
    EXPECT_FALSE(Server.CheckPassword("?VornName=Sesame", Error));
    EXPECT_EQ(Error, "Wrong server password");
}

TEST_F(ServerSettings, APasswordThatCanBeGuessedIsNamedOnceAtStart)
{
    // The second number is the length that the warning names, 0 for no warning. Length counts
    // characters, not bytes: seven accented letters fill 14 bytes in UTF-8 and are still too
    // short, while eight plain ones pass. An empty password means an open server and is not
    // reported here.
    const std::pair<const char*, int32> Cases[] = {
        {"abc", 3}, {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", 7}, {"abcdefgh", 0}, {"", 0}};
    for (const auto& [Password, Length] : Cases)
    {
        CommandLine::Set({Printf("-ServerPassword=%s", Password)});
        const size_t LogStart = Sandbox.GetLog().size();
        Server = FVornServerConfig::Load();
        const std::string Log = Sandbox.GetLog().substr(LogStart);
        const std::string Warning = Printf("password is only %d characters long", Length);
        EXPECT_EQ(Str::Split(Log, "so it can be guessed", false).size(), Length ? 2 : 1) << Password << "\n" << Log;
        EXPECT_EQ(Str::Contains(Log, Warning), Length > 0) << Log;
    }
}

TEST_F(ServerSettings, TheDashboardsTextsReachPlayersWithoutAControlCharacter)
{
    // The raw string leaves the escapes to the JSON parser. CR and LF together become one
    // backslash and n, the form in which the motd carries a line break; ESC, BEL, U+0085 and NUL
    // become one space each. In the name a line break becomes a space too, and the space left by
    // U+009B at the end is trimmed.
    Settings.Apply(
        Pushed(R"({"motd": "Hi\u001b[2J\r\nRules\u0007 here\\nbye\u0085\u0000!", "name": "Evil\nServer\u009b"})"),
        Target);
    EXPECT_EQ(Server.Motd, "Hi [2J\\nRules  here\\nbye  !");
    EXPECT_EQ(Server.Name, "Evil Server");
}

TEST_F(ServerSettings, OnlyWhatTheDashboardSetApplies)
{
    // Without a source nothing applies and the default of 32 players stays, yet the version is
    // taken over.
    Settings.Apply(FJson::Parse(R"({"settings": {"maxPlayers": 5}, "version": 3})"), Target);
    EXPECT_EQ(std::pair(Server.MaxPlayers, Settings.GetVersion()), std::pair(32, 3));

    // The text "80" is read as a number and limited to 64, and the number 1234 becomes the
    // password's text. An array is no number of seconds, so the default 60 stays.
    Settings.Apply(FJson::Parse(R"({
        "settings": {"maxPlayers": "80", "password": 1234, "name": "Default", "motd": "Sourceless", "afkSeconds": []},
        "source": {"maxPlayers": "dashboard", "password": "dashboard", "name": "Default", "afkSeconds": "dashboard"}})"),
                   Target);
    EXPECT_EQ(std::tie(PlayerLimit, Server.Password, Server.Name, Server.Motd, Server.AfkSeconds),
              std::tuple(64, "1234", "Kevra server", "", 60));
}

TEST_F(ServerSettings, TheyReachTheConsoleVariables)
{
    // Makes sure that the name is registered, because the next line dereferences what Find
    // returns.
    const FConsoleVariable StandIn("vorn.LagCompMaxMs", 0, "");
    FConsoleVariable& Variable = *FConsoleVariable::Find("vorn.LagCompMaxMs");
    const double Before = Variable.GetDouble();

    Settings.Apply(Pushed(R"({"lagCompMaxMs": 123})"), Target);
    EXPECT_EQ(Variable.GetInt(), 123);
    // The variable may outlive this test, so its value is put back.
    Variable.Set(Before);
}

TEST_F(ServerSettings, OnlyTheFirstReplySetsTheHourAndTheBaselineRates)
{
    // The first reply's 30 becomes the baseline and reports no change. 60 differs from it, so
    // Apply returns true, and a reply without the key returns false again. The hour 20 never
    // reaches the callback.
    EXPECT_FALSE(Settings.Apply(Pushed(R"({"timeOfDay": 6, "tickRate": 30})"), Target));
    EXPECT_TRUE(Settings.Apply(Pushed(R"({"timeOfDay": 20, "tickRate": 60})"), Target));
    EXPECT_FALSE(Settings.Apply(Pushed("{}"), Target));
    EXPECT_THAT(Hours, ElementsAre(6));
}

TEST_F(ServerSettings, ADamagedCacheIsKeptAsideAndChangesNothing)
{
    // Cut off in the middle of a string. The text is 57 characters long, so the parser stops at
    // column 58. "Cached" stands complete before the cut and still must not apply.
    Sandbox.WriteFile("VornSettingsCache.json", R"({"settings": {"name": "Cached"}, "source": {"name": "dash)");
    Settings.ApplyCache(Target);
    EXPECT_EQ(Server.Name, FVornServerConfig().Name);
    EXPECT_TRUE(Files::FileExists(Sandbox.GetPath() + "/VornSettingsCache.json.bad"));
    EXPECT_THAT(
        Sandbox.GetLog(),
        testing::HasSubstr(
            "VornSettingsCache.json cannot be read (line 1, column 58: invalid string: missing closing quote)"));
}

TEST_F(ServerSettings, TheySurviveARestartInAPrivateFile)
{
    using std::filesystem::perms;
    Settings.Apply(Pushed(R"({"password": "Sesame", "weather": "storm", "mapRotation": ["VELDEN", "gone"]})"), Target);
    EXPECT_EQ(std::filesystem::status(Sandbox.GetPath() + "/VornSettingsCache.json").permissions(),
              perms::owner_read | perms::owner_write);

    // Plays the restart: settings and config go back to their defaults, and only the file remains.
    // It brings back the values but not the version 7.
    Server = {};
    Settings = {};
    Weather = "";
    Settings.ApplyCache(Target);
    EXPECT_EQ(std::tie(Server.Password, Weather), std::tuple("Sesame", "storm"));
    EXPECT_THAT(Server.MapRotation, ElementsAre("velden"));
    EXPECT_EQ(Settings.GetVersion(), 0);
    // The file holds the password in readable form, hence its mode; the log must not repeat it.
    EXPECT_THAT(Sandbox.GetLog(), testing::Not(testing::HasSubstr("Sesame")));
}
