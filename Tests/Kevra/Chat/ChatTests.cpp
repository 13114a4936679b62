/*
 * Sends chat lines into a running match and compares what each client reads back. Type goes
 * through the player's own controller and lets 0.8 seconds pass; Inject hands the line straight to
 * the game mode and lets only 0.05 pass, so longer answers need a Run before Chat is read. Both
 * first clear the collected lines of every connected client, so Chat shows what came since the
 * last line sent. These tests run without a backend, so accounts exist only in the game mode's
 * memory.
 */
#include "Chat/VornCompletion.h"
#include "ChatFixture.h"

using ChatLines = FChatFixture;

TEST_F(ChatLines, ALineReachesEveryoneOrTheTeamWithTheKindOfItsSide)
{
    // Outer spaces go. An @ before a word that is no command leaves the line ordinary chat,
    // whereas the unknown ! command at the end of this test is refused.
    EXPECT_EQ(Type(Bob, "  @john come here "), "Bob: @john come here");
    EXPECT_EQ(Chat(Zed), "Bob: @john come here");
    // The kind follows the side of the speaker and not of the reader: Zed, a zombie, gets a
    // hunter's line.
    EXPECT_EQ(Zed.Controller().ChatLines.back().Kind, EVornChatKind::Hunter);
    EXPECT_EQ(Type(Zed, std::string(200, 'x')), "Zed: " + std::string(150, 'x'));
    EXPECT_EQ(Bob.Controller().ChatLines.back().Kind, EVornChatKind::Zombie);

    Type(Bob, "left door", true);
    EXPECT_EQ(Chat(Anna), "(Team) Bob: left door");
    EXPECT_EQ(Chat(Zed), "");

    // As a spectator Bob shares a team with neither of the others, so his next team line reaches
    // himself alone.
    Type(Bob, "!spec");
    EXPECT_EQ(Type(Bob, "boo", true), "(Team) Bob: boo");
    EXPECT_EQ(Bob.Controller().ChatLines.back().Kind, EVornChatKind::Spectator);
    EXPECT_EQ(Chat(Anna) + Chat(Zed), "");

    // The name is shown in lower case, and only the one who typed it hears of the mistake.
    EXPECT_EQ(Type(Zed, "!NoSuch thing"), "* Unknown command !nosuch, type !help");
    EXPECT_EQ(Chat(Anna), "");
}

TEST_F(ChatLines, AMuteSilencesButLeavesAnAdminHisCommands)
{
    Type(Anna, "!mute bob 1s");
    // Mutes count in whole minutes and round up, so one second becomes one minute.
    EXPECT_EQ(Events(), "Bob was muted for 1 minutes");
    EXPECT_EQ(Type(Bob, "hello"), "* You are muted");
    EXPECT_EQ(Type(Bob, "!me"), "* You are muted");
    // With the higher rights his commands work again, but !cc stays shut because it would carry
    // his words to others.
    SetRights(Bob, EVornRights::Infantry);
    EXPECT_EQ(Type(Bob, "!me"), "* Your account number is 2");
    EXPECT_EQ(Type(Bob, "!cc hello"), "* You are muted");
    EXPECT_EQ(Type(Bob, "hello"), "* You are muted");
    EXPECT_EQ(Chat(Anna), "");

    // Moves the end of the mute back by its full 60 seconds, so it has run out without the test
    // waiting. The entry itself stays in place.
    Game().Mutes[Bob.Id()] -= 60;
    EXPECT_EQ(Type(Bob, "!cc hello"), "(Infantry) Bob: hello");
    EXPECT_EQ(Chat(Anna) + Chat(Zed), "(Infantry) Bob: hello");
}

