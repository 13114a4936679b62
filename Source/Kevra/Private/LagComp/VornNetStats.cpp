#include "LagComp/VornNetStats.h"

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

// What has been counted since the last report.
struct UVornNetStatsPeriod : UWorldSubsystem
{
    void Restart(const FNetDriver& Driver)
    {
        bStarted = true;
        Ticks = 0;
        Seconds = LongestTick = 0;
        BytesIn = Driver.GetIncoming().TotalBytes;
        BytesOut = Driver.GetOutgoing().TotalBytes;
    }

    const double SwitchSeconds = CommandLine::GetDouble("VornNetStats")
                                     .value_or(CommandLine::HasSwitch("VornNetStats") ? DefaultReportSeconds : 0);
    bool bStarted = false;
    int32 Ticks = 0;
    double Seconds = 0;
    double LongestTick = 0;
    uint64 BytesIn = 0;
    uint64 BytesOut = 0;
};

void Report(const UWorld& World, const FNetDriver& Driver, const UVornNetStatsPeriod& Period)
{
    const std::vector<AVornCharacter*> Characters = World.GetActors<AVornCharacter>();
    const auto Players = std::ranges::count_if(Characters, &AVornCharacter::IsPlayerControlled);
    int32 HighestPing = 0;
    for (const APlayerState* Player : World.GetActors<APlayerState>())
        HighestPing = FMath::Max(HighestPing, Player->GetPingInMilliseconds());

    const int32 Connections = Num(Driver.GetConnections());
    const double OutKBs = (Driver.GetOutgoing().TotalBytes - Period.BytesOut) / 1024.0 / Period.Seconds;
    const double InKBs = (Driver.GetIncoming().TotalBytes - Period.BytesIn) / 1024.0 / Period.Seconds;
    Log::Info("[netstats] %.0fs: tick avg %.1f ms (%.0f Hz), max %.1f ms | bots %d, spelers %d, verbindingen %d | uit "
              "%.1f KB/s (%.1f KB/s per verbinding), in %.1f KB/s | ping max %.0f ms",
              Period.Seconds, Period.Seconds * 1000 / Period.Ticks, Period.Ticks / Period.Seconds,
              Period.LongestTick * 1000, Num(Characters) - Players, Players, Connections, OutKBs,
              Connections > 0 ? OutKBs / Connections : 0.0, InKBs, static_cast<double>(HighestPing));
}
} // namespace

void VornNetStats::Tick(const UWorld& World, float DeltaSeconds)
{
    UVornNetStatsPeriod& Period = World.GetSubsystem<UVornNetStatsPeriod>();
    const double Interval = ReportSeconds.GetDouble() > 0 ? ReportSeconds.GetDouble() : Period.SwitchSeconds;
    const FNetDriver* Driver = World.GetEngine() ? World.GetEngine()->GetNetDriver() : nullptr;
    if (Interval <= 0 || !Driver || !Driver->IsServer())
        return;
    if (!Period.bStarted)
        return Period.Restart(*Driver);

    ++Period.Ticks;
    Period.Seconds += DeltaSeconds;
    Period.LongestTick = FMath::Max(Period.LongestTick, DeltaSeconds);
    if (Period.Seconds < Interval)
        return;
    Report(World, *Driver, Period);
    Period.Restart(*Driver);
}
