/*
 * Covers the two ways players decide together: a called vote, answered with !yes or !no, and !rtv,
 * which collects wishes until a map vote opens. The tests check who may start one, how votes are
 * counted and how long the waits are, mostly through the announced tallies.
 */
#include "Backend/VornServerConfig.h"
#include "ChatFixture.h"

using VoteCommands = FChatFixture;

TEST_F(VoteCommands, AMajorityChangesTheMap)
{
    EXPECT_EQ(Type(Bob, "!yes"), "* No vote is running");
    Type(Bob, "!callvote MAP Yard");
    EXPECT_EQ(Events(), "Bob called a vote: change the map to Yard (type !yes or !no, 30 s)");
    EXPECT_EQ(Type(Anna, "!callvote restart"),
              "* A vote is already running: change the map to Yard (type !yes or !no)");
    // Calling the vote already counted as Bob's yes, hence 1 to 1. Anna's later !yes replaces her
    // no, and 2 of the 3 players are enough to pass it at once.
    Type(Anna, "!no");
    EXPECT_EQ(Events(), "Vote: change the map to Yard (yes 1, no 1)");
    Type(Anna, "!yes");
    EXPECT_EQ(Events(), "Vote: change the map to Yard (yes 2, no 0)\nVote passed: change the map to Yard");
    EXPECT_EQ(Type(Bob, "!callvote restart"), "* You have to wait 60 seconds before the next vote");
    EXPECT_TRUE(Match.Session.RunUntil([&] { return Game().CurrentMap == "yard"; }));
}

TEST_F(VoteCommands, SomeVotesCannotBeCalled)
{
    Match.AddStandingBot();
    const std::pair<const char*, const char*> Cases[] = {
        {"map ../arena", "* Unknown map, see !maps"},
        {"kick bob", "* You can't vote to kick yourself"},
        {"kick anna", "* You can't vote to kick an admin"},
        {"kick alpha", "* You can only vote to kick players, not bots"},
        {"kick", "* Usage: !callvote <map name|restart|nextmap|kick player>"},
    };
    // Had any of these started a vote, the following rows would be told that one is already
    // running.
    for (const auto& [Subject, Answer] : Cases)
        EXPECT_EQ(Inject(Bob, Printf("!callvote %s", Subject)), Answer);
    FVornServerConfig::Get().AllowVote = false;
    EXPECT_EQ(Inject(Bob, "!callvote restart"), "* Voting is turned off on this server");
    EXPECT_FALSE(Game().Vote.IsRunning());
}

TEST_F(VoteCommands, RockingTheVoteNeedsAnOpenWindowAndMostOfTheHumans)
{
    Match.AddStandingBot();
    EXPECT_EQ(Type(Bob, "!rtv"), "* Only Infantry and up can start a vote; type !rtv when one is running");
    Type(Anna, "!rtv");
    Type(Anna, "!rtv");
    // More than half of the three humans is 2. With the bot counted there would be four and 3
    // would be needed. Anna's second !rtv adds nothing.
    EXPECT_EQ(Events(), "Anna wants to change the map (1/2, type !rtv)");

    Match.Session.Run(200);
    // The first attempt has run out, so Bob's wish comes too late to join it and he has to wait
    // for a new one.
    EXPECT_THAT(Type(Bob, "!rtv"), HasSubstr("You have to wait 99 seconds"));
    Match.Session.Run(100);
    Type(Anna, "!rtv");
    // Anna's new wish alone changes nothing; Bob's is the second one needed.
    EXPECT_EQ(Game().Rules.Phase, EVornRoundPhase::Round);
    Type(Bob, "!rtv");
    EXPECT_TRUE(Game().bMapVoteRunning);
}

TEST_F(VoteCommands, ReconnectingGivesNoSecondVote)
{
    for (int32 Visit = 0; Visit < 2; ++Visit)
    {
        const FTestPlayer Eve = Join("Eve", EVornRights::Infantry);
        Type(Eve, "!rtv");
        // With Eve there are four humans, so 3 are needed. A wish kept from her first visit would
        // make this 2/3 on the second.
        EXPECT_THAT(Events(), HasSubstr("(1/3, type !rtv)"));
        Type(Eve, "!callvote nextmap");
        Type(Eve, "!yes");
        EXPECT_THAT(Events(), HasSubstr("(yes 1, no 0)"));
        Quit(Eve);
    }
}