TEST_F(ChatLines, PublicAnswersAndLongAnswersHaveTheirCooldowns)
{
    // The @ makes the answer public, so Zed reads it too. The second one follows within the
    // cooldown, and its answer goes to Bob alone.
    Type(Bob, "@rule 1");
    EXPECT_EQ(Chat(Zed), "* Rule #1: No racism of any kind.");
    EXPECT_THAT(Type(Bob, "@rule 2"), HasSubstr("Rule #2"));
    EXPECT_EQ(Chat(Zed), "");
    Type(Anna, "@me");
    EXPECT_EQ(Chat(Zed), "");
    Type(Anna, "@rule 99");
    EXPECT_EQ(Chat(Zed), "* This rule does not exist.");

    // Four lines, a second apart.
    EXPECT_EQ(Type(Bob, "!info"), "* Info #1: Type !stats to see your stats in detail.");
    // The refusal arrives while the earlier answer is still running: its second line comes through
    // in the same 0.8 seconds.
    EXPECT_THAT(Type(Bob, "!XlrStats"),
                HasSubstr("* Please wait 4 seconds after !info before using !xlrstats\n* Info #2"));
    // This command has no wait of its own and is answered in the middle of the other's.
    EXPECT_THAT(Type(Bob, "!time"), HasSubstr("left on Arena"));
    Run(2);
    // Bob may read the help of a command that needs level 10, although he is only registered.
    EXPECT_THAT(Type(Bob, "!h !kick"),
                HasSubstr("* !kick [10, Infantry]: Kick a player\n* Usage: !kick <player> [reason]\n"
                          "* Arguments: player = part of a name or #number from !players"));
}

TEST_F(ChatLines, OneWaitServesEveryCommandThatHasOneAndNamesTheCommandThatStartedIt)
{
    const struct
    {
        const char* First;
        const char* Second;
        const char* Refusal;
    } Cases[] = {
        {"!rules", "!info", "\\* Please wait [0-9]+ seconds after !rules before using !info"},
        {"!info", "!info", "\\* Please wait [0-9]+ seconds before using !info again"},
        {"!playtime", "!rules", "\\* Please wait 3 seconds after !playtime before using !rules"},
    };
    for (const auto& Case : Cases)
    {
        Type(Bob, Case.First);
        // The regex must match a whole line, so the answer is split first; lines of the earlier
        // answer may stand around the refusal.
        EXPECT_THAT(Str::Split(Type(Bob, Case.Second), "\n"), testing::Contains(testing::MatchesRegex(Case.Refusal)))
            << Case.First;
        // Twelve seconds outlast the wait. The second such pause clears the wait that the retry
        // has just started, so that the next case begins fresh.
        Run(12);
        EXPECT_THAT(Type(Bob, Case.Second), Not(HasSubstr("Please wait"))) << "answered once the wait is over";
        Run(12);
    }
}

TEST_F(ChatLines, APacedAnswerOutlivesItsCallerButNotTheMap)
{
    Type(Bob, "@rules");
    Quit(Bob);
    Type(Anna, "!map yard");
    Run(12);
    EXPECT_EQ(Game().CurrentMap, "yard");
    // Bob, who asked, is gone, so the log is consulted instead of his chat. The twelve seconds
    // leave room for later rules, so a missing Rule #9 shows that the map change dropped the rest.
    EXPECT_TRUE(Match.Logged("Rule #4"));
    EXPECT_FALSE(Match.Logged("Rule #9"));
}

