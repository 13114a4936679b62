/*
 * Checks the parts of lag compensation as plain calculations, without a match: the history of a
 * body's positions, the choice of the time to rewind to, the trace against bone shapes, the moving
 * of a shot and the smoothed clock. The histories are filled by hand in order of time, with
 * positions chosen so that the expected value follows from the time asked for.
 */
#include "LagComp/VornLagComp.h"
#include "LagComp/VornSmoothClock.h"

#include <gtest/gtest.h>

TEST(Net, TheHistoryKeepsHalfASecondAndBlendsWithinIt)
{
    FVornLagCompHistory History;
    EXPECT_FALSE(History.GetTransformAt(0));
    // 30 samples a second at 20 units each make 600 units a second, so 1.87 seconds lies at 1122.
    // A time before the history gives its oldest sample, frame 44 at 880, and one after it the
    // newest at 1200.
    for (int32 Frame = 0; Frame <= 60; ++Frame)
        History.AddSample(Frame / 30.0, FTransform({20.0 * Frame, 0, 0}), Frame == 60 ? 60 : 90);
    EXPECT_LT(History.GetSampleCount(), 19);
    const std::pair<double, double> Cases[] = {{1.87, 1122}, {0, 880}, {5, 1200}};
    for (const auto& [Time, X] : Cases)
        EXPECT_NEAR(History.GetTransformAt(Time)->Transform.Location.X, X, 0.01) << Time;
    // Halfway between the last two samples, whose half heights are 90 and 60.
    EXPECT_NEAR(History.GetTransformAt(2 - 1 / 60.0)->HalfHeight, 75, 0.01);

    // A second sample for the same moment wins over the first.
    History.AddSample(2, FTransform({1300, 0, 0}), 90);
    EXPECT_EQ(History.GetTransformAt(2)->Transform.Location.X, 1300);
}

TEST(Net, ARewoundCapsuleTakesTheLaterSamplesScaleWhole)
{
    FVornLagCompHistory History;
    // Place and half height are blended, but the scale comes whole from the later of the two
    // samples.
    History.AddSample(1, FTransform(FQuat(), {0, 0, 0}, FVector(1)), 90);
    History.AddSample(1.1, FTransform(FQuat(), {100, 0, 0}, FVector(2)), 55);
    const FVornCapsuleState Between = *History.GetTransformAt(1.05);
    EXPECT_NEAR(Between.Transform.Location.X, 50, 1e-3);
    EXPECT_NEAR(Between.HalfHeight, 72.5, 1e-3);
    EXPECT_EQ(Between.Transform.Scale, FVector(2));
    EXPECT_EQ(History.GetTransformAt(0.5)->Transform.Scale, FVector(1));
}

TEST(Net, AServerThatTicksFasterKeepsTheWholeHalfSecondInOrder)
{
    // Slow at first, so that the oldest sample is no longer the first in memory when the history must grow.
    FVornLagCompHistory History;
    for (int32 Frame = 0; Frame < 60; ++Frame)
        History.AddSample(Frame / 30.0, FTransform({-1, 0, 0}), 90);
    for (int32 Frame = 0; Frame <= 480; ++Frame)
        History.AddSample(2 + Frame / 240.0, FTransform({Frame * 1.0, 0, 0}), 90);
    // Half a second at 240 samples a second reaches from frame 480 back to 360. One older sample
    // is kept so that the edge can still be blended: 359 to 480 are 122.
    EXPECT_EQ(History.GetSampleCount(), 122);
    const std::pair<double, double> Cases[] = {{3.5 + 1 / 480.0, 360.5}, {2.8, 359}, {3.9, 456}, {9, 480}};
    for (const auto& [Time, X] : Cases)
        EXPECT_NEAR(History.GetTransformAt(Time)->Transform.Location.X, X, 1e-6) << Time;
}

