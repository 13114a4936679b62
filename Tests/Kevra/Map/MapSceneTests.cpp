/*
 * Runs the game's own test scenes, started by command-line switches, on a small made-up map and
 * reads the outcome from the log and the player's state. Play lays out the shared map and sets the
 * switches before it starts the match, then lets it run for a fixed number of seconds. What a test
 * adds to the folder ahead of Play stands first in the file's lists, and so takes the lower index.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Text.h"
#include "MapPlay.h"

namespace
{
struct MapScenes : MapPlay
{
    // On a map with a ladder up a wall, a low ledge, and a brush that is started by use and by anything but a blow.
    void Play(std::vector<std::string> Switches, double Seconds)
    {
        constexpr FBox Ladder({1300, -40, 0}, {1310, 40, 2000}), Ledge({-1030, -100, 110}, {-1000, 100, 120});
        Folder.AddBox("wall", {{1000, -300, 0}, {1300, 300, 2000}});
        Folder.AddBox("ledge", {{-1300, -300, 0}, {-1000, 300, 120}});
        Folder.AddTo("collision.json", "hulls", FJson::Object({{"p", FMapFolder::Corners(Ladder)}, {"ladder", true}}));
        Folder.AddTo("collision.json", "mantle", FJson::Object({{"p", FMapFolder::Corners(Ledge)}}));
        Folder.AddVolume("trigger_use", Booth.ShiftBy({0, -2000, 0}), "call");
        Folder.AddVolume("trigger_damage", Booth.ShiftBy({0, -3000, 0}), "call").Set("spawnflags", 32);
        // Both triggers are named "call", so this one script answers either; its single step just
        // waits, and the start shows in the log.
        Folder.AddTo("script.json", "activated", FJson::Parse(R"({"trigger": "call", "steps": [{"wait": 1}]})"));

        Switches.push_back("-VornNoJoinOverlay");
        CommandLine::Set(std::move(Switches));
        Start();
        Match.Session.Run(Seconds);
    }
};
} // namespace

TEST_F(MapScenes, TheUseTestStartsAMover)
{
    Play({"-VornTestUse"}, 8);
    // The text runs over a line break: the mover has to start directly after the use.
    EXPECT_TRUE(Match.Logged("[test] Use in trigger bij X=0.000 Y=-2000.000 Z=100.000\n[activate] mover 0"));
}

TEST_F(MapScenes, TheDamageTriggerTestTriesABulletAndABlow)
{
    Play({"-VornTestDamageTrigger"}, 10);
    EXPECT_TRUE(Match.Logged("flags 32: kogel\n[activate] mover 0"));
    EXPECT_TRUE(Match.Logged("flags 32: slag\n"));
    EXPECT_FALSE(Match.Logged("slag\n[activate]"));
}

TEST_F(MapScenes, ThePositionTestDropsThePlayerFromWhereItIsTold)
{
    Play({"-VornTestPos=100,200,400", "-VornTestPosDelay=4", "-VornTestNoGrenades"}, 7);
    // The three numbers are in the map's units and axes: 100 x 2.54 = 254, and 200 x 2.54 = 508
    // with Y mirrored. The report comes 3 s after the delay of 4 s, hence the run of 7.
    EXPECT_TRUE(Match.Logged("[test] na 3 s: X=254.000 Y=-508.000"));
    EXPECT_TRUE(Match.Logged("% van max health"));
    EXPECT_EQ(OnServer().Grenades, 0);
}

TEST_F(MapScenes, TheMantleTestGetsThePlayerOntoTheLedgeOfTheFilesIndex)
{
    // The file's first ledge has no points: the ledge of the map is its second.
    Folder.AddTo("collision.json", "mantle", FJson::Object());
    Play({"-VornTestMantle=1"}, 12);
    EXPECT_TRUE(Match.Logged("voor volume 1 gezet (rand 120 cm boven de grond)"));
    // The ledge's top is at 120 cm; one centimetre is left for rounding.
    EXPECT_GT(GetFeet().Z, 119);
}

TEST_F(MapScenes, TheLadderTestSendsABotUpAndOffTheLadder)
{
    Play({"-VornTestLadder", "-VornShotBot", "-VornTestLadderJump"}, 13);
    EXPECT_EQ(GetLoggedNumber("ladderjump: springen, modus "), MOVE_Flying);
    EXPECT_EQ(GetLoggedNumber("ladderjump: na 0,25 s modus "), MOVE_Falling);
}

TEST_F(MapScenes, TheCrowdTestSeesAStackFromTheClientAndNobodySinks)
{
    Play({"-VornTestCrowd=0,0,40,stack"}, 47);
    EXPECT_TRUE(Match.Logged("[crowd] 2 bots op X=0.000"));
    // The run of 47 s ends just after this report.
    EXPECT_TRUE(Match.Logged("[crowd] t=46 s: 2 bots bij het punt"));
    EXPECT_TRUE(Match.Logged("[crowd] OP HOOFD"));
    EXPECT_FALSE(Match.Logged("ONDER DE VLOER"));
}

TEST_F(MapScenes, TheLadderTestLetsTheClimberStandWhereTheLadderLeads)
{
    // Up onto the flat roof of a shed, which he would walk off again if he were pushed on.
    constexpr FBox Ladder({1990, -40, 0}, {2000, 40, 320});
    Folder.AddBox("shed", {{2000, -300, 0}, {2300, 300, 320}});
    // Added before Play adds the ladder on the wall, so this one is ladder 0.
    Folder.AddTo("collision.json", "hulls", FJson::Object({{"p", FMapFolder::Corners(Ladder)}, {"ladder", true}}));
    Play({"-VornTestLadder=0", "-VornShotBot"}, 14);
    EXPECT_NEAR(GetLoggedNumber("[test] ladder na 5 s: "), 320, 5);
}
