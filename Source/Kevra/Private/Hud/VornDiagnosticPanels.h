#pragma once

#include "Hud/VornHudFrame.h"

#include <array>
#include <optional>

// A graph of the last frames: their length above, the state of the link below.
class FVornLagometer
{
public:
    // Takes this frame's sample too.
    void Draw(const FVornHudFrame& Frame, const FRect& Region);

private:
    enum class ELink : uint8
    {
        Normal,
        Stalled,
        LostPackets,
        // This machine is the server.
        None,
    };

    struct FSample
    {
        double FrameMs = 0;
        double PingMs = 0;
        ELink Link = ELink::None;
    };

    FSample TakeSample(const FVornHudFrame& Frame);
    static void DrawColumn(const FVornHudCanvas& Canvas, const FSample& Sample, const FRect& Column);

    std::array<FSample, 120> Samples;
    // Where the next sample goes.
    int32 Oldest = 0;
    int32 LastLostPackets = -1;
};

// The frame rate, the frame times, the ping and the server's frame rate, renewed twice a second.
class FVornPerfLine
{
public:
    // Counts this frame too.
    void Draw(const FVornHudFrame& Frame);

private:
    void CountFrame(double Now, double DeltaSeconds, uint64 FrameNumber);

    struct FCounted
    {
        uint64 Number = 0;
        double Time = 0;
    };
    std::optional<FCounted> LastFrame;
    double WindowStart = 0;
    int32 WindowFrames = 0;
    double WindowWorstMs = 0;
    // Of the last finished window.
    double FramesPerSecond = 0;
    double WorstMs = 0;
};
