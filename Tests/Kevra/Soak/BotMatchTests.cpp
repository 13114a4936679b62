/*
 * Plays matches with nobody but bots and checks that they get about and fight. The parameterised
 * test steps a shipped map frame by frame, hands each frame to an FBotWatch and judges the totals
 * it has gathered. A short run is judged by its mishaps alone, one of full length also by
 * infection wins and the links used. The last test builds a plain arena instead and waits until
 * both teams have made a kill.
 */
#include "BotWatch.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Support/Game/MapFolder.h"
#include "Support/Game/TestMatch.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
constexpr int32 FullHouse = 24;
constexpr double FullLengthSeconds = 1800;

// What a match of full length is sure to need. Velden's slide is too far out of the way for that.
using enum EVornBotLinkKind;
const std::map<std::string, std::vector<EVornBotLinkKind>> BusyLinks = {{"velden", {Ladder, Mantle, Lift, Teleporter}},
                                                                        {"quarwin", {Ladder, Mantle, Slide, Lift}}};

double GetSetting(const char* Name, double Default)
{
    const char* Value = std::getenv(Name);
    return Value ? Str::ToDouble(Value) : Default;
}

struct BotMatch : testing::TestWithParam<std::string>
{
    // With no other map to vote for, it is played again when its time is up.
    BotMatch()
    {
        const std::string Maps = Match.Sandbox.GetPath() + "/Content/Maps";
        std::filesystem::remove_all(Maps);
        Files::MakeDirectories(Maps);
        std::filesystem::create_directory_symlink(ShippedMap, Maps + "/" + GetParam());
    }

    // Members are initialised in the order of their declaration, so the content folder is asked
    // for before Match and its sandbox come into being.
    const std::string ShippedMap = Paths::ContentDir() + "/Maps/" + GetParam();
    FTestMatch Match{{"-VornBotsOnly"}};
};
} // namespace

// KEVRA_SOAK_SECONDS=1800 plays the full length, and KEVRA_SOAK_SEED another match.
TEST_P(BotMatch, BotsKeepMovingAndStayInTheWorld)
{
    const double Seconds = GetSetting("KEVRA_SOAK_SECONDS", 45);
    // Seeded before the match starts, so that choices made while starting are drawn from this seed
    // too.
    FMath::RandInit(static_cast<uint32>(GetSetting("KEVRA_SOAK_SEED", 1)));
    Match.Start(Printf("?VornMap=%s?VornBots=%d", GetParam(), FullHouse));
    Match.Session.Run(1);
    // However many bots the start options have brought in after a second, this fills up to 24
    // players.
    while (Num(Match.Game().Rules.Players) < FullHouse)
        Match.Game().AddBot();

    FBotWatch Watch;
    for (double Time = 0; Time < Seconds; Time += FTestSession::FrameSeconds)
    {
        Match.Session.Step();
        Watch.Observe(Match.Game());
    }
    std::cout << Watch.Describe() << '\n';

    EXPECT_TRUE(Watch.Mishaps.empty()) << Str::Join(Watch.Mishaps, "\n");
    // The default of 45 s ends here. Wins and crossings are a matter of chance in so short a time
    // and are asked for only from 1800 s on.
    if (Seconds < FullLengthSeconds)
        return;
    EXPECT_GT(Watch.RoundsWonByInfection, 0);
    // at() throws for a map without an entry, so a map added to the suite below needs its line in
    // BusyLinks as well.
    for (const EVornBotLinkKind Kind : BusyLinks.at(GetParam()))
        EXPECT_GT(Watch.LinksCrossed[Kind], 0) << "kind " << static_cast<int32>(Kind);
}

// The parameter becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ShippedMaps, BotMatch, testing::Values("velden", "quarwin"),
                         [](const auto& Info) { return Info.param; });

TEST(BareMap, BotsFindAndKillEachOtherWithOnlyAMeshAndSpawns)
{
    FTestMatch Match({"-VornBotsOnly"});
    FMapFolder Pit;
    Pit.AddBox("walls", {{-2500, -2500, 0}, {2500, 2500, 1000}});
    Pit.AddBox("house", {{-1000, -1000, 0}, {1000, 1000, 1000}});
    // The eight points lie 45 degrees apart on a circle of radius 2000: outside the house, whose
    // corners reach about 1414 from the centre, and inside the walls at 2500.
    for (int32 Index = 0; Index < 8; ++Index)
        Pit.AddPoint("mp_tdm_spawn", FRotator(0, 45 * Index, 0).Vector() * 2000);
    Pit.Write(Match.Sandbox, "arena");

    Match.Start("?VornBots=12");
    std::set<EVornTeam> SidesThatKilled;
    Match.Game().Rules.OnKillfeedEntry = [&](const FVornKillfeedEntry& Kill) {
        // A death without a named killer is credited to no side.
        if (!Kill.Killer.empty())
            SidesThatKilled.insert(Kill.KillerTeam);
    };
    EXPECT_TRUE(Match.Session.RunUntil([&] { return SidesThatKilled.size() == 2; }, 300));
}