TEST_F(ChatLines, InformationCommandsAnswerFromTheMatch)
{
    Match.Record(Zed.Id()).Streak = 3;
    Match.Record(Zed.Id()).Kills = 7;
    Match.Record(Zed.Id()).Score = 70;
    const char* const LevelZero =
        "* Commands for level 0: !help, !players, !rank, !top, !time, !spec, !back, !claimowner, !h, !rules,\n"
        "* !rule, !info, !admins, !inf, !b3";
    // A negative or unreadable level counts as 0. In !find the blank part between commas is
    // ignored, or it would bring in Bob as well, and the hits come in player order rather than in
    // the order typed.
    const std::pair<const char*, const char*> Cases[] = {
        {"!help -3", LevelZero},
        {"!help -", LevelZero},
        {"!help +", LevelZero},
        {"!players", "* #1  Anna  (account 1)\n* #2  Bob  (account 2)\n* #3  Zed"},
        {"!find ze, ,AN", "* Found: [#1] Anna, [#3] Zed"},
        {"!admins", "* Admins: Anna [100]"},
        {"!inf", "* No Infantry members online."},
        {"!top", "* 1. Zed  70 points, 7 kills\n* 2. Anna  0 points, 0 kills\n* 3. Bob  0 points, 0 kills"},
        {"!ks #3", "* Zed's killstreak is: 3"},
        {"!getuid zed", "* Zed is not logged in."},
        {"!lt bob", "* Bob's rights level is: 1 (Registered)"},
        {"!stats zed", "* Stats of Zed (this session only, no account)\n* Kills 7, deaths 0, k/d 7.00, headshots 0, "
                       "assists 0\n* Score 70"},
        {"!maprotation", "* Rotation (all maps): arena, yard"},
        {"!seen bob", "* This needs the backend (dedicated server)"},
    };
    for (const auto& [Line, Answer] : Cases)
    {
        // Inject passes the limit on lines a second, which this long table would hit; the Run
        // after it collects the answers that are sent in pieces.
        Inject(Anna, Line);
        Run(3);
        EXPECT_EQ(Chat(Anna), Answer) << Line;
    }
}

TEST_F(ChatLines, TheKillRatioIsReckonedInSinglePrecision)
{
    const struct
    {
        int32 Kills, Deaths;
        // In single precision 9/40 lies just under 0.225 and prints as 0.22, and 29/40 just over
        // 0.725 and prints as 0.73; double precision would give 0.23 and 0.72. 1/8 is an exact tie
        // and goes to the even digit. With no deaths the ratio is the number of kills.
        const char* Ratio;
    } Cases[] = {{9, 40, "0.22"}, {29, 40, "0.73"}, {1, 8, "0.12"}, {7, 0, "7.00"}, {2, 3, "0.67"}};
    for (const auto& Case : Cases)
    {
        Match.Record(Zed.Id()).Kills = Case.Kills;
        Match.Record(Zed.Id()).Deaths = Case.Deaths;
        Inject(Anna, "!stats zed");
        Run(3);
        EXPECT_THAT(Chat(Anna), HasSubstr(Printf("deaths %d, k/d %s,", Case.Deaths, Case.Ratio))) << Case.Kills;
    }
}

TEST_F(ChatLines, StatsStreaksAndPrestigeGoByThePlayerStateWhereTheAccountIsSilent)
{
    // Apart from the name that he goes by, so that the answer shows which one it took.
    Match.Record(Zed.Id()).Name = "Zed the old";
    Match.Record(Zed.Id()).LastStreak = 4;
    // Zed has no account, so this value is shown. Bob has one, and its lack of prestige wins over
    // the 3 set below.
    Game().FindPlayerStateById(Zed.Id())->Prestige = 2;
    Game().FindPlayerStateById(Bob.Id())->Prestige = 3;
    Game().Accounts[Anna.Id()].Prestige = 1;
    const std::pair<const char*, const char*> Cases[] = {
        {"!stats zed", "* Stats of Zed (this session only, no account)\n* Kills 0, deaths 0, k/d 0.00, headshots 0, "
                       "assists 0\n* Score 0"},
        {"!ks zed", "* Zed's killstreak is: 0"},
        {"!pks zed", "* Zed's last killstreak is: 4"},
        {"!pks bob", "* Bob has no previous killstreak yet."},
        {"!prestige zed", "* Zed's prestige is 2."},
        {"!prestige bob", "* Bob has not prestiged yet."},
        {"!prestige", "* Anna's prestige is 1."},
    };
    for (const auto& [Line, Answer] : Cases)
    {
        Inject(Anna, Line);
        Run(3);
        EXPECT_EQ(Chat(Anna), Answer) << Line;
    }

    // Bob stays connected and can still be found by name; only his record in the match is gone.
    Game().Rules.RemovePlayer(Bob.Id());
    Inject(Anna, "!ks bob");
    Run(3);
    EXPECT_EQ(Chat(Anna), "* Bob is not playing.");
}

