/*
 * Checks the server's performance report: frame times, pings and the network statistics in the
 * log. BuildStatus closes a period, so each report covers the frames recorded since the one
 * before, and a second one straight after has no frame times.
 */
#include "Backend/VornServerPerf.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/World/World.h"
#include "Support/Game/TestMatch.h"

#include <gtest/gtest.h>
#include <thread>

TEST(ServerPerf, AStatusCoversTheFramesSinceThePreviousOne)
{
    UWorld World;
    // Starts a fresh period, without frames recorded earlier.
    FVornServerPerf::BuildStatus(World);
    for (int32 Frame = 100; Frame >= 1; --Frame)
    {
        // Frames last from 100.5 down to 1.5 ms, 51 on average. The 51 frames from 50.5 ms up are
        // the hitches, and the other figures drop the half: 96.5 is reported as 96.
        World.Tick((float(Frame) + 0.5f) / 1000);
        FVornServerPerf::RecordFrame(World);
    }

    const FJson Status = FVornServerPerf::BuildStatus(World);
    EXPECT_NEAR(*Status["frameMs"]["avg"].AsDouble(), 51, 0.01);
    EXPECT_EQ(Status["frameMs"]["p95"].AsInt(), 96);
    EXPECT_EQ(Status["frameMs"]["max"].AsInt(), 100);
    EXPECT_EQ(Status["hitches"].AsInt(), 51);
    EXPECT_GT(Status["memMb"].AsDouble(), 1);

    const FJson Empty = FVornServerPerf::BuildStatus(World);
    EXPECT_FALSE(Empty.Has("frameMs") || Empty.Has("fps"));
    EXPECT_EQ(Empty["hitches"].AsInt(), 0);
}

TEST(ServerPerf, BotsHaveNoPing)
{
    UWorld World;
    World.SpawnActor<APlayerState>()->SetIsABot(true);
    EXPECT_FALSE(FVornServerPerf::BuildStatus(World).Has("pingAvg"));

    World.SpawnActor<APlayerState>()->SetPingInMilliseconds(20);
    World.SpawnActor<APlayerState>()->SetPingInMilliseconds(60);
    // The bot is left out: (20 + 60) / 2 = 40.
    EXPECT_EQ(FVornServerPerf::BuildStatus(World)["pingAvg"].AsDouble(), 40);
}

// Frames of a fixed step come as fast as the machine makes them: a period of the statistics is one of real time, not
// the sum of the frames' game time.
TEST(ServerPerf, TheNetworkStatisticsCountRealTime)
{
    FTestMatch Match;
    Match.Start();
    Match.Join("Anna");
    FConsoleVariable& Interval = *FConsoleVariable::Find("vorn.NetStats");
    Interval.Set(0.5);
    Match.Session.Step();
    const double Begin = FPlatformTime::RealSeconds();
    Match.Session.Run(3);
    const int32 Lines = Match.CountLogged("[netstats] ");
    // If the three game seconds take 0.2 real ones, no line is allowed.
    EXPECT_LE(Lines, (FPlatformTime::RealSeconds() - Begin) / Interval.GetDouble());

    // Longer than the interval of 0.5 seconds, so the next step owes exactly one line.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Match.Session.Step();
    EXPECT_EQ(Match.CountLogged("[netstats] "), Lines + 1);
    // The variable outlives this match, so it is set back for later tests.
    Interval.Set(0);
}
