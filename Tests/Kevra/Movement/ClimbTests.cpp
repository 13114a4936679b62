/*
 * Walks a simulated player into ladders and ledges at 30, 60 and 240 frames a second and checks
 * his climb state, his speed and where his feet end up. A test adds solid boxes with matching
 * climb volumes, places the player, sets his input and plays frames until a state or a time is
 * reached. Input and position carry over from one section of a test to the next, so their order
 * counts.
 */
#include "PlayerStage.h"

#include <gtest/gtest.h>

namespace
{
class Climbing : public testing::TestWithParam<int32>, protected FPlayerStage
{
protected:
    Climbing() : FPlayerStage(GetParam()) {}

    bool Reaches(EVornClimbState State, double Seconds = 5)
    {
        return PlayUntil([&] { return Climb.ClimbState == State; }, Seconds);
    }

    // Ledges begin at X = 200, so he starts 50 short of one. The two seconds without input outlast
    // the 1.8 s landing penalty of an earlier jump, which would make this one lower.
    void JumpAtLedge(double Y)
    {
        Player.TeleportTo(StandingAt(150, Y), {});
        Player.Input = {};
        Play(2);
        Player.Input = {1, 0, 0};
        Player.Jump();
    }
};

INSTANTIATE_TEST_SUITE_P(AtRate, Climbing, testing::Values(30, 60, 240), testing::PrintToStringParamName());
} // namespace

TEST_P(Climbing, ALadderIsClimbedUpAndDown)
{
    AddLadderTower(Solid, *Volumes, 0, 500);
    Player.SetActorLocation(StandingAt(140, -60));
    Player.Input = {0.25, 0.9, 0};
    EXPECT_FALSE(Reaches(EVornClimbState::Ladder, 0.3)) << "walking past";

    Player.SetActorLocation(StandingAt(0, 0));
    Movement.StopMovementImmediately();
    Player.Input = {1, 0, 0};
    ASSERT_TRUE(Reaches(EVornClimbState::Ladder));
    Play(1.5);
    EXPECT_NEAR(Movement.Velocity.Z, 160, 5);

    Player.Input = {};
    Play(0.2);
    const double Hanging = FeetZ();
    Play(1);
    EXPECT_NEAR(FeetZ(), Hanging, 0.01) << "it must not steer by its own steering";

    Player.Input = {1, 0, 0};
    ASSERT_TRUE(PlayUntil([&] { return Player.GetActorLocation().X > 300; }, 4));
    EXPECT_NEAR(FeetZ(), 500, 0.5);
    EXPECT_EQ(Movement.MaxFlySpeed, 600);

    // Off the top and back at the ladder, looking down.
    Player.TeleportTo(StandingAt(140, 0, 510), {});
    Movement.StopMovementImmediately();
    // The input is still straight ahead; with the view 60 degrees down the same push takes him
    // down the ladder to the floor.
    Controller.SetControlRotation({-60, 0, 0});
    ASSERT_TRUE(Reaches(EVornClimbState::Ladder, 0.2));
    ASSERT_TRUE(Reaches(EVornClimbState::None));
    EXPECT_FALSE(Reaches(EVornClimbState::Ladder, 0.5));
    EXPECT_NEAR(FeetZ(), 0, 0.5);
    // Still looking down and pushing at the ladder, he walks away along the wall.
    Player.Input = {0.7, 0.7, 0};
    Play(1);
    EXPECT_GT(Player.GetActorLocation().Y, 150);
}

TEST_P(Climbing, AJumpLeavesTheLadderBackwardsAndForAWhile)
{
    AddLadderTower(Solid, *Volumes, 0, 900);
    Player.Input = {1, 0, 0};
    ASSERT_TRUE(PlayUntil([&] { return FeetZ() > 400; }));
    Player.Jump();
    Step();
    EXPECT_NEAR(Movement.Velocity.X, -325.12, 3);
    // One frame of gravity has already been taken off: at 60 frames a second 1690.4 / 60 is 28.2,
    // which leaves about 447.2.
    EXPECT_NEAR(Movement.Velocity.Z, 475.4 - 1690.4 / FrameRate, 0.5);

    // Without the backward speed, and with forward still held, he stays within reach of the rungs.
    // The wait after the jump must keep him off for 0.55 s more and be over 0.1 s later.
    Movement.Velocity = {0, 0, 300};
    EXPECT_FALSE(Reaches(EVornClimbState::Ladder, 0.55));
    EXPECT_TRUE(Reaches(EVornClimbState::Ladder, 0.1));
}

