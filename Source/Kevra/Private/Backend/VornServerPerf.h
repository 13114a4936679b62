#pragma once

#include "Engine/Core/Json.h"

class UWorld;

// How well the server runs, for the heartbeat.
struct FVornServerPerf
{
    // Once a frame. With -VornLogPerf it also logs how long the world's ticks take.
    static void RecordFrame(const UWorld& World);
    // The figures since the previous call.
    static FJson BuildStatus(const UWorld& World);
};
