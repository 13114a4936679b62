/*
 * Drives the chat commands that steer a running match, from sides and rounds to the clock,
 * weather, teleports and weapons. A test types a line as Anna, Bob or Zed, checks the reply, then
 * looks at what the command did to the rules' records, the player states or the characters.
 * Whether someone spectates shows in two places, the team in his record and the flag in his player
 * state, and some tests remove one of the two to see how a command copes with the other. Steps
 * within a test build on each other, so their order matters.
 */
#include "ChatFixture.h"
#include "Support/Engine/TestGeometry.h"
#include "Weather/VornWeather.h"

using MatchCommands = FChatFixture;

TEST_F(MatchCommands, PlayersSpectateComeBackAndChangeSides)
{
    EXPECT_EQ(Type(Bob, "!back"), "* You are not spectating");
    EXPECT_EQ(Type(Bob, "!spec zed"), "* You need Infantry rights to move other players");
    EXPECT_EQ(Type(Anna, "!force bob allies"), "* Bob is already a Hunter");
    // With Bob among the spectators Anna is the only hunter left, which the refusal of her own
    // !spec depends on.
    Type(Anna, "!force bob spec");
    EXPECT_EQ(Type(Anna, "!force bob spec"), "* Bob is already spectating");
    EXPECT_EQ(Type(Anna, "!spec"), "* The last hunter can't go to spectator");

    // For a spectator the first switch means coming back as a hunter; the second, made from a
    // side, turns him into a zombie.
    EXPECT_EQ(Type(Anna, "!switch bob"), "");
    EXPECT_EQ(Match.Record(Bob.Id()).Team, EVornTeam::Hunter);
    EXPECT_FALSE(Game().FindPlayerStateById(Bob.Id())->IsSpectator());
    Type(Anna, "!switch bob");
    EXPECT_TRUE(Bob.Controller().GetVornPlayerState()->IsZombie());

    Match.AddStandingBot();
    EXPECT_EQ(Type(Anna, "!force alpha spec"), "* [BOT] Alpha is a bot and can't spectate");

    // One who has no side yet is not moved, nor said to be on one.
    Game().Rules.RemovePlayer(Zed.Id());
    for (const char* Line : {"!force #3 hunter", "!switch #3"})
        EXPECT_EQ(Type(Anna, Line), "* That player is not playing") << Line;
    // The refused commands must not have created a new record for him on the way.
    EXPECT_FALSE(Game().Rules.FindPlayer(Zed.Id()));
}

// A leaving player's controller may outlast his player state for a moment: he hears no team chat, may still be put
// among the spectators, and is not brought back from them.
TEST_F(MatchCommands, OneWhosePlayerStateIsGoneIsPassedOver)
{
    const int32 BobId = Bob.Id();
    // Only the player state goes: the controller and the record that holds Bob's team stay behind.
    Game().FindPlayerControllerById(BobId)->PlayerState->Destroy();
    EXPECT_EQ(Type(Anna, "hunters only", true), "(Team) Anna: hunters only");
    EXPECT_EQ(Type(Anna, "!force #2 spec"), "");
    EXPECT_EQ(Match.Record(BobId).Team, EVornTeam::Spectator);
    // For a player who still has his state, the same unknown side would first bring him back and
    // then show the usage, so the unchanged team is what counts here.
    EXPECT_EQ(Type(Anna, "!force #2 nowhere"), "* Usage: !force <player> <hunter|zombie|spec>");
    EXPECT_EQ(Match.Record(BobId).Team, EVornTeam::Spectator);
}

TEST_F(MatchCommands, OneWithoutARecordIsNeitherSpectatingNorBroughtBack)
{
    // Not even the spectators' side: !spec leaves him be, !back finds no spectator to bring back.
    Game().Rules.RemovePlayer(Bob.Id());
    const struct
    {
        const FTestPlayer& Caller;
        const char* Line;
        const char* Reply;
    } Cases[] = {
        {Bob, "!spec", ""},
        {Anna, "!spec #2", ""},
        {Bob, "!back", "* You are not spectating"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Type(Case.Caller, Case.Line), Case.Reply) << Case.Line;
        EXPECT_EQ(Events(), "") << Case.Line;
        EXPECT_FALSE(Game().Rules.FindPlayer(Bob.Id())) << Case.Line;
        EXPECT_FALSE(Game().FindPlayerStateById(Bob.Id())->IsSpectator()) << Case.Line;
    }
}

