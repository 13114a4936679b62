/*
 * Plays one session on a server and two clients with 150 ms lag and 5 percent loss, and checks
 * that the moving client's prediction agrees with the server and that the other client sees him
 * move smoothly. Each machine builds the same tower and ledge in its own world. Me is the player
 * on his own client; Seen and Server.Find give the same player on the other machines, and a test
 * compares or disturbs these copies. Two tests at the end look at the saved moves and the
 * correction message themselves.
 */
#include "Engine/Core/ConsoleVariable.h"
#include "Movement/VornMovementPrediction.h"
#include "Player.h"
#include "Support/Engine/TestSession.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
class AClimbingGame : public AGameModeBase
{
public:
    void RestartPlayer(AController* Controller) override
    {
        // Each new player stands 500 further back, so that they don't spawn inside each other.
        Controller->Possess(GetWorld()->SpawnActor<ATestPlayer>(StandingAt(-500.0 * Spawned++, 0)));
    }

private:
    int32 Spawned = 0;
};

// A player and somebody who watches him, both on a bad line.
class MovementNet : public testing::Test
{
protected:
    MovementNet()
    {
        // The pawns need time to reach each machine, because what Find returns is dereferenced
        // right after.
        Session.Run(2);
        for (FTestMachine* Machine : {&Server, &Client, &Watcher})
            Machine->Find(&Me())->Climb.Volumes = Volumes;
    }

    // Runs once for each machine while the volumes are shared, so the list is emptied before it is
    // filled; otherwise it would end up with three copies of each ladder and ledge. The boxes
    // belong to a world and have to be added to each.
    FTestMachine& Build(FTestMachine& Machine)
    {
        ATestSolid& Solid = *Machine.GetWorld().SpawnActor<ATestSolid>();
        Solid.AddFloor();
        *Volumes = {};
        AddLadderTower(Solid, *Volumes, 0, 600);
        AddLedge(Solid, *Volumes, 800, 200);
        return Machine;
    }

    ATestPlayer& Me() const { return *Client.GetPawn<ATestPlayer>(); }
    ATestPlayer& Seen() const { return *Watcher.Find(&Me()); }
    int32 GetCorrections() const { return Me().Movement.GetPredictionData_Client().CorrectionCount; }

    // Holds the input, and checks that the watcher sees no jump.
    void Hold(const FVector& Input, double Seconds)
    {
        Me().Input = Input;
        for (int32 Frame = 0; Frame < Seconds * 60; ++Frame)
        {
            // A limit of 30 a frame is 1800 cm/s at 60 frames a second. Running at 480 takes 8 a
            // frame, which leaves room for small smoothing but not for a visible jump.
            const FVector Before = Seen().GetFeetLocation();
            Session.Step();
            ASSERT_LT(FVector::Dist(Seen().GetFeetLocation(), Before), 30);
        }
    }

    // Members are initialised in this order: the session needs the module, and Build writes
    // through Volumes, so both must stand above the machines.
    TTestModule<AClimbingGame> Module;
    FTestSession Session{Module};
    const std::shared_ptr<FVornClimbVolumes> Volumes = std::make_shared<FVornClimbVolumes>();
    FTestMachine& Server = Build(Session.StartServer());
    FTestMachine& Client = Build(Session.Join("", {.LagMs = 150, .LossPercent = 5}));
    FTestMachine& Watcher = Build(Session.Join("", {.LagMs = 150, .LossPercent = 5}));
};

const FVector Forward(1, 0, 0);
} // namespace

TEST_F(MovementNet, JumpsLaddersAndLedgesThrowNobodyBack)
{
    // Joining may have caused corrections of its own, so the test compares with the count at this
    // point.
    const int32 CorrectionsBefore = GetCorrections();
    for (int32 Jump = 0; Jump < 3; ++Jump)
    {
        Me().Jump();
        Hold({0, Jump == 1 ? -0.2 : 0.1, 0}, 0.9);
    }
    Hold({}, 2);

    Hold(Forward, 2.5);
    bool bLadder = false;
    float Progress = 0;
    EXPECT_TRUE(Seen().Climb.GetAnimState(bLadder, Progress) && bLadder);
    EXPECT_EQ(Server.Find(&Me())->Climb.ClimbState, EVornClimbState::Ladder);
    for (const ATestPlayer* Climber : {&Seen(), Server.Find(&Me())})
        EXPECT_EQ(Climber->Climb.GetAnimLadderFace(), -Forward) << "the figure turns to face the rungs";

    Hold(-Forward, 2.4);
    EXPECT_TRUE(Server.Find(&Me())->Movement.IsMovingOnGround());

    Hold(Forward, 2.5);
    ASSERT_TRUE(Me().Climb.IsClimbing());
    Me().Jump();
    Hold({}, 3);

    // The ledge spans Y 500 to 1100. Short holds let him stop soon after 700, well within it.
    while (Me().GetActorLocation().Y < 700)
        Hold({0, 1, 0}, 0.1);
    Hold(Forward, 1.5);
    Me().Jump();
    Hold(Forward, 1.5);
    Hold({}, 1);
    // The ledge is 200 high and a walking character's feet float about 2 above what he stands on.
    EXPECT_NEAR(Seen().GetFeetLocation().Z, 202, 1);
    EXPECT_EQ(GetCorrections(), CorrectionsBefore);
}

