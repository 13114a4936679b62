/*
 * Checks the course of a match: waiting for players, the pause, the round, its end, and the end of
 * the map. The tests move the clock themselves with Run or Tick, so waiting times can be checked
 * just before and just after they expire. Joining, leaving, spectating and changing sides can each
 * leave a side empty, and the match must then end the round, start another or go back to waiting.
 * Other tests follow single players through joining, choosing a class and spawning.
 */
#include "RulesFixture.h"

TEST_F(Rules, TheSecondPlayerStartsARoundAndLatecomersAreZombies)
{
    Join(1);
    Run(100);
    EXPECT_EQ(Match.Phase, Waiting);
    // The map clock stands still while a lone player waits.
    EXPECT_EQ(Match.MapTimeLeft, 1500);

    Join(2);
    Join(3);
    EXPECT_EQ(Match.Phase, Round);
    EXPECT_THAT(Announcements, ElementsAre("New round! P1 is the zombie"));
    EXPECT_EQ(Player(2).Team, Hunter);
    EXPECT_TRUE(Player(3).IsZombie() && Player(3).bAlive);
    EXPECT_EQ(Player(3).Health, 400);
}

TEST_F(Rules, ThePauseHoldsEverybodyAndCostsNoRoundTime)
{
    Match.PreRoundPause = 3;
    StartRound(2);
    // Nobody is alive during the pause, so this bash must do nothing, not even count as a death.
    Bash(2, 1);
    EXPECT_FALSE(Player(1).bAlive || Player(2).bAlive);
    EXPECT_EQ(Player(2).Deaths, 0);

    Match.Tick(3.25);
    EXPECT_TRUE(Player(1).bAlive && Player(2).bAlive);
    // The round's 360 seconds start when the pause ends: 3.25 - 3 = 0.25 have passed.
    EXPECT_EQ(Match.RoundTimeLeft, 359.75);
}

TEST_F(Rules, SurvivorsEarnTheBonusAndChangeSides)
{
    Match.XpMultiplier = 1.5f;
    StartRound(3);
    // One second more than a round lasts, so that the hunters win on time.
    Run(361);

    EXPECT_EQ(Player(1).Score, 0);
    EXPECT_EQ(Player(2).Score, 263);
    EXPECT_EQ(Player(3).XpGained, 263);
    EXPECT_EQ(Match.RoundWinner, EVornRoundWinner::Hunters);
    EXPECT_EQ(Player(1).Team, Hunter);
    EXPECT_EQ(Match.CountTeam(Zombie), 2);
}

TEST_F(Rules, TheLastHunterToFallIsTheNextZombie)
{
    StartRound(3);
    Bash(2, 1);
    Bash(3, 1);
    EXPECT_EQ(Match.RoundWinner, EVornRoundWinner::Zombies);

    // The result stands for 3 seconds: at 2.9 the round is still over, at 3.1 the next one runs.
    Run(2.9);
    EXPECT_EQ(Match.Phase, RoundOver);
    Run(0.2);
    EXPECT_EQ(Match.CountTeam(Zombie), 1);
    EXPECT_TRUE(Player(3).IsZombie());
}

TEST_F(Rules, ARoundHasAZombieEvenWhenTheChosenOneWentSpectating)
{
    StartRound(3);
    Bash(2, 1);
    Bash(3, 1);
    // Player 3 fell last and would be the next zombie. As he only watches now, another player has
    // to take the part.
    Match.SetSpectator(3, true);
    Run(3.1);
    EXPECT_EQ(Match.CountTeam(Zombie), 1);
}

TEST_F(Rules, TheMapClockCountsDownOnceAndStartsTheNextMap)
{
    StartRound(2);
    Player(2).Score = 9;
    Match.MapTimeLeft = 75;
    Run(76);
    // The clock passes each mark once, however many ticks a second has, so each line may appear
    // only once.
    EXPECT_THAT(Announcements, ElementsAre("60 seconds left...", "30 seconds left...", "10...", "9...", "8...", "7...",
                                           "6...", "5...", "4...", "3...", "2...", "1...", "Time limit reached!"));
    EXPECT_EQ(Match.MapWinner, "P2");

    Match.bExternalMapChange = true;
    // While the map change is left to someone else, the match stays over for any length of time.
    // Once the flag is cleared, the next tick starts the new map.
    Run(20);
    EXPECT_EQ(Match.Phase, MapOver);

    Match.bExternalMapChange = false;
    Run(0.1);
    EXPECT_EQ(Match.Phase, Round);
    EXPECT_EQ(Player(2).Score, 0);
}

