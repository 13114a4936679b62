/*
 * Plays whole matches on small maps to check movers, triggers, teleporters, hurt volumes, falls,
 * bots and spawning. Most tests fill Folder, call Start, move Anna with the helpers of MapPlay and
 * compare her health, position or the log with worked-out values. Timing matters throughout: each
 * Put also runs the session, by default for a second, and that second counts towards waits, burns
 * and movers.
 */
#include "Engine/Core/MathText.h"
#include "MapPlay.h"

TEST_F(MapPlay, ALiftCarriesWhoeverCallsItUpAndDownWithoutJitter)
{
    Folder.AddBrush("lift", {}, Platform);
    Folder.AddVolume("trigger_use", Booth, "call");
    Folder.AddTo("script.json", "activated", ThereAndBack("lift", {0, 0, 600}, 3, "call"));
    Start();
    Put({0, 0, 20});
    Anna->Character()->ServerUse();
    // The lift needs 3 + 2 + 3 = 8 seconds, so 9 cover the full trip. 600 in 3 seconds gives the
    // top speed of 200.
    EXPECT_NEAR(Ride(9, 200).GetSize().Z, 600, 1);
    EXPECT_NEAR(GetFeet().Z, 22, 1);
    EXPECT_EQ(GetHealth(), 100);
}

TEST_F(MapPlay, ALoopingPlatformCarriesItsRiderWithoutJitter)
{
    Folder.AddBrush("ferry", {0, 0, 100}, Platform);
    Folder.AddTo("script.json", "loops", ThereAndBack("ferry", {900, 0, 0}, 3));
    Start();
    const AVornBrush& Ferry = *Match.Server->GetWorld().FindActor<AVornBrush>();
    // Waits for the far end, where the ferry rests for 2 seconds. Put uses one of them, so she has
    // settled before it leaves.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Ferry.GetActorLocation().X > 899.9; }));
    Put({900, 0, 120});
    EXPECT_NEAR(Ride(10, 300).GetSize().X, 900, 5);
    // The loop's clock stands far beyond the time played here. Above 1e5 a float moves in steps of
    // at least 1/128 second, which at 300 a second would be jerks of over 2, so the smooth ride
    // also covers large times.
    EXPECT_GT(GetMap(*Match.Server).GetMoverElapsed(0), 1e5);
}

TEST_F(MapPlay, ADoorBlocksUntilItIsUsedAndCannotBeRestartedWhileItRuns)
{
    // The brush's origin is at one edge of the door, which makes that edge the hinge. Closed, it
    // spans Y -100 to 100 across her path.
    Folder.AddBrush("door", {300, -100, 0}, {{-5, 0, 0}, {5, 200, 250}});
    Folder.AddVolume("trigger_use", Booth.ShiftBy({300, 0, 0}), "handle");
    Folder.AddTo("script.json", "activated", FJson::Parse(R"({"target": "door", "trigger": "handle", "steps":
        [{"rotate": [0, 90, 0], "time": 0.5}, {"wait": 3}, {"rotate": [0, -90, 0], "time": 0.5}]})"));
    Start();
    Put({});
    Walk({1, 0, 0}, 2);
    EXPECT_LT(GetFeet().X, 300);

    Anna->Character()->ServerUse();
    Match.Session.Run(1);
    // The door is still in its 3 seconds of waiting, so this second use must do nothing.
    Anna->Character()->ServerUse();
    Walk({1, 0, 0}, 1.5);
    EXPECT_GT(OnServer().GetActorLocation().X, 500);
    // About 2.5 seconds have passed since the first use. Had the second restarted the mover, its
    // clock would show about 1.5.
    EXPECT_GT(GetMap(Anna->Machine).GetMoverElapsed(0), 2);
}

TEST_F(MapPlay, AWallVanishesForItsTriggersInOrderAndByTheRightKindOfHit)
{
    Folder.AddBrush("wall", {}, Booth);
    Folder.AddVolume("trigger_multiple", Booth.ShiftBy({1000, 0, 0}), "plate");
    Folder.AddVolume("trigger_damage", Booth.ShiftBy({2000, 0, 0}), "bell").Set("spawnflags", 33);
    Folder.AddTo("script.json", "activated",
                 FJson::Parse(R"({"target": "wall", "trigger": ["plate", "bell"], "steps": [{"hide": 2}]})"));
    Start();
    // Fires one shot segment, waits, and tells whether the wall is gone on Anna's machine. A
    // segment to X 3000 crosses the bell between 1900 and 2100; one to 1850 stops short of it.
    const auto IsGoneAfter = [&](EVornShotKind Kind, double ToX = 3000) {
        GetMap(*Match.Server).HandleShotSegment(OnServer(), {1500, 0, 100}, {ToX, 0, 100}, Kind);
        Match.Session.Run(0.5);
        const UWorld& World = Anna->Machine.GetWorld();
        const bool bHidden = World.FindActor<AVornBrush>()->IsHidden();
        // The trace ends at Z 100, above the ground, so only the wall, 200 high, can block it.
        // Being hidden and being passable have to go together.
        EXPECT_NE(bHidden, World.LineTraceTestByChannel({0, 0, 300}, {0, 0, 100}, ECC_Pawn));
        return bHidden;
    };
    // The plate comes first in the list, so a hit on the bell does not count yet.
    EXPECT_FALSE(IsGoneAfter(EVornShotKind::Bullet));
    Put({1000, 0, 0});
    EXPECT_TRUE(Match.Logged("[activate] mover 0: trigger 1/2"));
    EXPECT_FALSE(IsGoneAfter(EVornShotKind::Melee) || IsGoneAfter(EVornShotKind::Pistol) ||
                 IsGoneAfter(EVornShotKind::Bullet, 1850));
    EXPECT_TRUE(IsGoneAfter(EVornShotKind::Bullet));
    Match.Session.Run(2);
    // The 2 seconds of hiding are over and the wall must be back. The melee hit does not set off
    // the bell; it serves just to read the state.
    EXPECT_FALSE(IsGoneAfter(EVornShotKind::Melee));
}

