/*
 * Builds small blockout maps, lets UVornBotLinks derive the links for bots from them, and checks
 * both the links and the paths found across them. FTerrace is the scene that the tests share: a
 * test adds its geometry, volumes or sources first, then calls Build, and only then asks for a
 * path up or down. The links checked here end 10 cm above the floor they stand on. The last two
 * tests listen to the log instead of reading the links.
 */
#include "Map/VornBotLinks.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Movement/VornClimbVolumes.h"
#include "Support/Engine/Blockout.h"

#include <gmock/gmock.h>

namespace
{
// A yard with a terrace whose wall stands at X = 0, facing -X.
struct FTerrace
{
    // The members are complete before this body runs, so the box can be added to Level although
    // Level is declared further down.
    explicit FTerrace(double InHeightCm) : HeightCm(InHeightCm) { Level.Box({0, -600, 0}, {600, 600, HeightCm}); }

    void AddLadder()
    {
        const FBox Box({-20, -30, 5}, {0, 30, HeightCm});
        // Each plane is an outward normal with its distance: {-1, 0, 0} at 20 is the front face at
        // X = -20, and {1, 0, 0} at 0 lies against the wall. No plane closes the bottom; its
        // height of 5 comes from Box alone.
        Volumes.Ladders.push_back(
            {Box, {{{1, 0, 0}, 0}, {{0, 1, 0}, 30}, {{-1, 0, 0}, 20}, {{0, -1, 0}, 30}, {{0, 0, 1}, HeightCm}}});
    }

    const std::vector<FVornBotLink>& Build()
    {
        // Spawned here and not in the constructor, so that boxes and slopes which a test adds
        // after construction are part of the mesh.
        Sources.WorldMesh = Level.Spawn(World);
        World.GetSubsystem<UVornBotLinks>().Build(Sources);
        // The reference points into a subsystem of World, so it must not outlive the terrace.
        return World.GetSubsystem<UVornBotLinks>().GetLinks();
    }

    // A path that ends short of the goal is marked partial and counts as no way through. Calling
    // value() demands that even then some path is returned.
    bool CanGoUp() { return !World.GetSubsystem<UNavigationSystem>().FindPath(Yard, Top).value().bPartial; }
    bool CanGoDown() { return !World.GetSubsystem<UNavigationSystem>().FindPath(Top, Yard).value().bPartial; }

    // Must stay above Top, whose initializer reads it: members are initialized in the order of
    // their declaration.
    const double HeightCm;
    const FVector Yard{-900, 0, 0}, Top{300, 0, HeightCm};
    FBlockout Level = FBlockout::Ground(1200);
    FVornClimbVolumes Volumes;
    // Volumes has to be declared before this line, which hands it over. Tests add ladders and
    // ledges to Volumes afterwards and expect links from them, so those later additions have to be
    // visible through Sources.
    FVornBotLinkSources Sources{"terrace", Volumes};
    UWorld World;
};

MATCHER_P3(IsAt, X, Y, Z, "")
{
    *result_listener << arg.X << " " << arg.Y << " " << arg.Z;
    // Compares within 0.01 cm, which absorbs rounding but not a real shift. The listener above
    // prints the actual point when a match fails.
    return arg.Equals(FVector(X, Y, Z), 0.01);
}
} // namespace

TEST(BotLinks, ALadderLeadsFromItsFlatSideToTheFloorBehindIt)
{
    // The console variable decides only about the way down; the link itself and the way up are the
    // same for both values.
    for (const bool bDown : {false, true})
    {
        FConsoleVariable::Find("vorn.BotLadderDown")->Set(bDown);
        FTerrace Terrace(400);
        Terrace.AddLadder();
        const std::vector<FVornBotLink>& Links = Terrace.Build();
        ASSERT_EQ(Num(Links), 1);
        EXPECT_EQ(Links[0].LadderIndex, 0);
        EXPECT_THAT(Links[0].From, IsAt(-85, 0, 10));
        EXPECT_THAT(Links[0].To, IsAt(60, 0, 410));
        // The middle of the ladder's front face: X = -20, and halfway between 5 and 400 is 202.5.
        // From lies 65 cm in front of that face, and To lies 60 cm behind the wall.
        EXPECT_THAT(Links[0].FacePoint, IsAt(-20, 0, 202.5));
        EXPECT_TRUE(Terrace.CanGoUp());
        EXPECT_EQ(Terrace.CanGoDown(), bDown);
    }

    // The same ladder on a terrace of 80 cm gives no link at all.
    FTerrace Low(80);
    Low.AddLadder();
    EXPECT_TRUE(Low.Build().empty());
}