TEST_F(Rules, TheScoreLimitEndsTheMap)
{
    int32 MapEnds = 0;
    Match.OnMapEnd = [&MapEnds] { ++MapEnds; };
    Match.XpMultiplier = 2.4f;
    StartRound(3);
    Player(1).Score = 2990;
    Bash(2, 1);

    EXPECT_THAT(Announcements, ElementsAre("** P1 reached the Max Score! **"));
    // The kill would carry 2990 past the limit, which is 3000 at this multiplier, and the score
    // stops there.
    EXPECT_EQ(Player(1).Score, 3000);
    EXPECT_EQ(MapEnds, 1);
    EXPECT_EQ(Match.Phase, MapOver);

    // Player 1 is still at 3000, so two players now share the top and no winner is named.
    Player(3).Score = 3000;
    Match.EndMap();
    EXPECT_TRUE(Match.bMapTie);
    EXPECT_EQ(Match.MapWinner, "");
}

TEST_F(Rules, ARoundNeverRunsWithoutASide)
{
    const struct
    {
        const char* Name;
        std::function<void(FVornMatchRules&)> Change;
        double RoundOverSeconds;
    } Cases[] = {
        {"last hunter leaves", [](FVornMatchRules& Changed) { Changed.RemovePlayer(3); }, 5},
        {"last hunter spectates", [](FVornMatchRules& Changed) { Changed.SetSpectator(3, true); }, 5},
        {"last hunter is moved", [](FVornMatchRules& Changed) { Changed.SetTeam(3, Zombie); }, 3},
    };
    StartRound(3, 2);
    for (const auto& Case : Cases)
    {
        // Each case works on a copy, so player 3 is a hunter again for the next one and for the
        // checks after the loop.
        FVornMatchRules Changed = Match;
        Case.Change(Changed);
        EXPECT_EQ(Changed.Phase, RoundOver) << Case.Name;
        EXPECT_EQ(Changed.PhaseEndTime, Case.RoundOverSeconds) << Case.Name;
    }

    EXPECT_FALSE(Match.ForceNewRound());
    Match.SetTeam(1, Hunter);
    // Without hunters the round ends and its result is shown. Without zombies a new round starts
    // at once, here between players 1 and 3.
    Match.SetSpectator(2, true);
    EXPECT_EQ(Announcements.back(), "New round! P1 is the zombie");
}

// He was told that he is a hunter now: the round that starts for want of a zombie does not make him one again.
TEST_F(Rules, TheLastZombieMovedToTheHuntersStaysAHunter)
{
    StartRound(3);
    EXPECT_TRUE(Match.SetTeam(1, Hunter));
    EXPECT_EQ(Player(1).Team, Hunter);
    // The new round starts inside SetTeam, with no tick in between, so the sides can be checked
    // right away.
    EXPECT_EQ(Player(2).Team, Zombie);
    EXPECT_EQ(Announcements.back(), "New round! P2 is the zombie");
}

TEST_F(Rules, EverybodyHearsOfAPlayerOnceAndOnlyOfOneWhoCame)
{
    using enum FVornMatchRules::EJoinLine;
    std::vector<std::string> Chat;
    Match.OnChatToAll = [&Chat](const std::string& Text) { Chat.push_back(Text); };
    // Now announces at once. Already stays silent on joining but counts as announced, so leaving
    // is reported. Later waits for AnnounceJoin, which uses the name of that moment and works
    // once. Player 4 leaves before that, so neither his coming nor his going is mentioned.
    Match.AddPlayer(1, "Here", false, false, Now);
    Match.AddPlayer(2, "Back", false, false, Already);
    Match.AddPlayer(3, "Soon", false, false, Later);
    Match.AddPlayer(4, "Gone", false, false, Later);
    Match.FindPlayer(3)->Name = "Renamed";
    Match.AnnounceJoin(3);
    Match.AnnounceJoin(3);
    Match.RemovePlayer(4);
    Match.RemovePlayer(2);
    EXPECT_THAT(Chat, ElementsAre("Here joined the game", "Renamed joined the game", "Back left the game"));
}

TEST_F(Rules, ALonePlayerWaitsAliveAsAHunter)
{
    StartRound(2);
    Bash(2, 1);
    Match.SetSpectator(1, true);
    EXPECT_EQ(Match.Phase, Waiting);
    // He was bashed and his round was over, yet going back to waiting makes him a living hunter
    // without a tick.
    EXPECT_TRUE(Player(2).bAlive && Player(2).Team == Hunter);

    Match.AddPlayer(3, "P3", false, true);
    EXPECT_EQ(Match.Phase, Waiting);
    // Player 1 went to spectate through SetSpectator, and JoinField does not bring him back.
    // Player 3 was added off the field, so he does not count until he joins, and then there are
    // two players for a round.
    EXPECT_FALSE(Match.JoinField(1));
    EXPECT_TRUE(Match.JoinField(3));
    EXPECT_EQ(Match.Phase, Round);
}