TEST_F(MovementNet, ACorrectionBringsTheServersLandingAndClimb)
{
    ATestPlayer& Real = *Server.Find(&Me());
    // Set on the server alone, so the client can learn of the landing from a correction and from
    // nothing else.
    Real.Movement.JumpState = {.bJumpCycle = true, .LandTimerMs = 1800};
    Hold({0, -1, 0}, 1);
    // The client is ahead of the server by the moves still under way, so its timer has run down
    // about 90 ms further.
    EXPECT_NEAR(Me().Movement.JumpState.LandTimerMs, Real.Movement.JumpState.LandTimerMs - 90, 30);
    Hold({}, 1.5);

    Real.TeleportTo(StandingAt(0, 0), {});
    Session.Run(1);
    Hold(Forward, 2);
    Hold({}, 0.5);
    // The launch also happens on the server alone. The client still believes it is on the ladder
    // and has to give up the climb, its fly speed included.
    Real.LaunchCharacter({-900, 0, 0}, true, true);
    Hold({}, 2);
    EXPECT_FALSE(Me().Climb.IsClimbing());
    EXPECT_EQ(Me().Movement.MaxFlySpeed, 600);
    EXPECT_LT(FVector::Dist(Me().GetActorLocation(), Real.GetActorLocation()), 2);
}

TEST_F(MovementNet, AWatchedPlayerFallsOffALedgeOnlyWhenTheServerSaysSo)
{
    FConsoleVariable& HoldFloor = *FConsoleVariable::Find("vorn.ProxyHoldFloor");
    for (const bool bHold : {false, true})
    {
        HoldFloor.Set(bHold);
        Me().Input = {};
        // Without loss the watcher sees the walk begin. Once the server has him past X = 900,
        // where the tower ends, all news is cut off and the watcher has to carry him on by itself.
        Watcher.Link.LossPercent = 0;
        Server.Find(&Me())->TeleportTo(StandingAt(500, 0, 600), {});
        Session.Run(2);
        Me().Input = Forward;
        ASSERT_TRUE(Session.RunUntil([&] { return Server.Find(&Me())->GetActorLocation().X > 900; }));
        Watcher.Link.LossPercent = 100;
        Session.Run(0.5);
        EXPECT_GT(Seen().GetActorLocation().X, 940);
        EXPECT_EQ(Seen().Movement.IsFalling(), !bHold);
    }
}

TEST_F(MovementNet, MovesAreNotCombinedAcrossTheEdgesOfAJump)
{
    // Two moves combined are played as one, which would shift a take-off or landing that lies
    // between them. Equal jump states may therefore be combined on the ground, but not while
    // falling.
    const auto Combines = [&](const FVornJumpState& First, const FVornJumpState& Second) {
        FSavedMove_Vorn Pending, Next;
        Pending.JumpState = First;
        Next.JumpState = Second;
        return Pending.CanCombineWith(Next, Me());
    };
    const FVornJumpState Idle, InAir{.bJumpCycle = true}, Landed{.bJumpCycle = true, .LandTimerMs = 900};
    EXPECT_TRUE(Combines(Landed, Landed));
    EXPECT_FALSE(Combines(Idle, InAir));
    EXPECT_FALSE(Combines(InAir, Landed));
    Me().Movement.SetMovementMode(MOVE_Falling);
    EXPECT_FALSE(Combines(Idle, Idle));
}

TEST(Movement, ACorrectionWithUnsoundNumbersIsRefused)
{
    for (const float Timer : {900.0f, NAN, INFINITY, -1.0f, 1e9f})
    {
        FVornMoveResponseDataContainer Response;
        Response.bGoodMove = false;
        std::vector<uint8> Bytes;
        FNetArchive Writer = FNetArchive::Writer(Bytes);
        Response.Serialize(Writer);
        // The timer is the first of the last three floats, so it starts 12 bytes before the end.
        // It is overwritten after the writing, to put numbers on the line that the writer did not
        // produce; 900 is the sound one that shows the offset does no harm.
        std::memcpy(&Bytes[Bytes.size() - 3 * sizeof(float)], &Timer, sizeof(Timer));

        FNetArchive Reader = FNetArchive::Reader(Bytes);
        Response.Serialize(Reader);
        EXPECT_EQ(Reader.HasFailed(), Timer != 900) << Timer;
    }
}
