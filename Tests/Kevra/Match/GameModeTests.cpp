/*
 * Plays whole matches against the game mode and checks its rules both in the server's records and
 * in what joined players see. A test builds a match, starts it, adds people or standing bots and
 * usually starts a round, in that order, because the later steps need the ids of the earlier ones.
 * Changes need time to travel between server and players, so the session is run on between an
 * action and a check on the other side. Each test builds its own match, so nothing carries over.
 */
#include "Combat/VornExplosive.h"
#include "Combat/VornSentry.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Match/VornSpawnPoints.h"
#include "Support/Game/ScopedArmory.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(GameMode, BotsFillUpAroundThePeopleAndLeaveWithTheLast)
{
    FTestMatch Match;
    Match.Start("?VornBots=3");
    // Runs on for 7 s before it counts, so that joins and departures have taken effect;
    // controllers that belong to no human are the bots.
    const auto CountBots = [&] {
        Match.Session.Run(7);
        return Num(Match.Game().Controllers) - Match.Game().CountHumanPlayers();
    };
    EXPECT_EQ(CountBots(), 0);
    const FTestPlayer Anna = Match.Join("Anna");
    // VornBots is the total to fill up to, not a number to add: one human and two bots make three.
    EXPECT_EQ(CountBots(), 2);
    EXPECT_EQ(Num(Anna.GameState().GetPlayerArray()), 3);
    Match.Session.Quit(Anna.Machine);
    EXPECT_EQ(CountBots(), 0);
    EXPECT_TRUE(Match.Game().Rules.Players.empty());
}

TEST(GameMode, WithoutAnArmoryEveryClassIsTheBuiltInLightGunner)
{
    // Declared before the match, so it is in place when the match starts and outlives it.
    const FScopedArmory NoArmory;
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    const int32 Zombie = Match.AddStandingBot();
    Anna.Controller().ServerSelectClass(2);
    Match.StartFullRound({Zombie});
    // Waits for the ammunition as well as the character, since the two need not arrive together;
    // the assert keeps the lines below from using a null character.
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Character() && Anna.Character()->GetClip(0) > 0; }));
    EXPECT_EQ(Anna.Character()->PrimaryId, "thompson");
    EXPECT_EQ(Anna.Character()->SecondaryId, "colt");
    EXPECT_EQ(Anna.Character()->GetClip(0), 30);
}

TEST(GameMode, TheVoteChoosesTheNextMapAndALaterBallotReplacesAnEarlierOne)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    Match.StartRound({Match.AddStandingBot()});
    Match.Game().Rules.EndMap();
    Match.Session.Run(1);
    ASSERT_THAT(Anna.GameState().VoteOptions, ElementsAre("yard", "arena"));

    // Option 7 does not exist and is ignored. The vote for 1 takes back the one for 0, so the
    // counts are 0 and 1 rather than 1 and 1.
    for (const int32 Option : {0, 7, 1})
        Anna.Controller().ServerVote(Option);
    Match.Session.Run(1);
    EXPECT_THAT(Anna.GameState().VoteCounts, ElementsAre(0, 1));
    ASSERT_TRUE(Match.Session.RunUntil([&] { return Match.Game().PrevMap == "arena"; }, 40));
    EXPECT_EQ(Match.Game().CurrentMap, "arena");
}

TEST(GameMode, AMapAskedForThatCannotBePlayedIsNamedBeforeTheDefaultIsPlayed)
{
    for (const char* Map : {"hollow", "nowhere"})
    {
        FTestMatch Match;
        // A map that has a world file but holds just one triangle is refused like one that was
        // never written.
        Match.Sandbox.WriteFile("Content/Maps/hollow/world.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 3\nusemtl stone\n");
        Match.Start(Printf("?VornMap=%s", Map));
        EXPECT_EQ(Match.Game().CurrentMap, "velden");
        // The line has to name the map that was asked for, not just the one played instead.
        EXPECT_TRUE(Match.Logged(
            Printf("Map %s is niet geinstalleerd of kan niet gespeeld worden: velden wordt gespeeld", Map)));
    }
}

TEST(GameMode, AYesNoVoteNeedsAMajorityOfThoseStillHere)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna"), Bea = Match.Join("Bea"), Cor = Match.Join("Cor"),
                      Dirk = Match.Join("Dirk");
    AVornGameMode& Game = Match.Game();
    Game.Vote = {.Kind = "kick",
                 .TargetId = Dirk.Id(),
                 .Title = "kick Dirk",
                 .StartTime = 0,
                 .YesVoters = {Anna.Id(), Bea.Id()}};
    // Bea's yes leaves with her: Anna alone is one of three. Were Bea still counted, two of three
    // would carry the vote, as they do once Cor agrees.
    Match.Session.Quit(Bea.Machine);
    Match.Session.Run(1);
    Game.CheckVoteMajority();
    EXPECT_TRUE(Game.Vote.IsRunning());

    Game.Vote.YesVoters.insert(Cor.Id());
    Game.CheckVoteMajority();
    Match.Session.Run(1);
    EXPECT_EQ(Game.CountHumanPlayers(), 2);
    EXPECT_FALSE(Dirk.Machine.HasJoined());
}

