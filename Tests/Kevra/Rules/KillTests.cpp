/*
 * Checks what a hit or a death leads to: damage, scores, streaks, rewards, respawn times and the
 * lines that players are told. StartRound makes the players with the lowest ids zombies, one
 * unless its second argument says otherwise, and the rest hunters. Shoot, Bash and ApplyDamage
 * name the victim first and the attacker second. A hunter starts with 100 health and a zombie with
 * 400, and a hunter killed by a zombie changes sides, so the order of hits decides who can still
 * be hit.
 */
#include "RulesFixture.h"

TEST_F(Rules, GunsSpareTeammatesAndTheLoneZombie)
{
    StartRound(5);
    Shoot(3, 2, 40);
    Shoot(1, 2, 40);
    Shoot(1, 2, 40);
    EXPECT_EQ(Player(3).Health, 100);
    EXPECT_EQ(Player(1).Health, 400);
    // Two useless shots give one message, so holding the trigger does not flood the player.
    EXPECT_THAT(Told[2], ElementsAre("First zombie: only bash. Guns are useless"));

    // One point of damage is enough here because it is a bash. With a second zombie in play, guns
    // work on both.
    Match.ApplyDamage(2, 1, 1, true);
    EXPECT_TRUE(Player(2).IsZombie());
    EXPECT_EQ(Player(1).Score, 16);
    Shoot(1, 3, 40);
    EXPECT_EQ(Player(1).Health, 360);

    // Three players remain, the two zombies included, so guns stop working again.
    Match.RemovePlayer(4);
    Match.RemovePlayer(5);
    Shoot(1, 3, 40);
    EXPECT_THAT(Told[3], ElementsAre("Bash only at 3 or less players!"));
    EXPECT_EQ(Player(1).Health, 360);
}

TEST_F(Rules, KillsAndAssistsAreMultipliedButTheExtraPointIsNot)
{
    std::vector<std::pair<int32, int32>> Gains;
    Match.OnScoreGain = [&Gains](int32 Id, int32 Amount) { Gains.emplace_back(Id, Amount); };
    Match.XpMultiplier = 2;
    StartRound(5, 2);
    Shoot(1, 3, 50);
    Shoot(1, 4, 350);
    Match.ApplyDamage(2, 5, 400, false, true);
    Match.KillPlayer(3);

    // Player 3's damage earns the assist, 3 * 2 = 6, reported before the kill's 10 * 2 = 20.
    // Player 4's score is 21 because the extra point is added after multiplying, and it appears
    // neither here nor in XpGained. Player 3 later loses one point for dying without a killer: 6 -
    // 1 = 5.
    EXPECT_THAT(Gains, ElementsAre(std::pair(3, 6), std::pair(4, 20), std::pair(5, 30)));
    EXPECT_EQ(Player(4).Score, 21);
    EXPECT_EQ(Player(4).XpGained, 20);
    EXPECT_EQ(Player(5).Headshots, 1);
    EXPECT_EQ(Player(3).Score, 5);
}

TEST_F(Rules, TheKillFeedNamesTheCauseUnlessTheKillerIsAGhost)
{
    StartRound(6, 2);
    Match.ApplyDamage(2, 3, 400, false, true, "kar98k");
    Bash(4, 1);
    Match.KillPlayer(5);
    Player(3).bGhost = true;
    Bash(1, 3);

    std::vector<std::string> Rows;
    for (const FVornKillfeedEntry& Row : Killfeed)
        Rows.push_back(Printf("%s/%d %s/%d %s/%d", Row.Killer, Row.KillerTeam, Row.Weapon, Row.bHeadshot, Row.Victim,
                              Row.VictimTeam));
    // P4 is listed with team 0, the side he died on, though the bash makes him a zombie. A death
    // without a killer has an empty name and "world" as its weapon, and the ghost's kill adds no
    // row.
    EXPECT_THAT(Rows, ElementsAre("P3/0 kar98k/1 P2/1", "P1/1 bash/0 P4/0", "/0 world/0 P5/0"));
}

TEST_F(Rules, OnlyAPersonKilledByAPlayerWaitsForTheKillcam)
{
    Match.KillcamRespawnDelay = 12;
    StartRound(6, 2);
    Player(4).bHuman = Player(5).bHuman = true;
    Player(3).HealthFactor = 1.5f;
    Bash(2, 6);
    Bash(3, 1);
    Bash(4, 1);
    Match.KillPlayer(5);
    // Only player 4 is both human and killed by a player, so he alone gets the 12 seconds. Player
    // 5 is human but had no killer, and player 3 is not human. Player 2 fell as a zombie and waits
    // 2 seconds instead of 4.
    for (const auto& [Id, Seconds] : std::map<int32, double>{{2, 2}, {3, 4}, {4, 12}, {5, 4}})
        EXPECT_EQ(Player(Id).RespawnTime, Seconds) << Id;

    Run(4.1);
    // He returns as a zombie, and the factor applies to that side's health: 400 * 1.5 = 600.
    EXPECT_EQ(Player(3).Health, 600);
    EXPECT_FALSE(Player(4).bAlive);
    EXPECT_TRUE(Match.RespawnNow(4));
    Run(0.1);
    EXPECT_TRUE(Player(4).bAlive);

    Match.RoundOverKillcamDelay = 11;
    Bash(6, 1);
    EXPECT_EQ(Match.PhaseEndTime, Match.Now + 11);
}