// !force ends the spectating first and looks at the side word afterwards. A missing or unknown
// side is therefore answered with the usage although the player has already left the spectators.
TEST_F(MatchCommands, ForceBringsASpectatorBackBeforeItReadsTheSide)
{
    const std::string Usage = "* Usage: !force <player> <hunter|zombie|spec>";
    for (const char* Line : {"!force bob", "!force bob nowhere"})
    {
        Type(Anna, "!force bob spec");
        // Unless Bob really spectates at this point, the checks after the command would pass
        // without proving anything.
        ASSERT_EQ(Match.Record(Bob.Id()).Team, EVornTeam::Spectator);
        EXPECT_EQ(Type(Anna, Line), Usage);
        EXPECT_NE(Match.Record(Bob.Id()).Team, EVornTeam::Spectator) << Line;
        EXPECT_FALSE(Game().FindPlayerStateById(Bob.Id())->IsSpectator()) << Line;
    }

    // Back in a round with hunters he is a zombie, which is no news; the hunters are a move away.
    for (const auto& [Word, Side] : {std::pair{"zombie", EVornTeam::Zombie}, {"hunter", EVornTeam::Hunter}})
    {
        Type(Anna, "!force bob spec");
        EXPECT_EQ(Type(Anna, Printf("!force bob %s", Word)), "") << Word;
        EXPECT_EQ(Match.Record(Bob.Id()).Team, Side) << Word;
    }
}

TEST_F(MatchCommands, ANewRoundDrawsItsZombieAmongThosePlaying)
{
    Type(Bob, "!spec");
    // The draw is random, so a single round proves little. If one draw in three went wrong, twenty
    // good ones in a row would still come up about 3 times in 10,000.
    for (int32 Draw = 0; Draw < 20; ++Draw)
    {
        Inject(Anna, "!endround");
        ASSERT_EQ(Game().Rules.CountTeam(EVornTeam::Zombie), 1);
    }
    // Bob already spectates, so without Zed only Anna is left to play and the round cannot start.
    Type(Anna, "!spec zed");
    EXPECT_EQ(Type(Anna, "!endround"), "* A round needs two players");
    EXPECT_EQ(Game().Rules.Phase, EVornRoundPhase::Waiting);
}

TEST_F(MatchCommands, NoRoundStartsOnceTheMapIsOver)
{
    Inject(Anna, "!endmap");
    EXPECT_EQ(Type(Anna, "!endround"), "* The map is already ending");
    EXPECT_EQ(Game().Rules.Phase, EVornRoundPhase::MapOver);
}

TEST_F(MatchCommands, ClocksBotsAndWeatherFollowTheirCommands)
{
    // The values are read from Bob's copy of the game state, so they must have reached a client
    // and not just changed on the server.
    const AVornGameState& Seen = Bob.GameState();
    // The clock is stopped first; were it running, the time could drift away from 6.5 before it is
    // compared. The half hour is shown as 6:30, and the bad value typed next leaves it alone.
    EXPECT_EQ(Type(Anna, "!dayspeed 0"), "* Time stopped");
    EXPECT_EQ(Type(Anna, "!settime 6.5"), "* Time set to 6:30");
    EXPECT_EQ(Type(Anna, "!settime abc"), "* !settime <0-24>");
    EXPECT_FLOAT_EQ(Seen.GetTimeOfDay(), 6.5f);

    Type(Anna, "!weather STORM");
    EXPECT_EQ(Seen.WeatherTo, VornWeather::StormIndex);
    Type(Anna, "!weather auto");
    Run(1);
    EXPECT_NE(Seen.WeatherTo, VornWeather::StormIndex);

    // The wish for 99 bots is cut to 24, and !kickbots must also reset the fill target, or the
    // bots would be wanted again.
    EXPECT_EQ(Inject(Anna, "!bots 99"), "* Bots now fill up to 24 players");
    Inject(Anna, "!kickbots");
    EXPECT_EQ(Game().BotFillTarget, 0);

    // Taking off more time than is left leaves 5 seconds instead of ending the map at once, so the
    // map vote has to open within the 6 allowed below.
    EXPECT_EQ(Type(Anna, "!addtime -2000"), "* Map: 5 seconds left");
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Game().bMapVoteRunning; }, 6));
}

TEST_F(MatchCommands, OnlyADeathIsAnnouncedAsAnExplosion)
{
    // The phase is set by hand: while waiting, the explosion does not kill Bob, so nothing may be
    // announced.
    Game().Rules.Phase = EVornRoundPhase::Waiting;
    Inject(Anna, "!explode bob");
    EXPECT_EQ(Events(), "");
    EXPECT_TRUE(Match.Record(Bob.Id()).bAlive);

    Game().Rules.Phase = EVornRoundPhase::Round;
    Inject(Anna, "!explode bob");
    EXPECT_THAT(Events(), HasSubstr("Bob was blown to bits!"));
    EXPECT_EQ(Inject(Anna, "!explode bob"), "* Bob is not alive");
}