TEST_F(MapPlay, ATeleporterMovesAndTurnsAPlayerUnlessThereIsNoRoom)
{
    Folder.AddVolume("trigger_multiple", Booth, "port").Set("target", "exit");
    // The angle in the file has the opposite sign to the yaw in the game: -90 here becomes 90
    // below.
    Folder.AddPoint("script_origin", {2000, 1000, 0}, "exit").Set("angles", FJson::Array({0, -90, 0}));
    Folder.AddVolume("trigger_multiple", Booth.ShiftBy({1000, 0, 0}), "port").Set("target", "rock");
    Folder.AddPoint("script_origin", {-2000, 0, 0}, "rock");
    // A block that hangs low over the second exit and leaves her no room to stand there.
    Folder.AddTo("collision.json", "hulls",
                 FJson::Object({{"p", FMapFolder::Corners(FBox::FromCenter({-2000, 0, 1020}, FVector(900)))}}));
    Folder.AddTo("script.json", "teleportTriggers", FJson::Parse(R"({"targetname": "port", "setAngles": true})"));
    Start();
    Put({1000, 0, 0});
    EXPECT_NEAR(GetFeet().X, 1000, 1);
    // Refused by the rock, and said all the same, once for each half second in the booth.
    const int32 Attempts = Match.CountLogged("naar X=-2000.000 Y=");
    EXPECT_TRUE(Attempts >= 2 && Attempts <= 3) << Attempts;

    Put({});
    EXPECT_TRUE(GetFeet().Equals({2000, 1000, 0}, 5));
    EXPECT_NEAR(Anna->Controller().GetControlRotation().Yaw, 90, 0.1);
    EXPECT_TRUE(Match.Logged("naar X=2000.000 Y=1000.000"));
}

TEST_F(MapPlay, HurtVolumesAndKillzonesTakeHealth)
{
    FJson& Embers = Folder.AddVolume("trigger_hurt", Booth.ExpandBy(100));
    Embers.Set("dmg", "20");
    Embers.Set("spawnflags", 16);
    Folder.AddTo("script.json", "killzones",
                 FJson::Object({{"origin", FMapFolder::Point({2000, 0, 0})}, {"radius", 100}, {"height", 64}}));
    Start();
    Match.Character(Zombie).TeleportTo({150, 0, 100}, {});
    Put({}, 1.5);
    // Two burns of 20, one on entering and one a second later. The zombie stands in the same
    // embers but loses a tenth of its full health.
    EXPECT_EQ(Anna->Character()->GetVornPlayerState()->Health, 60);
    EXPECT_EQ(Match.Record(Zombie).Health, Match.Record(Zombie).GetMaxHealth() * 9 / 10);
    // Out and in again before the embers may burn her again: the log tells of the burn that this visit costs her.
    const std::string Burnt = Printf("[hurt] %s: 20 schade (slow)", OnServer().GetName());
    EXPECT_EQ(Match.CountLogged(Burnt), 1);
    // She is back 1.6 seconds after the first burn. The last one came at about 1, so the next is
    // due at 2 and the one after at 3, past the end of this visit at 2.8: one burn, 60 to 40. A
    // timer that started afresh on entering would burn her twice.
    Put({1000, 0, 0}, 0.1);
    Put({}, 1.2);
    EXPECT_EQ(Anna->Character()->GetVornPlayerState()->Health, 40);
    EXPECT_EQ(Match.CountLogged(Burnt), 2);

    // The zone spares her at 300 from its centre and kills at 290, so its edge for a standing
    // player lies between the two.
    Put({2000, 300, 0});
    EXPECT_EQ(Match.Record(Anna->Id()).Deaths, 0);
    Put({2000, 290, 0});
    EXPECT_EQ(Match.Record(Anna->Id()).Deaths, 1);
}