TEST_F(ChatLines, AClientNumbersThePlayersAsTheServerDoes)
{
    // The bot joins before Late, so if client and server disagreed on counting it, Late's number
    // would differ between them.
    Match.AddStandingBot();
    const FTestPlayer Late = Join("#1", EVornRights::Guest);
    const FVornArgCompletion Completion =
        VornCompleteArgument("!spec #", FVornCompletionContext::For(Late.Controller()), 8);
    // The name "#1" would read as player number 1, who is Anna, so the completion has to write a
    // number that the server resolves to Late.
    Type(Anna, VornApplyCompletion("!spec #", Completion, Completion.Values.at(0)));
    EXPECT_THAT(Events(), HasSubstr("#1 is now spectating"));
}

TEST_F(ChatLines, HostileLinesNamesAndArgumentsCrashNothingAndForgeNoLine)
{
    // The explicit length keeps the zero byte inside the string; without it the text would end
    // after the first letter.
    const std::string Hostile[] = {"",
                                   " \t ",
                                   std::string(20000, 'A'),
                                   std::string(140, '9'),
                                   "-" + std::string(140, '9'),
                                   "\xff\xfe\xc3(\xe2\x82",
                                   "%s%n%999999d",
                                   "x\nFORGED\r\x1b[2J",
                                   std::string("a\0b", 3),
                                   "#",
                                   "$",
                                   "#99999999999",
                                   "^",
                                   "../../etc"};
    Match.AddStandingBot();
    for (const std::string& Text : Hostile)
    {
        Game().ValidatePlayerName(Game().FindControllerById(Zed.Id()), Text);
        // The leading word keeps the line from being empty or being read as a command, so Bob must
        // hear something for every text.
        Inject(Zed, "say " + Text);
        const std::string Heard = Chat(Bob);
        EXPECT_THAT(Heard, HasSubstr(": say"));
        EXPECT_EQ(Heard, Str::MakeValidUtf8(Heard));
        // Chat joins lines with a newline, so this also demands that Bob received exactly one
        // line.
        EXPECT_EQ(Heard.find_first_of("\n\r\x1b"), std::string::npos);
        Inject(Zed, "!" + Text);
        Type(Bob, Str::Left(Text, 500));

        // Or the commands below would find him by that name, and kick him.
        Game().ValidatePlayerName(Game().FindControllerById(Zed.Id()), "Zed");
        for (const FVornCommandInfo& Command : VornAllCommands())
        {
            // These two would end the match under the test.
            if (Command.Name == "restart" || Command.Name == "endmap")
                continue;
            // Puts the text once in the place of the first argument and once in that of the
            // second.
            for (const std::string& Line :
                 {Printf("!%s %s", Command.Name, Text), Printf("!%s alpha %s", Command.Name, Text)})
            {
                // The result is thrown away; completing the line only has to survive the text.
                const FVornArgCompletion Completion = VornCompleteArgument(Line, {{Text}, EVornRights::Owner}, 8);
                VornApplyCompletion(Line, Completion, Text);
                Game().Say(Game().FindPlayerControllerById(Anna.Id()), Line, false);
            }
        }
        Inject(Anna, "!kickbots");
        Run(1.5);
    }

    EXPECT_THAT(Type(Bob, "still here"), HasSubstr("Bob: still here"));
    EXPECT_FALSE(Match.Logged("\nFORGED"));
    EXPECT_FALSE(Match.Logged("\x1b"));
    // A NaN or infinity in any one of the three makes the sum non-finite, so one check covers them
    // all.
    EXPECT_TRUE(
        std::isfinite(Bob.GameState().GetTimeOfDay() + Bob.GameState().MapTimeLeft + Bob.GameState().RoundTimeLeft));
}
