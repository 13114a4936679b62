/*
 * Measures how a server runs and reports it as JSON. RecordFrame gathers frame times and hitches
 * in Window; BuildStatus turns them into a status, adds network, process and ping figures, and
 * starts a new window. TickLog is a separate tally, used only for the log under -VornLogPerf. Both
 * are plain globals without a lock, so the two methods have to be called from one thread.
 */
#include "Backend/VornServerPerf.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Process.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/World/World.h"

#include <algorithm>
#include <numeric>

namespace
{
// Bounds the memory of a window that no status ends. Later frames are not stored, but they can
// still count as hitches.
constexpr size_t MaxSamples = 20000;
constexpr float HitchMs = 50;
// A byte is 8 bits, or 0.008 kilobit: 125000 bytes per second is 1000 kbps.
constexpr double KilobitsPerByte = 0.008;
constexpr double BytesPerMebibyte = 1 << 20;
constexpr double TickLogIntervalSeconds = 10;

const double ProcessStartTime = FPlatformTime::Seconds();

// From one status to the next.
struct FWindow
{
    // None for the first, which includes the start-up.
    std::optional<double> StartTime;
    // These initialisers run again for each new FWindow, so a reset also restarts the clock and
    // CPU readings.
    double StartRealTime = FPlatformTime::RealSeconds();
    double StartCpuSeconds = Process::GetCpuSeconds();
    std::vector<float> FrameMs;
    int32 Hitches = 0;
} Window;

struct FTickLog
{
    double NextLogTime = 0;
    double SumMs = 0;
    double MaxMs = 0;
    int32 Count = 0;
} TickLog;

void LogWorldTick(double TickMs)
{
    TickLog.SumMs += TickMs;
    TickLog.MaxMs = std::max(TickLog.MaxMs, TickMs);
    ++TickLog.Count;

    const double Now = FPlatformTime::Seconds();
    if (Now < TickLog.NextLogTime)
        return;
    Log::Info("[perf] world tick %.2f ms gemiddeld, max %.2f ms over %d frames", TickLog.SumMs / TickLog.Count,
              TickLog.MaxMs, TickLog.Count);
    // Only the next log time is named, so the sum, maximum and count go back to 0.
    TickLog = {.NextLogTime = Now + TickLogIntervalSeconds};
}

void AddFrameTimes(FJson& Status, double Now)
{
    std::vector<float>& Samples = Window.FrameMs;
    if (Samples.empty())
        return;

    // Sorting in place loses the order of the frames, which no longer matters because BuildStatus
    // discards them afterwards.
    std::ranges::sort(Samples);
    Status.Set("frameMs", FJson::Object({{"avg", std::accumulate(Samples.begin(), Samples.end(), 0.0) / Num(Samples)},
                                         {"p95", Samples[Samples.size() * 95 / 100]},
                                         {"max", Samples.back()}}));
    // The first window has no start time, so the first status has no fps. After that, 300 frames
    // in 10 seconds give 30.
    if (Window.StartTime && Now > *Window.StartTime)
        Status.Set("fps", Num(Samples) / (Now - *Window.StartTime));
}

void AddNetwork(FJson& Status, const UWorld& World)
{
    const FNetDriver* Driver = World.GetEngine() ? World.GetEngine()->GetNetDriver() : nullptr;
    if (!Driver)
        return;
    Status.Set("tickTarget", FEngine::ServerTickRate);
    Status.Set("netInKbps", Driver->GetIncoming().BytesPerSecond * KilobitsPerByte);
    Status.Set("netOutKbps", Driver->GetOutgoing().BytesPerSecond * KilobitsPerByte);
}

void AddProcess(FJson& Status, double Now)
{
    // The floor prevents a division by zero when two statuses follow at once. 5 CPU seconds in 10
    // real ones give 50.
    const double RealSeconds = std::max(FPlatformTime::RealSeconds() - Window.StartRealTime, SmallNumber);
    Status.Set("cpu", 100 * (Process::GetCpuSeconds() - Window.StartCpuSeconds) / RealSeconds);
    Status.Set("memMb", double(Process::GetResidentBytes()) / BytesPerMebibyte);
    Status.Set("uptime", FMath::RoundToInt(Now - ProcessStartTime));
}

void AddPing(FJson& Status, const UWorld& World)
{
    double SumMs = 0;
    int32 People = 0;
    for (const APlayerState* Player : World.GetActors<APlayerState>())
    {
        if (Player->IsABot())
            continue;
        SumMs += Player->GetPingInMilliseconds();
        ++People;
    }
    // With nobody but bots, "pingAvg" is left out, so it cannot be mistaken for a ping of 0.
    if (People > 0)
        Status.Set("pingAvg", SumMs / People);
}
} // namespace

void FVornServerPerf::RecordFrame(const UWorld& World)
{
    const float FrameMs = World.GetDeltaSeconds() * 1000;
    if (Window.FrameMs.size() < MaxSamples)
        Window.FrameMs.push_back(FrameMs);
    if (FrameMs > HitchMs)
        ++Window.Hitches;

    // Static, so the command line is searched once and not each frame.
    static const bool bLogTicks = CommandLine::HasSwitch<"VornLogPerf">();
    if (bLogTicks && World.GetLastTickRealSeconds() > 0)
        LogWorldTick(World.GetLastTickRealSeconds() * 1000);
}

FJson FVornServerPerf::BuildStatus(const UWorld& World)
{
    const double Now = FPlatformTime::Seconds();
    FJson Status;
    AddFrameTimes(Status, Now);
    Status.Set("hitches", Window.Hitches);
    AddNetwork(Status, World);
    AddProcess(Status, Now);
    AddPing(Status, World);

    // Must come last, since the functions above read the old window. Each call uses up the frames
    // gathered so far, so a second caller would get only those since the first.
    Window = {.StartTime = Now};
    return Status;
}
