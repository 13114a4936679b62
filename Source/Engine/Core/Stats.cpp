/*
 * Times a block from constructor to destructor and logs the sums of its FStat once the period is
 * over. The check runs only when a scope ends, so a stretch that is no longer entered logs
 * nothing.
 */
#include "Engine/Core/Stats.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scalar.h"

namespace
{
FConsoleVariable ReportSeconds("stats.Seconds", 0,
                               "Log the time spent in each named scope every so many seconds; 0 = off");
} // namespace

FStatScope::FStatScope(FStat& InStat)
    : Stat(InStat), Start(ReportSeconds.GetDouble() > 0 ? FPlatformTime::RealSeconds() : 0)
{
}

FStatScope::~FStatScope()
{
    // Zero marks a scope that began with measuring off.
    if (Start == 0)
        return;
    const double Now = FPlatformTime::RealSeconds();
    // A period begins with its first call, not with the last report.
    if (Stat.Calls++ == 0)
        Stat.PeriodStart = Start;
    Stat.TotalSeconds += Now - Start;
    Stat.WorstSeconds = FMath::Max(Stat.WorstSeconds, Now - Start);
    if (Now - Stat.PeriodStart < ReportSeconds.GetDouble())
        return;

    Log::Info("[stats] %s: %d calls, mean %.3f ms, worst %.3f ms", Stat.Name, Stat.Calls,
              Stat.TotalSeconds * 1000 / Stat.Calls, Stat.WorstSeconds * 1000);
    Stat.Calls = 0;
    Stat.TotalSeconds = Stat.WorstSeconds = 0;
}