TEST(BotLinks, ALedgeMustBeWithinReachWideEnoughAndNoWallToClimbOver)
{
    const struct
    {
        // Against the first case, the others change one thing each: a wall to climb over, a ledge
        // too high at 150, one too low at 50, and one too narrow at twice 19 cm.
        double HeightCm, HalfWidthCm;
        bool bOver, bLinked;
    } Cases[] = {{120, 100, false, true},
                 {120, 100, true, false},
                 {150, 100, false, false},
                 {50, 100, false, false},
                 {120, 19, false, false}};
    for (const auto& Case : Cases)
    {
        FTerrace Terrace(Case.HeightCm);
        Terrace.Volumes.Mantles.push_back(
            {{{-5, -Case.HalfWidthCm, Case.HeightCm - 20}, {15, Case.HalfWidthCm, Case.HeightCm}}, Case.bOver});
        const std::vector<FVornBotLink>& Links = Terrace.Build();
        // The flag converts to a number, so false expects no links and true expects exactly one.
        ASSERT_EQ(Num(Links), Case.bLinked) << Case.HeightCm;
        // Without a link, reading Links[0] below would run past the end of an empty vector.
        if (!Case.bLinked)
            continue;
        // The ledge box spans X from -5 to 15, so the start lies 70 cm before it and the end 50 cm
        // behind it.
        EXPECT_THAT(Links[0].From, IsAt(-75, 0, 10));
        EXPECT_THAT(Links[0].To, IsAt(65, 0, 130));
        EXPECT_TRUE(Terrace.CanGoUp());
        // A ledge leads only up; nothing joins the terrace to the yard in the other direction.
        EXPECT_FALSE(Terrace.CanGoDown());
    }
}

TEST(BotLinks, AHighSteepSlopeIsASlideThatLeadsOnlyDown)
{
    const struct
    {
        // 400 over 230 and 250 over 144 are both about 60 degrees, so the second is refused for
        // its height. The last two are about 44 and 76 degrees: too flat and too steep.
        double HeightCm, RunCm;
        bool bLinked;
    } Cases[] = {{400, 230, true}, {250, 144, false}, {400, 420, false}, {400, 100, false}};
    for (const auto& Case : Cases)
    {
        FTerrace Terrace(Case.HeightCm);
        const FVector Halfway(-Case.RunCm / 2, 200, Case.HeightCm / 2);
        // The slope is laid in two pieces that meet at Halfway. Each rises only 200 cm, less than
        // the 250 refused above, so the single link expected below needs them to be taken
        // together.
        Terrace.Level.Slope({-Case.RunCm, -200, 0}, Halfway).Slope(Halfway, {0, -200, Case.HeightCm});
        const std::vector<FVornBotLink>& Links = Terrace.Build();
        ASSERT_EQ(Num(Links), Case.bLinked) << Case.HeightCm << " by " << Case.RunCm;
        if (!Case.bLinked)
            continue;
        // From is the foot and To the top, although bots may only travel from To to From. The foot
        // point lies 120 cm before the slope's start at X = -230.
        EXPECT_THAT(Links[0].From, IsAt(-350, 0, 10));
        EXPECT_THAT(Links[0].To, IsAt(80, 0, 410));
        // The normal is flattened to the horizontal: it points down the slope, without the slope's
        // own tilt.
        EXPECT_THAT(Links[0].Normal, IsAt(-1, 0, 0));
        EXPECT_FALSE(Terrace.CanGoUp());
        EXPECT_TRUE(Terrace.CanGoDown());
    }
}

