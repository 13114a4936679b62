/*
 * Measures the CPU time that the calling thread spends between BeginFrame and EndFrame, and logs a
 * summary once per period. Drawing scopes add their time to one total for the whole program; both
 * ends of a frame read the thread's clock minus that total, so a scope inside the frame cancels
 * out. EndFrame collects the samples and calls Report, after which the emptied list marks the
 * start of a new period.
 */
#include "Engine/Framework/FrameStats.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Process.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Net/NetDriver.h"

#include <algorithm>
#include <numeric>

namespace
{
FConsoleVariable ReportSeconds("stats.FrameSeconds", 0,
                               "Log the frames' CPU time, the memory and the traffic every so many seconds; 0 = off");

constexpr double BytesPerKilobyte = 1 << 10;
constexpr double BytesPerMegabyte = 1 << 20;

// Since the program began.
double DrawingSeconds = 0;

bool IsOn()
{
    return ReportSeconds.GetDouble() > 0;
}

double GetGameCpuSeconds()
{
    return Process::GetThreadCpuSeconds() - DrawingSeconds;
}

uint64 GetBytesSent(const FEngine& Engine)
{
    return Engine.GetNetDriver() ? Engine.GetNetDriver()->GetOutgoing().TotalBytes : 0;
}
} // namespace

// Zero marks a scope that opened while the reports were off; the destructor then adds nothing,
// even if they were turned on meanwhile.
FFrameStats::FDrawingScope::FDrawingScope() : Start(IsOn() ? Process::GetThreadCpuSeconds() : 0) {}

FFrameStats::FDrawingScope::~FDrawingScope()
{
    if (Start > 0)
        DrawingSeconds += Process::GetThreadCpuSeconds() - Start;
}

void FFrameStats::BeginFrame()
{
    // Zero makes EndFrame skip a frame that began with the reports off.
    FrameStart = IsOn() ? GetGameCpuSeconds() : 0;
}

void FFrameStats::EndFrame(const FEngine& Engine)
{
    if (FrameStart == 0)
        return;
    if (FrameMs.empty())
    {
        PeriodStart = FPlatformTime::Seconds();
        BytesSentBefore = GetBytesSent(Engine);
    }
    FrameMs.push_back(static_cast<float>((GetGameCpuSeconds() - FrameStart) * 1000));

    if (const double Seconds = FPlatformTime::Seconds() - PeriodStart; IsOn() && Seconds >= ReportSeconds.GetDouble())
    {
        Report(Engine, Seconds);
        FrameMs.clear();
    }
}

void FFrameStats::Report(const FEngine& Engine, double Seconds)
{
    // The percentile and the worst frame are read by position, so the list must be sorted. It has
    // at least the sample that EndFrame just added, and the index stays inside it: 198 for 200
    // samples, 0 for one.
    std::ranges::sort(FrameMs);
    const size_t Peers = Engine.GetNetDriver() ? Engine.GetNetDriver()->GetConnections().size() : 0;
    // A driver that was opened meanwhile has counted from nothing.
    const uint64 Sent = GetBytesSent(Engine) - (GetBytesSent(Engine) >= BytesSentBefore ? BytesSentBefore : 0);
    Log::Info(
        "[frames] %.0f a second, mean %.3f ms, 99th percentile %.3f ms, worst %.1f ms, %.1f MB, %.1f KB/s to each "
        "of %d",
        FrameMs.size() / Seconds, std::accumulate(FrameMs.begin(), FrameMs.end(), 0.0) / FrameMs.size(),
        FrameMs[FrameMs.size() * 99 / 100], FrameMs.back(), Process::GetResidentBytes() / BytesPerMegabyte,
        Peers > 0 ? Sent / BytesPerKilobyte / Seconds / Peers : 0.0, Peers);
}