TEST(GameMode, OnlyAnIdleHunterIsMovedToTheSpectators)
{
    FTestMatch Match({"-AfkSeconds=5"});
    Match.Start();
    const FTestPlayer Idle = Match.Join("Idle"), Busy = Match.Join("Busy"), Zombie = Match.Join("Zombie");
    const FTestPlayer Choosy = Match.Join("Choosy");
    Match.StartRound({Zombie.Id()});
    // Seven seconds outlast the limit of five. Choosing a class or turning the view counts as
    // activity; the zombie does nothing either, but keeps his character.
    for (int32 Second = 0; Second < 7; ++Second)
    {
        Choosy.Controller().ServerSelectClass(0);
        Busy.Controller().AddYawInput(10);
        Match.Session.Run(1);
    }
    EXPECT_EQ(Match.Record(Idle.Id()).Team, EVornTeam::Spectator);
    EXPECT_TRUE(Idle.Controller().IsSpectating() && !Idle.Character());
    EXPECT_TRUE(Busy.Character() && Choosy.Character() && Zombie.Character());

    // He can watch the living, and only them.
    Idle.Controller().ServerViewNextPlayer();
    Match.Session.Run(0.2);
    // Busy's character is an object on his own machine, so Idle's copy of it has to be looked up
    // before the two can be compared.
    EXPECT_EQ(Idle.Controller().GetViewTarget(), Idle.Machine.Find(Busy.Character()));
}

TEST(GameMode, ASpectatorLeavesNoMinesBehind)
{
    FTestMatch Match;
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna");
    const int32 Zombie = Match.AddStandingBot();
    Match.StartFullRound({Zombie});
    Match.Record(Anna.Id()).Rewards = {EVornStreakReward::Mine};
    Match.Game().UseKillstreak(Match.Game().FindControllerById(Anna.Id()));
    // Without this the last check would also pass if no mine had ever been placed.
    ASSERT_TRUE(Match.Server->GetWorld().FindActor<AVornExplosive>());
    Match.Game().MoveToSpectator(Anna.Id());
    EXPECT_FALSE(Match.Server->GetWorld().FindActor<AVornExplosive>());
}

TEST(GameMode, ASpawnAvoidsPointsThatAreTakenInsideAWallOrOverNothing)
{
    FTestMatch Match;
    Match.Start();
    const int32 Bot = Match.AddStandingBot();
    Match.Session.Run(1);
    Match.Place(Bot, 30, 0);
    const FTransform Taken({0, 0, 100}), Walled({FTestMatch::WallX, 0, 100}), Floating({500, 0, 900}),
        Free({500, 0, 100});
    const UWorld& World = Match.Server->GetWorld();
    // Repeated because one draw could be right by luck: a blind pick among four points would hit
    // the free one ten times running about once in a million.
    for (int32 Draw = 0; Draw < 10; ++Draw)
    {
        EXPECT_EQ(VornChooseSpawnPoint(World, std::vector{Taken, Walled, Floating, Free}).Location, Free.Location);
        // With no free point left, one that is taken is still better than one inside a wall.
        EXPECT_EQ(VornChooseSpawnPoint(World, std::vector{Walled, Taken}).Location, Taken.Location);
    }
    EXPECT_TRUE(Match.Logged("(in geometrie)") && Match.Logged("(geen grond)"));
}

TEST(GameMode, AnInfectionReachesEveryClient)
{
    FTestMatch Match({"-VornNoKillcam"});
    Match.Start();
    const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 150, .LossPercent = 5}), Bea = Match.Join("Bea");
    const int32 Zombie = Match.AddStandingBot();
    Match.StartRound({Zombie});
    // The hit is for 150, but what comes back is the 100 health that Anna had to lose.
    EXPECT_EQ(Match.Game().ApplyHit(&Match.Character(Zombie), &Match.Character(Anna.Id()), 150, true, false, "bash"),
              100);
    Match.Session.Run(1);
    EXPECT_THAT(Bea.GameState().KillfeedLines, ElementsAre("[BOT] Alpha [bashed] Anna"));
    EXPECT_EQ(Anna.Controller().GetViewTarget(), Anna.Controller().DeathCam.Get());
    EXPECT_EQ(Anna.Controller().DeathCamKillerName, "[BOT] Alpha");

    ASSERT_TRUE(Match.Session.RunUntil([&] { return Anna.Character(); }));
    // The new character may appear before its state and the view have caught up over Anna's slow,
    // lossy connection.
    Match.Session.Run(0.5);
    EXPECT_TRUE(Anna.Character()->IsZombie() && !Anna.Character()->bArmed);
    EXPECT_EQ(Anna.Character()->Grenades, 4);
    EXPECT_EQ(Anna.Controller().GetViewTarget(), Anna.Character());
}