TEST(BotLinks, ALiftRisesWithoutTurningOrLoopingAndIsCalledFromItsPlatform)
{
    using FChange = void (*)(FVornLiftCandidate&);
    // The first change does nothing and is the baseline that must link. The others turn the
    // platform, let it loop, raise its top to only 315 instead of 400, or move the trigger off the
    // platform.
    const std::pair<FChange, bool> Cases[] = {{[](FVornLiftCandidate&) {}, true},
                                              {[](FVornLiftCandidate& Lift) { Lift.FirstRotate.Yaw = 90; }, false},
                                              {[](FVornLiftCandidate& Lift) { Lift.bLoop = true; }, false},
                                              {[](FVornLiftCandidate& Lift) { Lift.FirstMove.Z = 300; }, false},
                                              {[](FVornLiftCandidate& Lift) {
                                                   Lift.TriggerBox = Lift.TriggerBox.ShiftBy({0, 400, 0});
                                               },
                                               false}};
    for (const auto& [Change, bLinked] : Cases)
    {
        FTerrace Terrace(400);
        const FBox Platform({-200, -100, 0}, {0, 100, 15});
        // The platform is also solid ground in the level, so that there is a floor at Z = 15 to
        // stand on. Raised by 385 it is level with the terrace at 400.
        Terrace.Level.Box(Platform.Min, Platform.Max);
        // Change edits the element already stored in Sources, and must do so before Build reads
        // it.
        Change(Terrace.Sources.Lifts.emplace_back(FVornLiftCandidate{.TriggerBox = {{-120, 70, 50}, {-80, 110, 150}},
                                                                     .MoverBounds = Platform,
                                                                     .NumSteps = 3,
                                                                     .FirstMove = {0, 0, 385}}));
        const std::vector<FVornBotLink>& Links = Terrace.Build();
        ASSERT_EQ(Num(Links), bLinked);
        EXPECT_EQ(Terrace.CanGoUp(), bLinked);
        if (!bLinked)
            continue;
        // The trigger's centre is at Y = 90, but the spot to stand on lies at 50, which is 50 cm
        // inside the platform's edge at Y = 100.
        EXPECT_THAT(Links[0].From, IsAt(-100, 50, 25));
        EXPECT_THAT(Links[0].To, IsAt(80, 0, 410));
    }
}

TEST(BotLinks, TheNavTestWeighsEachLiftWhileTheLinksAreBuilt)
{
    std::vector<std::string> Lines;
    // Writes into Lines by reference, so Lines is declared first and outlives the listener.
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) { Lines.push_back(Line); });
    FTerrace Terrace(400);
    Terrace.Sources.Lifts = {{.TriggerIndex = 3, .MoverIndex = 1, .bLoop = true}};
    CommandLine::Set({"-VornBotNavTest"});
    Terrace.Build();
    // The command line is shared by the whole process, so it is cleared again before other tests
    // run.
    CommandLine::Set({});

    const auto Find = [&Lines](std::string_view Start) {
        return std::ranges::find_if(Lines, [Start](const std::string& Line) { return Line.starts_with(Start); });
    };
    const auto Lift = Find("[botnav] lift? trigger 3 box IsValid=false"), Summary = Find("Map terrace: bot-links:");
    ASSERT_NE(Lift, Lines.end());
    // The verdict on a lift has to be logged ahead of the summary that counts the links.
    EXPECT_LT(Lift - Lines.begin(), Summary - Lines.begin());
    EXPECT_THAT(*Lift, testing::EndsWith("mover 1 stappen 0 loop 1 eerste - bounds IsValid=false, Min=(X=0.000 "
                                         "Y=0.000 Z=0.000), Max=(X=0.000 Y=0.000 Z=0.000)"));
}

TEST(BotLinks, ATeleporterNeedsAFloorAtBothEndsAndTheNavTestReportsIt)
{
    std::vector<std::string> Lines;
    const Log::FListener Listener([&](ELogLevel, const std::string& Line) { Lines.push_back(Line); });
    FTerrace Terrace(400);
    const FBox Gate({-800, 500, 0}, {-700, 600, 200});
    // The first exit hangs 50 cm above the terrace and is brought down to its floor, giving Z =
    // 410 in the report. The second, at X = 5000, has no floor below it, so only one of the two
    // teleporters counts.
    Terrace.Sources.Teleporters = {{Gate, {300, 0, 450}}, {Gate, {5000, 0, 0}}};
    CommandLine::Set({"-VornBotNavTest"});
    Terrace.Build();
    CommandLine::Set({});
    // The listener is still alive, so lines logged during this tick are collected too.
    Terrace.World.Tick(26);

    // Other lines may stand between these and their order is free, but each text must match to the
    // letter.
    EXPECT_THAT(Lines, testing::IsSupersetOf(
                           {"Map terrace: bot-links: 0 van 0 ladders, 0 mantle-randen, 0 glijbanen (0 steile stukken), "
                            "0 liften, 1 teleporters",
                            "[botnav] link mantle van X=-750.000 Y=550.000 Z=10.000 naar X=300.000 Y=0.000 Z=410.000",
                            "[botnav] 0 mantle omhoog heel (4 punten), omlaag half"}));
}