TEST_F(Rules, TheJoinOverlaySaysTheSideThatTheJoinGives)
{
    const struct
    {
        const char* Name;
        std::function<void()> Stage;
        EVornTeam Side;
    } Cases[] = {
        {"alone", [] {}, Hunter},
        {"beside one who waits, drawn", [this] { Join(1); }, Zombie},
        {"beside one who waits, not drawn", [this] { Join(1); }, Hunter},
        {"in a round", [this] { StartRound(3); }, Zombie},
        {"in the pause", [this] { Match.PreRoundPause = 3, StartRound(3); }, Hunter},
        {"after a round", [this] { StartRound(2), Bash(2, 1); }, Hunter},
    };
    for (const auto& Case : Cases)
    {
        // A new match per case drops the players and callbacks of the one before. The pause is set
        // to 0 before Stage, because one case sets its own.
        Match = {};
        Match.PreRoundPause = 0;
        Case.Stage();
        Match.AddPlayer(9, "P9", false, true);
        // Every draw differs from the one before it, so that a second draw would change the outcome.
        int32 Draws = Case.Side == Zombie ? 1 : 0;
        // With two players, a first draw of 1 % 2 = 1 picks player 9 as the zombie, and a second
        // would give 2 % 2 = 0 and pick player 1. So the draw has to be made once and kept for
        // JoinField.
        Match.RandomInt = [&Draws](int32 Count) { return Draws++ % Count; };
        const EVornTeam Told = Match.GetJoinTeam(9);
        EXPECT_EQ(Told, Case.Side) << Case.Name;
        EXPECT_EQ(Match.GetJoinTeam(9), Told) << Case.Name << ": the overlay asks every frame";

        EXPECT_TRUE(Match.JoinField(9)) << Case.Name;
        // Five seconds outlast both the pause and the time after a round, so the promised side is
        // checked once a round is running.
        Run(5);
        EXPECT_EQ(Player(9).Team, Told) << Case.Name;
    }
}

TEST_F(Rules, AHunterWaitsForHisClassOrTheAutomaticPick)
{
    Match.bRequireClassToSpawn = true;
    Match.ClassAutoPickSeconds = 20;
    StartRound(2);
    Join(3, true);
    Join(4, true);
    // Latecomers join a running round as zombies, and a zombie needs no class to spawn.
    EXPECT_TRUE(Player(3).bAlive);

    Match.StartNewRound(1);
    EXPECT_TRUE(Player(2).bAlive);
    EXPECT_FALSE(Player(3).bAlive);
    Match.ChooseClass(3);
    EXPECT_TRUE(Player(3).bAlive);

    // Player 4 never chooses: at 19 seconds he still waits, and at 21 the automatic pick has let
    // him spawn.
    Run(19);
    EXPECT_FALSE(Player(4).bAlive);
    Run(2);
    EXPECT_TRUE(Player(4).bAlive);
}

TEST_F(Rules, OnlyAnActivePlayerIsRemindedOfHisClass)
{
    int32 Reminders = 0;
    Match.bRequireClassToSpawn = true;
    // The first prompt comes with bReminder false and adds 0, so only repeated prompts are
    // counted.
    Match.OnClassPrompt = [&Reminders](int32, bool bReminder) { Reminders += bReminder; };
    Join(1, true);
    Run(11);
    EXPECT_EQ(Reminders, 2);

    Match.SetSpectator(1, true);
    Run(11);
    EXPECT_EQ(Reminders, 2);
}

TEST_F(Rules, AHugeXpMultiplierGivesTheLargestScoresAndLimitNeverANegativeOne)
{
    // 3e9 is above the int32 maximum of 2147483647, and converting such a float to int32 is
    // undefined in C++. The value must be limited before the conversion.
    Match.XpMultiplier = 3e9f;
    EXPECT_EQ(Match.GetScoreLimit(), std::numeric_limits<int32>::max());
    StartRound(3);
    Run(361);
    // The second round adds to totals that are already huge, so the sum must stop at the maximum
    // too instead of wrapping to a negative number.
    StartRound(3);
    Run(361);
    for (const int32 Id : {1, 2, 3})
    {
        EXPECT_GE(Player(Id).Score, 0) << Id;
        EXPECT_GE(Player(Id).XpGained, 0) << Id;
    }
    EXPECT_EQ(Player(3).XpGained, std::numeric_limits<int32>::max());
}
