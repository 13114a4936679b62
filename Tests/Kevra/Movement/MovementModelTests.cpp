/*
 * Checks the movement arithmetic on plain numbers, without a world or a character. Loops of
 * friction and acceleration stand in for frames, and a jump state is taken through take-off,
 * landing and the passing of time. Speeds are in cm/s, and the landing timer is in milliseconds
 * while Advance takes seconds.
 */
#include "Movement/VornMovementModel.h"

#include <gtest/gtest.h>

namespace
{
const FVector Forward(1, 0, 0);

// The speed after some time on the ground; a wish speed of 0 rolls out.
double Walk(double Speed, float WishSpeed, int32 Steps, int32 Rate, float StopLimit = 0, float LandFactor = 1)
{
    const float DeltaTime = 1.0f / static_cast<float>(Rate);
    FVector Velocity = Forward * Speed;
    for (int32 Step = 0; Step < Steps; ++Step)
    {
        // Friction comes before the push, so the speed returned includes the whole last push. The
        // other way round it would settle lower by one step's friction.
        Velocity = VornPelkFriction(Velocity, DeltaTime, LandFactor, StopLimit);
        Velocity = VornPelkAccelerate(Velocity, Forward, WishSpeed, 9, DeltaTime);
    }
    return Velocity.Size();
}
} // namespace

TEST(Movement, WalkingReachesItsSpeedAndFrictionEndsIt)
{
    EXPECT_NEAR(Walk(0, 480, 60, 60), 480, 1);
    EXPECT_LT(Walk(480, 0, 90, 60), 1);
    EXPECT_LT(Walk(480, 0, 12, 60, 0, 2.5f), 0.8 * Walk(480, 0, 12, 60));
    // A sideways speed this small is cut to zero, while the falling speed is left alone.
    EXPECT_EQ(VornPelkFriction({0.5, 0, -300}, 0.1f, 1, 0), FVector(0, 0, -300));
}

TEST(Movement, OnlyATurningWishGainsSpeedInTheAir)
{
    FVector Straight = Forward * 480, Strafing = Straight;
    for (int32 Step = 0; Step < 42; ++Step)
    {
        Straight = VornPelkAccelerate(Straight, Forward, 480, 1, 1.0f / 60);
        // One step can add 480 / 60 = 8, so the wish is turned until the speed along it is 472,
        // just 8 short of 480. At a speed of 480 that is about 10.5 degrees. The Min keeps acos in
        // its range below 472.
        const double Angle = FMath::RadiansToDegrees(std::acos(FMath::Min(472 / Strafing.Size(), 1)));
        const FVector Wish = Strafing.GetSafeNormal().RotateAngleAxis(-Angle, FVector::UpVector);
        Strafing = VornPelkAccelerate(Strafing, Wish, 480, 1, 1.0f / 60);
    }
    EXPECT_NEAR(Straight.Size(), 480, 1);
    EXPECT_GT(Strafing.Size(), 552);
}

TEST(Movement, ALandingCostsSpeedAndHeightUntilItWearsOff)
{
    EXPECT_FLOAT_EQ(VornLandFactor(1800), 2.5f);
    EXPECT_NEAR(VornLandFactor(850), 1.75, 0.01);
    EXPECT_FLOAT_EQ(VornLandFactor(0), 1);

    // Landings are measured against the take-off at 100: 45.7 above it still costs the full 1800
    // ms, 45.8 above it gives the shorter timer but keeps less speed.
    const struct
    {
        double LandingZ;
        float SpeedKept, TimerMs;
    } Cases[] = {{-500, 0.65f, 1800}, {145.7, 0.65f, 1800}, {145.8, 0.5f, 1200}};
    for (const auto& Case : Cases)
    {
        FVornJumpState Jump;
        EXPECT_EQ(Jump.Land(0), 1) << "a fall without a jump";
        Jump.TakeOff(100);
        EXPECT_EQ(Jump.Land(Case.LandingZ), Case.SpeedKept);
        EXPECT_EQ(Jump.LandTimerMs, Case.TimerMs);
        EXPECT_EQ(Jump.Land(Case.LandingZ), 1) << "a second landing";
        EXPECT_NEAR(Jump.GetJumpSpeed(-2028), Case.TimerMs == 1800 ? 401 : 442, 1);

        // 1.81 s is just past the longest timer, so both kinds of landing must be forgotten by
        // then.
        Jump.Advance(1.81f);
        EXPECT_FALSE(Jump.bJumpCycle);
        EXPECT_NEAR(Jump.GetJumpSpeed(-2028), 634, 1);
    }
}

TEST(MoveFix, BackwardWinsOverSideways)
{
    // The view is turned by 90 degrees, so +Y is forward and X is sideways. {1, -1, 0} is
    // therefore backward and sideways at once and gets the backward 0.7, not 0.8.
    const struct
    {
        FVector Wish;
        float Scale;
    } Cases[] = {{{0, 1, 0}, 1},    {{0, -1, 0}, 0.7f}, {{-1, 0, 0}, 0.8f},
                 {{1, 1, 0}, 0.8f}, {{1, -1, 0}, 0.7f}, {{}, 1}};
    for (const auto& Case : Cases)
        EXPECT_EQ(VornDirectionSpeedScale(Case.Wish, 90, 0.7f, 0.8f), Case.Scale) << Case.Wish.X << ", " << Case.Wish.Y;
}

TEST(MoveFix, TheStopLimitFreesSlowStancesAndLeavesRunningAlone)
{
    for (const int32 Rate : {30, 60, 144, 240})
    {
        for (const float Speed : {84.0f, 120.0f, 192.0f, 336.0f})
        {
            EXPECT_GT(Walk(0, Speed, Rate, Rate, Speed), 0.95 * Speed) << Rate;
            EXPECT_LE(Walk(0, Speed, 2 * Rate, Rate, Speed), Speed + 1) << Rate;
        }
        // Rate / 6 steps are a sixth of a second at each rate, 5 steps at 30 and 40 at 240, so the
        // two runs are compared early, before they settle.
        EXPECT_NEAR(Walk(0, 480, Rate / 6, Rate, 480), Walk(0, 480, Rate / 6, Rate), 0.001);
        EXPECT_NEAR(Walk(480, 0, Rate / 6, Rate, 480), Walk(480, 0, Rate / 6, Rate), 0.001);
    }
}