TEST(GameMode, ABlastFallsOffStopsAtWallsAndSparesItsOwnSide)
{
    FTestMatch Match;
    Match.Start();
    const int32 Hunter = Match.AddStandingBot(), Zombie = Match.AddStandingBot();
    Match.StartFullRound({Zombie});
    const struct
    {
        double ZombieX, BlastX;
        int32 Damage;
    } Cases[] = {{325, 0, 140}, {640, 0, 33}, {652, 0, 0}, {FTestMatch::WallX - 100, FTestMatch::WallX + 100, 0}};
    for (const auto& Case : Cases)
    {
        Match.Place(Zombie, Case.ZombieX, 0);
        // At 100 from the blast the hunter would lose 216, more than his whole health, if his own
        // side were not spared.
        Match.Place(Hunter, Case.BlastX + 100, 0);
        Match.Record(Zombie).Health = 400;
        Match.Game().ApplyBlast(Hunter, {Case.BlastX, 0, Match.Character(Zombie).GetActorLocation().Z}, 650, 250, 30,
                                EVornBlastMode::All, "grenade");
        EXPECT_EQ(400 - Match.Record(Zombie).Health, Case.Damage) << Case.ZombieX;
        EXPECT_EQ(Match.Record(Hunter).Health, 100);
        Match.Session.Step();
        EXPECT_EQ(Match.Character(Zombie).GetVelocity().X > 1000, Case.Damage > 100) << Case.ZombieX;
    }
}

TEST(GameMode, ARefusedRewardStaysOnTheStackAndPlacedOnesDieWithTheirOwner)
{
    FTestMatch Match;
    Match.Start();
    const int32 Hunter = Match.AddStandingBot(), Other = Match.AddStandingBot(), Zombie = Match.AddStandingBot();
    Match.StartRound({Zombie});
    Match.Place(Hunter, 0, 0);
    // Replaces the whole stack with one reward, so an empty stack afterwards means it was used and
    // a full one that it was refused.
    const auto Use = [&](EVornStreakReward Reward) {
        Match.Record(Hunter).Rewards = {Reward};
        Match.Game().UseKillstreak(Match.Game().FindControllerById(Hunter));
        return Match.Record(Hunter).Rewards.empty();
    };
    for (int32 Mine = 0; Mine < 10; ++Mine)
        EXPECT_TRUE(Use(EVornStreakReward::Mine));
    EXPECT_FALSE(Use(EVornStreakReward::Mine));
    EXPECT_FALSE(Use(EVornStreakReward::HunterLife));
    EXPECT_TRUE(Use(EVornStreakReward::SentryGun));
    Match.Character(Hunter).GetCharacterMovement()->SetMovementMode(MOVE_Falling);
    EXPECT_FALSE(Use(EVornStreakReward::SentryGun));

    Match.Game().KillByWorld(&Match.Character(Hunter));
    // With another hunter still alive, it is the owner's death that clears his mines and sentry,
    // not the loss of the whole side.
    EXPECT_TRUE(Match.Record(Other).bAlive);
    EXPECT_FALSE(Match.Server->GetWorld().FindActor<AVornExplosive>() ||
                 Match.Server->GetWorld().FindActor<AVornSentry>());
}

TEST(GameMode, TheClockKeepsItsHourWhenTheDayChangesLength)
{
    FTestMatch Match;
    Match.Start("?VornTime=23?VornDayMinutes=0.8");
    const FTestPlayer Anna = Match.Join("Anna", {.LagMs = 100});
    // Runs up to 4 s of world time, whatever the join took. A day of 0.8 minutes is 48 s, or 2 s
    // an hour, so 23:00 has become 1:00.
    Match.Session.Run(4 - Match.Server->GetWorld().GetTimeSeconds());
    EXPECT_NEAR(Anna.GameState().GetTimeOfDay(), 1, 0.05);
    // A length of 0 stops the clock where it is; at the old pace the next 3 s would have added an
    // hour and a half.
    Match.Game().SetDayLength(0);
    Match.Session.Run(3);
    EXPECT_NEAR(Anna.GameState().GetTimeOfDay(), 1, 0.05);
    // Hours wrap round midnight, so -2 becomes 22.
    Match.Game().SetTimeOfDay(-2);
    EXPECT_EQ(Match.Game().GetGameState().GetTimeOfDay(), 22);
}
