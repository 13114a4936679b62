/*
 * Measures a server's frames and logs tick times, traffic rates, player counts and the highest
 * ping at an interval. Tick adds each frame to a period kept in a world subsystem. Once enough
 * real time has passed, Report subtracts the transport counters saved at the period's start from
 * the current ones, and Begin saves the new starting values.
 */
#include "LagComp/VornNetStats.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

namespace
{
FConsoleVariable ReportSeconds(
    "vorn.NetStats", 0,
    "Server: elke N seconden servertik, bandbreedte en pings loggen ([netstats]); 0 = uit. Ook met -VornNetStats[=N]");
constexpr double DefaultReportSeconds = 10;

uint64 GetRefusedBytes(const FTransportCounters& Counters)
{
    return Counters.RefusedBytes + Counters.ChallengesDroppedBytes;
}

// What has been counted since the last report.
struct UVornNetStatsPeriod : UWorldSubsystem
{
    // The frame sums are not cleared here; Tick does that after a report.
    void Begin(const FNetDriver& Driver, double Now)
    {
        bStarted = true;
        Start = Now;
        const FTransportCounters Counters = Driver.GetTransportCounters();
        BytesIn = Counters.BytesIn;
        BytesOut = Counters.BytesOut;
        RefusedBytes = GetRefusedBytes(Counters);
    }

    // A switch with a number gives that interval, a bare switch gives 10 seconds, and no switch
    // gives 0, which leaves the reports off.
    const double SwitchSeconds = CommandLine::GetDouble<"VornNetStats">().value_or(
        CommandLine::HasSwitch<"VornNetStats">() ? DefaultReportSeconds : 0);
    bool bStarted = false;
    int32 Ticks = 0;
    // The sum of the frames' game time.
    double TickSeconds = 0;
    double LongestTick = 0;
    // In real time: a frame's game time says nothing of how long it took, as under -FixedStep.
    double Start = 0;
    // Of every datagram, the connection requests that the transport turned away among them.
    uint64 BytesIn = 0;
    uint64 BytesOut = 0;
    // Of the connection requests that the transport refused or left unanswered.
    uint64 RefusedBytes = 0;
};

void Report(const UWorld& World, const FNetDriver& Driver, const UVornNetStatsPeriod& Period, double Seconds)
{
    const std::vector<AVornCharacter*> Characters = World.GetActors<AVornCharacter>();
    const auto Players = std::ranges::count_if(Characters, &AVornCharacter::IsPlayerControlled);
    int32 HighestPing = 0;
    for (const APlayerState* Player : World.GetActors<APlayerState>())
        HighestPing = FMath::Max(HighestPing, Player->GetPingInMilliseconds());

    const int32 Connections = Num(Driver.GetConnections());
    const FTransportCounters Counters = Driver.GetTransportCounters();
    // 512000 bytes more over 10 seconds make 50 KB/s, or 12.5 for each of 4 connections.
    const double OutKBs = (Counters.BytesOut - Period.BytesOut) / 1024.0 / Seconds;
    const double InKBs = (Counters.BytesIn - Period.BytesIn) / 1024.0 / Seconds;
    const double RefusedKBs = (GetRefusedBytes(Counters) - Period.RefusedBytes) / 1024.0 / Seconds;
    // The average and the maximum come from game time, but the rate in Hz from real time, so they
    // need not agree under a fixed step. 600 ticks in 10 real seconds show as 60 Hz whatever the
    // average says.
    Log::Info("[netstats] %.0fs: tick avg %.1f ms (%.0f Hz), max %.1f ms | bots %d, spelers %d, verbindingen %d | uit "
              "%.1f KB/s (%.1f KB/s per verbinding), in %.1f KB/s, geweigerde verzoeken %.1f KB/s | ping max %.0f ms",
              Seconds, Period.TickSeconds * 1000 / FMath::Max(Period.Ticks, 1), Period.Ticks / Seconds,
              Period.LongestTick * 1000, Num(Characters) - Players, Players, Connections, OutKBs,
              Connections > 0 ? OutKBs / Connections : 0.0, InKBs, RefusedKBs, static_cast<double>(HighestPing));
}
} // namespace

void VornNetStats::Tick(const UWorld& World, float DeltaSeconds)
{
    UVornNetStatsPeriod& Period = World.GetSubsystem<UVornNetStatsPeriod>();
    // A console value above 0 goes before the switch. It is read every frame, so the interval can
    // change while the server runs.
    const double Interval = ReportSeconds.GetDouble() > 0 ? ReportSeconds.GetDouble() : Period.SwitchSeconds;
    const FNetDriver* Driver = World.GetEngine() ? World.GetEngine()->GetNetDriver() : nullptr;
    if (Interval <= 0 || !Driver || !Driver->IsServer())
        return;
    ++Period.Ticks;
    Period.TickSeconds += DeltaSeconds;
    Period.LongestTick = FMath::Max(Period.LongestTick, DeltaSeconds);
    const double Now = FPlatformTime::RealSeconds();
    // Without starting values, the first report would count time from 0 and all the traffic the
    // driver had counted before.
    if (!Period.bStarted)
        return Period.Begin(*Driver, Now);
    if (Now - Period.Start < Interval)
        return;
    // The time that really passed is used, as the frame that ends a period usually overshoots the
    // interval. The report must precede Begin, which overwrites the values it subtracts.
    Report(World, *Driver, Period, Now - Period.Start);
    Period.Begin(*Driver, Now);
    Period.Ticks = 0;
    Period.TickSeconds = Period.LongestTick = 0;
}