// Alone, she waits for a round, and nothing may kill her: the log says so once each time that she steps in.
TEST_F(MapPlay, ARefusedKillByTheWorldIsLoggedOncePerVisit)
{
    Folder.AddVolume("trigger_hurt", Booth.ExpandBy(100)).Set("dmg", "1000");
    Folder.AddTo("script.json", "killzones",
                 FJson::Object({{"origin", FMapFolder::Point({2000, 0, 0})}, {"radius", 100}, {"height", 64}}));
    // Not Start, which would add bots and begin a round.
    WriteArena();
    Match.Start("?VornMap=arena");
    Anna.emplace(Match.Join("Anna"));
    Anna->Controller().ServerSelectClass(0);
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna->Character(); }));
    for (const int32 Visit : {1, 2})
    {
        Put({});
        Put({2000, 0, 0});
        // Lies outside both volumes, so the next pass counts as a new visit. The log counts add
        // up, hence the comparison with Visit.
        Put({1000, 0, 0});
        EXPECT_EQ(Match.CountLogged("[hurt] "), Visit);
        EXPECT_EQ(Match.CountLogged("[killzone] "), Visit);
    }
    EXPECT_EQ(Match.Record(Anna->Id()).Deaths, 0);
}

TEST_F(MapPlay, AFallHurtsByItsHeightExceptOnNoFallGroundAndSlides)
{
    // Its top is at 20, so a drop from 1020 is the same fall of 1000 that costs about 61 on bare
    // ground. The name matches the "Hay" that WriteArena lists.
    Folder.AddBox("hay", Platform.ShiftBy({1000, 0, 0}));
    Folder.AddTo("collision.json", "hulls",
                 FJson::Object({{"p", FMapFolder::Corners(Platform.ShiftBy({2000, 0, 0}))}, {"noFall", true}}));
    Folder.AddTo("collision.json", "tris", FJson::Parse(R"({"v": [1100,-90,8, 1100,90,8, 1300,0,8], "noFall": true})"));
    Folder.AddQuad("chute", {-1000, -200, 0}, {-1000, 200, 0}, {-2000, 200, 2000}, {-2000, -200, 2000});
    Start();
    EXPECT_EQ(Drop({0, 0, 600}), 0);
    for (const double X : {1000, 2000, 3000})
        EXPECT_EQ(Drop({X, 0, 1020}), 0) << X;
    // The chute climbs 2 for each 1 along X, so at -1900 its surface is at 1800 and she lands
    // after a fall of 100. She then slides off its foot at -1000, and that long descent must not
    // count as a fall.
    EXPECT_EQ(Drop({-1900, 0, 1900}), 0);
    EXPECT_GT(GetFeet().X, -1000);
    EXPECT_FALSE(Match.Logged("[fall]"));
    EXPECT_NEAR(Drop({0, 0, 1000}), 61, 6);

    Match.Record(Anna->Id()).Health = 100;
    // The same height without NoteMoved, which Drop calls: the teleport alone must not make the
    // landing hurt.
    Put({2000, 2000, 1000}, 3);
    EXPECT_EQ(GetHealth(), 100) << "a fall that begins with a teleport";
}

TEST_F(MapPlay, AZombieBotRidesTheLiftToItsPrey)
{
    // The lift's top rises from 20 to 600, level with the terrace and 10 away from it. The bot
    // starts on the ground and the log must show that it set the lift going.
    Folder.AddBox("terrace", {{110, -400, 580}, {900, 400, 600}});
    Folder.AddBrush("lift", {}, Platform);
    Folder.AddVolume("trigger_use", Booth, "call");
    Folder.AddTo("script.json", "activated", ThereAndBack("lift", {0, 0, 580}, 3, "call"));
    Start();
    EXPECT_TRUE(IsHuntedDown({400, 0, 600}, {-300, 0, 0}));
    EXPECT_TRUE(Match.Logged("[activate] mover 0"));
}

TEST_F(MapPlay, AZombieBotTakesATeleporterToItsPrey)
{
    Folder.AddBox("terrace", {{200, -400, 580}, {1000, 400, 600}});
    Folder.AddTo("script.json", "radiusTeleporters",
                 FJson::Object({{"start", FMapFolder::Point({0, 0, 50})},
                                {"end", FMapFolder::Point({700, 200, 600})},
                                {"radius", 30},
                                {"height", 40},
                                {"use", true}}));
    Start();
    EXPECT_TRUE(IsHuntedDown({400, 0, 600}, {-300, 0, 0}));
    EXPECT_TRUE(Match.Logged("[teleport]"));
}

TEST_F(MapPlay, AMapWithoutSpawnPointsIsEnteredOnItsGroundEvenFarFromTheOrigin)
{
    // Written without WriteArena, so there are no spawn points and no ground near the origin.
    // Whoever enters must be put on this floor, thousands of units away.
    constexpr FBox Outpost({18000, 3000, -20}, {22000, 7000, 0});
    Folder.AddBox("ground", Outpost);
    Folder.Write(Match.Sandbox, "outpost");
    StartOn("outpost");
    // Leaves time for a fall or a death by the world to show before the checks.
    Match.Session.Run(2);
    EXPECT_TRUE(Outpost.ExpandBy(5).IsInsideOrOn(GetFeet())) << ToString(GetFeet());
    EXPECT_EQ(Match.Record(Anna->Id()).Deaths, 0);
}
