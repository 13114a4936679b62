#pragma once

#include "Engine/Core/Types.h"

// The time spent in one named stretch of game-thread code. With the console variable stats.Seconds above 0, every
// stretch is logged at that interval; otherwise nothing is measured.
struct FStat : FNonCopyable
{
    explicit FStat(const char* InName) : Name(InName) {}

    const char* const Name;
    double PeriodStart = 0;
    double TotalSeconds = 0;
    double WorstSeconds = 0;
    int32 Calls = 0;
};

class FStatScope : FNonCopyable
{
public:
    explicit FStatScope(FStat& InStat);
    ~FStatScope();

private:
    FStat& Stat;
    const double Start;
};

// Measures from here to the end of the block.
#define STAT_SCOPE(Name)                                                                                               \
    static FStat ScopedStat(Name);                                                                                     \
    const FStatScope StatScope(ScopedStat)