TEST_P(Climbing, LedgesAreMantledAndThinWallsCrossed)
{
    const struct
    {
        const char* What;
        double Height, Depth;
        bool bOver;
        double RoofAbove, EndZ;
    } Cases[] = {
        {"ledge", 200, 700, false, 0, 200},    {"highest ledge", 265, 700, false, 0, 265},
        {"thin wall", 200, 30, true, 0, 0},    {"thick wall", 200, 700, true, 0, 200},
        {"window", 200, 700, false, 150, 200},
    };
    double Y = 0;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        AddLedge(Solid, *Volumes, Y += 1000, Case.Height, Case.Depth, Case.bOver);
        // The window's roof hangs 150 above the ledge, too low to stand under, so that case must
        // end crouched.
        if (Case.RoofAbove > 0)
            Solid.AddBox({200, Y - 300, Case.Height + Case.RoofAbove}, {900, Y + 300, 900});
        JumpAtLedge(Y);
        ASSERT_TRUE(Reaches(EVornClimbState::Mantle, 0.5));
        Player.Input = {};
        Play(2, [&] { ASSERT_LT(FeetZ(), Case.Height + 25); });

        EXPECT_NEAR(FeetZ(), Case.EndZ, 0.5);
        // An EndZ of 0 means he came down behind the wall: the thin one ends at X = 230, so 270 is
        // well past it.
        EXPECT_GT(Player.GetActorLocation().X, Case.EndZ > 0 ? 240 : 270);
        EXPECT_EQ(Player.bIsCrouched, Case.RoofAbove > 0);
    }
}

TEST_P(Climbing, AMantleThatCannotSucceedEndsOnTheGround)
{
    AddLedge(Solid, *Volumes, 0, 275);
    JumpAtLedge(0);
    EXPECT_FALSE(Reaches(EVornClimbState::Mantle, 1)) << "too high";

    AddLedge(Solid, *Volumes, 1000, 200);
    // This ceiling also covers the place he jumps from, so the mantle starts and is then stopped
    // on the way up; he must not be left hanging.
    Solid.AddBox({0, 700, 290}, {900, 1300, 300});
    JumpAtLedge(1000);
    ASSERT_TRUE(Reaches(EVornClimbState::Mantle, 0.5));
    EXPECT_TRUE(PlayUntil([&] { return Movement.IsMovingOnGround(); }, 1.5)) << "stopped by a ceiling";

    AddLedge(Solid, *Volumes, 2000, 200);
    Solid.AddBox({200, 1700, 260}, {900, 2300, 900});
    JumpAtLedge(2000);
    ASSERT_TRUE(Reaches(EVornClimbState::Mantle, 0.5));
    Player.Input = {};
    Play(2);
    EXPECT_NEAR(FeetZ(), 0, 0.5) << "no room on top";
}

TEST_P(Climbing, ABotTakesTheFirstFreeHeight)
{
    AddLadderTower(Solid, *Volumes, 0, 500);
    Player.SetActorLocation(StandingAt(260, 0, 500));
    // The tower added one ladder, so index 1 lies past the end of the list and must be refused.
    EXPECT_FALSE(Climb.TryGrabLadderForBot(1, {-1, 0, 0}, {190, 0, 0}));

    Solid.AddBox({100, -50, 560}, {150, 50, 570});
    ASSERT_TRUE(Climb.TryGrabLadderForBot(0, {-1, 0, 0}, {190, 0, 0}));
    EXPECT_TRUE(Player.GetActorLocation().Equals(StandingAt(148.9, 0, 320), 0.01));
    EXPECT_TRUE(Movement.IsFlying());
}