TEST_F(MatchCommands, CharactersAreTeleportedAndThrownOnTheirOwnClientsToo)
{
    // Anna stands at (1000, 0) with a yaw of 90 degrees and so faces along +Y. 100 units behind
    // her is (1000, -100), where Bob has to land; !tpall then puts him 150 units to her side, at X
    // 1150.
    Match.Place(Anna.Id(), 1000, 0, 90);
    Type(Anna, "!tphere bob");
    EXPECT_NEAR(Bob.Character()->GetActorLocation().X, 1000, 5);
    EXPECT_NEAR(Bob.Character()->GetActorLocation().Y, -100, 5);
    EXPECT_EQ(Type(Anna, "!tpall"), "* Teleported 2 players");
    EXPECT_NEAR(Bob.Character()->GetActorLocation().X, 1150, 5);

    Type(Anna, "!pushup bob");
    EXPECT_GT(Bob.Character()->GetActorLocation().Z, 500);
}

TEST_F(MatchCommands, ATeleportWithNoRoomToStandSaysSoAndMovesNobody)
{
    // Anna's back is to a rock: the spot behind her is deep inside it.
    Match.Place(Anna.Id(), 1000, 0, 90);
    // The box reaches up to Y -40, so Anna at Y 0 stands clear of it while the spot at Y -100 is
    // 60 units inside.
    Match.Server->GetWorld().SpawnActor<ATestSolid>()->AddBox({0, -1500, -50}, {2000, -40, 600});
    const FVector Before = Match.Character(Bob.Id()).GetActorLocation();

    EXPECT_EQ(Type(Anna, "!tphere bob"), "* There is no room to stand behind you");
    EXPECT_NEAR(FVector::Dist(Match.Character(Bob.Id()).GetActorLocation(), Before), 0, 5);
}

TEST_F(MatchCommands, WeaponsGoToThoseWhoCanTakeThemAndTheOutcomeIsLogged)
{
    const auto Holds = [](const FTestPlayer& Player, const FName& Id) {
        return Player.Character()->GetActiveWeaponData()->Id == Id;
    };
    EXPECT_THAT(Type(Anna, "!give binoculars"), HasSubstr("Unknown weapon 'binoculars'. Did you mean: "));
    EXPECT_THAT(Type(Anna, "!give mp4"), HasSubstr("with full ammo"));
    EXPECT_TRUE(Holds(Anna, "mp40"));

    Type(Bob, "!spec");
    EXPECT_EQ(Type(Anna, "!give bob sten"), "* Bob is spectating");
    // The id -1 stands for everyone: Anna and Zed get the weapon and Bob, who spectates, is the
    // one skipped. The log keeps the line as typed and adds these counts.
    EXPECT_THAT(Type(Anna, "!give #-1 sten"), HasSubstr("to 2 players (everyone), 1 skipped (dead or spectating)"));
    EXPECT_TRUE(Holds(Zed, "sten"));
    EXPECT_EQ(Game().CommandLog.back().Command, "!give #-1 sten [everyone: 2 given, 1 skipped]");
}

TEST_F(MatchCommands, ScreamsAndDrawsGoOnAfterTheCommand)
{
    // The two spaces between the words come out as one, and the line is repeated until Zed has it
    // three times.
    Type(Anna, "!shout hi  there");
    Run(3);
    EXPECT_EQ(Chat(Zed), "hi there\nhi there\nhi there");
    Type(Anna, "!roll");
    EXPECT_EQ(Zed.GameState().AnnounceText, "Rolling lucky one!");
    Run(3.5);
    EXPECT_THAT(Zed.GameState().AnnounceText, testing::MatchesRegex("(Anna|Bob|Zed) has been drawn!"));
    // The result is out by now, but the wait between two draws is not over.
    EXPECT_THAT(Type(Anna, "!roll"), HasSubstr("Please wait 1 seconds"));
}

TEST_F(MatchCommands, TheDrawIsAmongEveryoneWithAPlayerState)
{
    // The draw reads the player states, not the rules' records: with no record left, all three may still be drawn.
    Game().Rules.Players.clear();
    Type(Anna, "!roll");
    Run(3.5);
    EXPECT_THAT(Zed.GameState().AnnounceText, testing::MatchesRegex("(Anna|Bob|Zed) has been drawn!"));
}