TEST_F(Rules, HealthReturnsAfterTheDelayAndTakesTheAssistWithIt)
{
    Match.bRegenHunters = false;
    StartRound(4, 2);
    Match.ApplyWorldDamage(4, 0.6f);
    Shoot(1, 3, 300);
    Run(9);
    EXPECT_EQ(Player(1).Health, 100);
    Run(2);
    EXPECT_NEAR(Player(1).Health, 180, 9);
    Run(5);
    EXPECT_EQ(Player(1).Health, 400);
    EXPECT_EQ(Player(4).Health, 40);

    // Player 3 did 300 damage, but the zombie has healed completely since, so that damage no
    // longer counts as an assist.
    Bash(1, 4);
    EXPECT_EQ(Player(3).Assists, 0);
}

TEST_F(Rules, RewardsStackUpAndAreUsedNewestFirst)
{
    using enum EVornStreakReward;
    StartRound(3);
    Player(2).StreakBonus = 1;
    for (int32 Kill = 1; Kill <= 9; ++Kill)
    {
        Bash(1, 2);
        Revive(1);
        // A reward comes at every fifth step of the streak, and the bonus of 1 brings it one kill
        // early: (4 + 1) / 5 = 1 and (9 + 1) / 5 = 2. The streak itself stays at 9, without the
        // bonus.
        EXPECT_EQ(Num(Player(2).Rewards), (Kill + 1) / 5);
    }
    for (const EVornStreakReward Expected : {Mine, Boomnade, None})
        EXPECT_EQ(Match.PopReward(2), Expected);

    Bash(2, 1);
    EXPECT_EQ(Player(2).Streak, 0);
    EXPECT_EQ(Player(2).LastStreak, 9);
}

TEST_F(Rules, HardlineMakesAKillOfSixAssists)
{
    StartRound(4, 2);
    Player(3).StreakBonus = 1;
    for (int32 Assist = 0; Assist < 6; ++Assist)
    {
        Shoot(1, 3, 1);
        Bash(1, 4);
        Revive(1);
    }
    // Six assists advance the streak by one and add 10 to the score, but those 10 are not part of
    // XpGained.
    EXPECT_EQ(Player(3).Streak, 1);
    EXPECT_EQ(Player(3).Score, 6 * 3 + 10);
    EXPECT_EQ(Player(3).XpGained, 6 * 3);
}

TEST_F(Rules, AZombieKeepsHisStreakThroughDeathAndEarnsAHunterLife)
{
    StartRound(7);
    for (int32 Victim = 2; Victim <= 6; ++Victim)
    {
        Bash(Victim, 1);
        Bash(1, 7);
        // On the last pass the fifth kill is already made, yet a dead player gets nothing. The
        // reward is not lost and can be taken after the revival. Hunter 7 is never bashed, so the
        // round goes on throughout.
        EXPECT_EQ(Match.PopReward(1), EVornStreakReward::None);
        Revive(1);
    }
    EXPECT_EQ(Match.PopReward(1), EVornStreakReward::HunterLife);
    EXPECT_TRUE(Match.UseHunterLife(1));
    EXPECT_EQ(Player(1).Team, Hunter);
    EXPECT_EQ(Player(1).Health, 100);
    EXPECT_FALSE(Match.UseHunterLife(1));
}

TEST_F(Rules, TheAnnouncerPraisesFirstBloodMultiKillsAndSprees)
{
    StartRound(7);
    Match.KillPlayer(7);
    // The death of player 7 had no killer, so first blood is still open for this kill.
    Match.ApplyDamage(2, 1, 1000, true, true);
    Match.Tick(3);
    Bash(3, 1);
    Match.Tick(3.125);
    Bash(4, 1);
    Bash(1, 5);

    // Three kills give one double kill and no triple, as the time between kills counts for those.
    // The spree counts kills without regard to time.
    EXPECT_THAT(Told[1], ElementsAre("Headhunter !", "You got the first blood !", "Double kill !", "Killing spree !"));
    EXPECT_THAT(Told[2], ElementsAre("You are the first blood !"));
    EXPECT_THAT(Events, testing::IsSupersetOf({"P2 is the first blood !", "P1 is on a killing spree !",
                                               "P1's spree has finally come to an end..."}));
    EXPECT_EQ(FVornMatchRules::GetMultiKillText(7), "Monster kill !!");
    EXPECT_EQ(FVornMatchRules::GetSpreeText(33), "Holy shit !!");
}