TEST(Net, AViewTimeIsBelievedWithinLimits)
{
    // Now is 100. A view time up to 400 ms old is taken as it is, an older one is cut to 99.6, and
    // one barely ahead becomes now. Nonsense such as 105 or NAN falls back to an estimate from the
    // ping, here 170 ms for a ping of 120, which MaxMs limits too.
    const struct
    {
        double ViewTime;
        float PingMs;
        FVornLagCompSettings Settings;
        double Rewind;
    } Cases[] = {{99.85, 120, {}, 99.85},
                 {99, 120, {}, 99.6},
                 {100.03, 120, {}, 100},
                 {105, 120, {}, 99.83},
                 {0, 120, {}, 99.83},
                 {NAN, 120, {}, 99.83},
                 {99.85, 120, {.bClientTime = false}, 99.83},
                 {0, 400, {.MaxMs = 200}, 99.8},
                 {99.85, 0, {}, 100},
                 {99.85, 120, {.bEnabled = false}, 100}};
    for (const auto& Case : Cases)
        EXPECT_NEAR(VornLagCompRewindTime(100, Case.ViewTime, Case.PingMs, Case.Settings), Case.Rewind, 1e-6)
            << Case.ViewTime;
}

TEST(Net, AShotIsTestedAgainstTheBonesOfItsTime)
{
    // The number after each shape is its place in the list of bones. Only two bones are recorded,
    // so the third shape, at 7, must be skipped despite its huge radius.
    const FVornHitShape Shapes[] = {{{.BoneName = "head", .Radius = 11}, 0},
                                    {{.BoneName = "foot_r", .Radius = 6}, 1},
                                    {{.BoneName = "lost", .Radius = 999}, 7}};
    FVornLagCompHistory History;
    for (int32 Frame = 0; Frame <= 60; ++Frame)
    {
        // The body passes X 1000, where the shots go through, at 1.85 seconds. At 2 it is 90
        // further on, far more than the head's radius of 11, so that shot misses.
        const double X = 1000 + 600 * (Frame / 30.0 - 1.85);
        History.AddSampleWithBones(Frame / 30.0, {}, 90, {FTransform({X, 0, 170}), FTransform({X, 0, 10})});
    }
    const struct
    {
        double Time, Height;
        FName Bone;
    } Cases[] = {{1.85, 170, "head"}, {1.85, 10, "foot_r"}, {2, 170, {}}};
    for (const auto& Case : Cases)
        EXPECT_EQ(VornLagCompTraceShapes(Shapes, History.GetBonesAt(Case.Time), {1000, -2000, Case.Height},
                                         {1000, 2000, Case.Height})
                      .value_or(FVornShapeHit())
                      .Bone,
                  Case.Bone);
}

TEST(Net, ARelocatedShotPassesTheSamePointOfTheBody)
{
    // The shot passes 10 ahead of the body and 60 above its middle. Turned by 90 degrees, those 10
    // point along Y, which gives 1078, 10, 150.
    FVector Start(1010, -2000, 150), End(1010, 2000, 150);
    VornLagCompRelocateShot(FTransform({1000, 0, 90}), {FRotator(0, 90, 0), {1078, 0, 90}}, Start, End);
    EXPECT_TRUE(((Start + End) / 2).Equals({1078, 10, 150}));
    EXPECT_NEAR(FVector::Dist(Start, End), 4000, 0.01);
}

TEST(Net, TheSmoothClockIgnoresJitterButTakesAJump)
{
    FVornSmoothClock Clock;
    double Previous = Clock.Advance(100, 0);
    for (int32 Frame = 1; Frame <= 600; ++Frame)
    {
        // The time fed in jumps between 30 ms ahead and 30 ms behind every six frames, yet a step
        // may differ from a frame's length by no more than a tenth.
        const double Now = Clock.Advance(100 + Frame / 60.0 + (Frame / 6 % 2 ? 0.03 : -0.03), 1 / 60.0);
        EXPECT_NEAR(Now - Previous, 1 / 60.0, 0.1001 / 60);
        Previous = Now;
    }
    EXPECT_NEAR(Previous, 110, 0.05);
    // Five seconds at once are no jitter, so the clock goes there directly instead of creeping.
    EXPECT_EQ(Clock.Advance(115, 1 / 60.0), 115);
}
