/*
 * Tests time, delayed calls and random draws without waiting: the virtual clock moves only by
 * Advance, and the generators start from fixed seeds. The clock's mode is shared by the whole
 * process, so the tests that switch it on switch it off again at the end.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ticker.h"

#include <gtest/gtest.h>

TEST(Clock, NeverStepsBackWhenItStopsBeingVirtual)
{
    FPlatformTime::UseVirtualClock(true);
    const double Start = FPlatformTime::Seconds();
    FPlatformTime::Advance(1000);
    EXPECT_EQ(FPlatformTime::Seconds(), Start + 1000);

    // The virtual clock ran 1000 s ahead, and going back to real time must not lower the reading.
    FPlatformTime::UseVirtualClock(false);
    EXPECT_GE(FPlatformTime::Seconds(), Start + 1000);
}

TEST(Ticker, CallsComeOnceInOrderAndNeverInTheTickThatMadeThem)
{
    FPlatformTime::UseVirtualClock(true);
    std::string Calls;
    Ticker::CallAfter(2, [&] { Calls += 'b'; });
    Ticker::CallAfter(1, [&] {
        Calls += 'a';
        Ticker::CallAfter(0, [&] { Calls += 'c'; });
    });

    // At 0.5 s nothing is due. At 2.5 s both are, and a runs before b because it was due earlier.
    // Its zero-delay call waits for the next tick, even though no time passes until then.
    for (const double Step : {0.5, 2.0, 0.0, 9.0})
    {
        FPlatformTime::Advance(Step);
        Ticker::Tick();
        Calls += '|';
    }
    EXPECT_EQ(Calls, "|ab|c||");
    FPlatformTime::UseVirtualClock(false);
}

TEST(Random, AStreamIsTheSameOnEveryMachine)
{
    FRandomStream Stream(17);
    // The divisor is 2^23, so the fraction is exact in a float and can be compared for equality.
    EXPECT_EQ(Stream.FRand(), 8290965 / 8388608.f);
}

TEST(Random, DrawsStayInTheirRangeAndReachBothEnds)
{
    FMath::RandInit(1);
    std::set<int32> Seen;
    const FVector Axis = FVector(1, 2, 3).GetSafeNormal();
    for (int32 Draw = 0; Draw < 1000; ++Draw)
    {
        Seen.insert(FMath::RandRange(-1, 1));
        const FVector Direction = FMath::VRandCone(Axis, 0.1);
        ASSERT_NEAR(Direction.Size(), 1, 1e-9);
        // The cone's angle of 0.1 is in radians from the axis, so the dot product of unit vectors
        // is at least cos 0.1, about 0.995.
        ASSERT_GE(Direction.Dot(Axis), std::cos(0.1) - 1e-9);
    }
    EXPECT_EQ(Seen, (std::set<int32>{-1, 0, 1}));
}
