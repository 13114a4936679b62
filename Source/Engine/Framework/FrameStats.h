#pragma once

#include "Engine/Core/Types.h"

#include <vector>

class FEngine;

// What a whole frame costs the game thread, in CPU time, so that other programs on the machine do not count. With the
// console variable stats.FrameSeconds above 0 it is logged at that interval, together with the memory and the traffic.
class FFrameStats : FNonCopyable
{
public:
    // Keeps a block's time out of the frame's: it is the graphics driver's, which may do all the drawing in software.
    class FDrawingScope : FNonCopyable
    {
    public:
        FDrawingScope();
        ~FDrawingScope();

    private:
        const double Start;
    };

    void BeginFrame();
    void EndFrame(const FEngine& Engine);

private:
    void Report(const FEngine& Engine, double Seconds);

    double FrameStart = 0;
    double PeriodStart = 0;
    uint64 BytesSentBefore = 0;
    std::vector<float> FrameMs;
};
