/*
 * Keeps a server busy with guests who connect over a bad link, play for a while and go, then
 * checks that only the bots remain. In each frame Run fills a free seat, lets every visitor play,
 * steps the session and removes those whose time is up. The test does this across two map changes,
 * sends the remaining guests away and waits for connections and players to drop back to the bots.
 * A last guest then joins to compare his view with the server's.
 */
#include "Engine/Net/NetDriver.h"
#include "Support/Game/AutoPlayer.h"
#include "Support/Game/TestMatch.h"

#include <gtest/gtest.h>

namespace
{
constexpr FLinkConditions BadLink{.LagMs = 250, .LossPercent = 25};
constexpr int32 BotFill = 6;
constexpr int32 Seats = 3;
// Some are gone before they are in.
constexpr double StaySeconds[] = {26, 0.6, 19, 1.4, 33, 12, 3};

struct FVisitor
{
    FTestMachine& Machine;
    FAutoPlayer Hands;
    double SecondsLeft;
    bool bHasPlayed = false;
};

// A server at which players keep arriving and leaving: every other one without a word, as when his power fails.
struct Churn : testing::Test
{
    void Run(double Seconds)
    {
        for (double Time = 0; Time < Seconds; Time += FTestSession::FrameSeconds)
        {
            // At most one guest arrives in a frame, so three free seats take three frames to fill.
            if (Num(Visitors) < Seats)
                Arrive();
            for (FVisitor& Visitor : Visitors)
                Play(Visitor);
            Match.Session.Step();
            // Leave returns nothing, so the comma supplies the true that removes the visitor.
            // Behind && it runs only for those whose time is up, and once for each.
            Visitors.remove_if([&](FVisitor& Visitor) { return Visitor.SecondsLeft <= 0 && (Leave(Visitor), true); });
        }
    }

    void Arrive()
    {
        FTestMachine& Machine = Match.Session.Connect(Printf("?VornName=Guest%d", Arrivals), BadLink);
        // The stays repeat after seven guests: number 7 stays 26 s again, like number 0.
        Visitors.push_back({Machine, FAutoPlayer(Arrivals), StaySeconds[Arrivals % Num(StaySeconds)]});
        ++Arrivals;
    }

    void Play(FVisitor& Visitor)
    {
        // Time runs from the moment of connecting, not of joining, so a stay of 0.6 s can end
        // during the handshake.
        Visitor.SecondsLeft -= FTestSession::FrameSeconds;
        if (!Visitor.Machine.HasJoined())
            return;
        const FTestPlayer Player{Visitor.Machine};
        Visitor.Hands.Play(Player.Controller(), FTestSession::FrameSeconds, FindEnemy(Player));
        // Once set it stays set, so a guest who happens to have no character when he leaves still
        // counts.
        Visitor.bHasPlayed |= Player.Character() != nullptr;
    }

    static std::optional<FVector> FindEnemy(const FTestPlayer& Player)
    {
        // Takes the first character of the other team, not the nearest. The guest's own never
        // fits, as it is on his own side.
        for (const AVornCharacter* Other : Player.Machine.GetWorld().GetActors<AVornCharacter>())
            if (Player.Character() && Other->IsZombie() != Player.Character()->IsZombie())
                return Other->GetActorLocation();
        return {};
    }

    void Leave(FVisitor& Visitor)
    {
        for (const FNetFailure& Failure : Visitor.Machine.Failures)
            ADD_FAILURE() << "A guest was dropped: " << Failure.Text;
        VisitorsWhoPlayed += Visitor.bHasPlayed;
        // Counting from 0, departures 0, 2 and 4 freeze the machine, while 1, 3 and 5 quit
        // properly.
        if (Departures++ % 2 == 0)
            Visitor.Machine.bFrozen = true;
        else
            Match.Session.Quit(Visitor.Machine);
    }

    template <typename T>
    int32 CountOnServer() const
    {
        return Num(Match.Server->GetWorld().GetActors<T>());
    }

    FTestMatch Match{{"-VornBotsOnly"}};
    // FVisitor holds a reference and cannot be assigned, which erasing from a vector would need; a
    // list only unlinks the node.
    std::list<FVisitor> Visitors;
    int32 Arrivals = 0, Departures = 0, VisitorsWhoPlayed = 0;
};
} // namespace

TEST_F(Churn, PlayersWhoJoinPlayAndVanishOnABadLinkLeaveNothingBehind)
{
    Match.Start(Printf("?VornBots=%d", BotFill));
    for (const char* NextMap : {"yard", "arena"})
    {
        Run(25);
        Match.Game().ChangeMap(NextMap);
        Run(10);
        ASSERT_EQ(Match.Game().CurrentMap, NextMap);
    }
    // Run is not called again after this, so nobody takes the seats that become free.
    for (FVisitor& Visitor : Visitors)
        Leave(Visitor);
    // Without this the test could pass with guests who never got as far as a character.
    EXPECT_GE(VisitorsWhoPlayed, 5);

    const FNetDriver& Driver = *Match.Server->GetEngine().GetNetDriver();
    ASSERT_TRUE(Match.Session.RunUntil(
        [&] { return Driver.GetConnections().empty() && Num(Match.Game().Rules.Players) == BotFill; }, 60));
    EXPECT_EQ(CountOnServer<APlayerController>(), 0);
    EXPECT_EQ(CountOnServer<AVornPlayerState>(), BotFill);
    for (const AVornCharacter* Character : Match.Server->GetWorld().GetActors<AVornCharacter>())
        EXPECT_TRUE(Character->GetController());

    const FTestPlayer Latecomer = Match.Join("Anna", BadLink);
    // Both sides have to agree at the same moment: a state left over from an earlier guest would
    // raise the count on the server or on the newcomer's machine.
    EXPECT_TRUE(Match.Session.RunUntil([&] {
        return Num(Latecomer.Machine.GetWorld().GetActors<AVornPlayerState>()) == BotFill &&
               CountOnServer<AVornPlayerState>() == BotFill;
    }));
}
