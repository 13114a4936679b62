// Runs the real programs in the town and prints what a match costs. See Scripts/benchmark.

#include "Engine/Core/Clock.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Text.h"
#include "LoadClients.h"
#include "Support/Engine/Program.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Game/MapFolder.h"
#include "TownWorld.h"

#include <cstdio>

namespace
{
constexpr int32 FullMatch = 24;
constexpr int32 FullServer = 64;
// The bots arrive one every two seconds: the first period is their warm-up.
constexpr int32 BotPeriodSeconds = 120;
constexpr int32 LivePeriodSeconds = 20;
// Everybody starts in the middle of the town, so that the fighting never stops.
constexpr double SpawnAreaCm = 5000;

// One line of stats.FrameSeconds.
struct FFrameReport
{
    double Rate, MeanMs, Percentile99Ms, WorstMs, Megabytes, KilobytesPerSecond;
    double LoadRate = 0;
};

// Parses the program's whole output each time, so the reports keep their index from one call to
// the next.
std::vector<FFrameReport> ReadReports(const FProgram& Program)
{
    std::vector<FFrameReport> Reports;
    for (const std::string& Line : Str::SplitLines(Program.GetOutput()))
    {
        FFrameReport Read;
        // Without the tag, find gives npos and min turns that into the line's end: sscanf then
        // reads an empty text and the line is skipped. Text in front of the tag does no harm. A
        // line counts only if all six numbers were read.
        if (std::sscanf(Line.c_str() + std::min(Line.find("[frames]"), Line.size()),
                        "[frames] %lf a second, mean %lf ms, 99th percentile %lf ms, worst %lf ms, %lf MB, %lf KB/s",
                        &Read.Rate, &Read.MeanMs, &Read.Percentile99Ms, &Read.WorstMs, &Read.Megabytes,
                        &Read.KilobytesPerSecond) == 6)
            Reports.push_back(Read);
    }
    return Reports;
}

[[noreturn]] void Fail(const FProgram& Program)
{
    // Carries the program's log up to main, which prints it.
    throw std::runtime_error("The match did not run as planned:\n" + Program.GetOutput());
}

void WriteTownProject(const FSandbox& Project)
{
    FMapFolder Map;
    // Each crossing no more than 50 m from the middle gets three spawn points, 4 m apart along X.
    for (const FVector& Crossing : GetTown().Crossings)
        if (Crossing.Size2D() <= SpawnAreaCm)
            for (const double Along : {-400.0, 0.0, 400.0})
                Map.AddPoint("mp_tdm_spawn", Crossing + FVector(Along, 0, 0));
    Map.Write(Project, "town");
    Project.WriteFile("Content/Maps/town/world.obj", GetTown().FormatAsObj());
    Project.WriteFile("Content/Maps/town/collision.json", "{}");
    // Read before UseAsProject is called, so the settings come from the project in use until then.
    // A missing file becomes an empty one.
    Project.WriteFile("Config/Game.ini", Files::LoadText(Paths::ProjectDir() + "/Config/Game.ini").value_or(""));
    Project.LinkContentExcept("Maps");
    Project.UseAsProject();
}

FProgram StartServer(int32 Bots, std::vector<std::string> Arguments)
{
    // The common arguments go in front, the level's address first of all, and the caller's follow
    // them.
    Arguments.insert(Arguments.begin(),
                     {Printf("/Game/Maps/VornBase?VornMap=town?VornBots=%d", Bots), "-Project=" + Paths::ProjectDir(),
                      "-Seed=1", "-VornNoJoinOverlay", "-VornNoAfk", Printf("-MaxPlayers=%d", FullServer),
                      // The load clients all come from this machine.
                      Printf("-MaxPlayersPerAddress=%d", FullServer)});
    return FProgram("KevraServer", Arguments);
}

std::string ReportEvery(int32 Seconds)
{
    return Printf("-Set=stats.FrameSeconds=%d", Seconds);
}

// From the server's start to a line of its log.
double MeasureSecondsUntil(std::string_view Line, int32 Bots, std::vector<std::string> Arguments)
{
    // Taken before the process is created, so its own start-up counts too. The time is read again
    // before the server is destroyed, which keeps its shutdown out of the figure.
    const double StartTime = FPlatformTime::RealSeconds();
    FProgram Server = StartServer(Bots, std::move(Arguments));
    if (!Server.WaitForOutput(Line))
        Fail(Server);
    return FPlatformTime::RealSeconds() - StartTime;
}

FFrameReport MeasureBots()
{
    FProgram Server = StartServer(FullMatch, {"-VornBotsOnly", "-FixedStep", ReportEvery(BotPeriodSeconds)});
    // At one every two seconds, 24 bots need about 48 s to arrive, all within the first period of
    // 120 s. The second report, index 1, therefore shows a full match.
    if (!Server.WaitForOutput("[frames]", 2))
        Fail(Server);
    return ReadReports(Server)[1];
}

// The first whole period of the program after all the load clients are in.
FFrameReport MeasureUnderLoad(const FProgram& Program, FLoadClients& Clients)
{
    if (!Clients.PlayUntil([&] { return Clients.HaveAllJoined(); }))
        Fail(Program);
    // The period now running began while clients were still joining, so it is passed over. With
    // three reports so far it will be number 3 by index; the wait is for index 4, that is for more
    // than four reports.
    const size_t Index = ReadReports(Program).size() + 1;
    double NextLookTime = 0;
    const auto HasReported = [&] {
        const double Now = FPlatformTime::RealSeconds();
        // Looks about once a second, since every look reads the whole output again. The comma sets
        // the next time before the reports are counted. The clients go on playing meanwhile, which
        // is the load being measured.
        return Now >= NextLookTime && (NextLookTime = Now + 1, ReadReports(Program).size() > Index);
    };
    if (!Clients.PlayUntil(HasReported))
        Fail(Program);
    FFrameReport Report = ReadReports(Program)[Index];
    // The rate of the PlayUntil just above, not of the joining phase.
    Report.LoadRate = Clients.GetFrameRate();
    return Report;
}

FFrameReport MeasureServer(int32 Players)
{
    FProgram Server = StartServer(0, {ReportEvery(LivePeriodSeconds)});
    // Declared after the server, so the clients are destroyed while it is still there.
    FLoadClients Clients(Server.WaitForAddress(), Players);
    return MeasureUnderLoad(Server, Clients);
}

FFrameReport MeasureClient()
{
    FProgram Server = StartServer(0, {});
    // The window is small so that software drawing, too, keeps up a game's frame rate.
    FProgram Client("Kevra", {Server.WaitForAddress(), "-Project=" + Paths::ProjectDir(), "-ResX=640", "-ResY=360",
                              "-VornTestPickClass=1", ReportEvery(LivePeriodSeconds)});
    // The measured client has to have the map before the load clients begin to join.
    if (!Client.WaitForOutput("Map town"))
        Fail(Client);
    // The measured client is the 24th player. The reports are read from it and not from the
    // server, which is not asked for any.
    FLoadClients Others(Server.WaitForAddress(), FullMatch - 1);
    return MeasureUnderLoad(Client, Others);
}

struct FRow
{
    const char* Measure;
    const char* Unit;
    double Target, Measured;
};

void PrintTable(const std::vector<FRow>& Rows)
{
    std::printf("\n| %-72s | %-9s | %-17s |\n|---|---|---|\n", "Measure", "Target", "Measured");
    // A value equal to its target still passes. Going over only marks the row and does not change
    // the exit code.
    for (const FRow& Row : Rows)
        std::printf("| %-72s | %-9s | %-17s |\n", Row.Measure, Printf("%g %s", Row.Target, Row.Unit).c_str(),
                    Printf("%.2f %s%s", Row.Measured, Row.Unit, Row.Measured > Row.Target ? " (over)" : "").c_str());
}

void MeasureEverything()
{
    // Holds the project that every program below runs in, so it must live until the last one has
    // finished. The programs are locals of the Measure functions, so each is destroyed before the
    // next run begins and they do not compete for the processor.
    const FSandbox Project;
    WriteTownProject(Project);
    const double StartSeconds = MeasureSecondsUntil("[engine] exiting with code 0", 0, {"-ExitAfter=0"});
    // The last line of the map's load, after its collision, clip and bot links.
    const double MapSeconds = MeasureSecondsUntil("uit de map gevallen", 0, {});
    // The server builds the nav mesh for the first bot that asks for a path.
    const double NavMeshSeconds = MeasureSecondsUntil("[nav]", 1, {"-VornBotsOnly"});
    const FFrameReport Bots = MeasureBots();
    const FFrameReport Match = MeasureServer(FullMatch);
    const FFrameReport Crowd = MeasureServer(FullServer);
    const FFrameReport Client = MeasureClient();

    // Bots alone measure the tick with the full game simulation, while the network figure has to
    // come from a run with connected clients. Memory takes the larger of the two runs with 24
    // players.
    PrintTable({{"Server tick, 24 bots fighting, killcam and rewind on: mean", "ms", 1, Bots.MeanMs},
                {"The same: 99th percentile", "ms", 3, Bots.Percentile99Ms},
                {"Server tick, 64 headless load clients moving and firing: mean", "ms", 4, Crowd.MeanMs},
                {"Server to each client, 24 players", "KB/s", 16, Match.KilobytesPerSecond},
                {"Server memory, 24 players", "MB", 100, FMath::Max(Bots.Megabytes, Match.Megabytes)},
                {"Server start to first tick", "s", 2, StartSeconds},
                {"Server start to the map built", "s", 2, MapSeconds},
                {"Server start to a bot's first path, nav mesh included", "s", 2, NavMeshSeconds},
                {"Client game thread, 24 players, HUD on, without the renderer's GL calls", "ms", 2, Client.MeanMs}});
    // Printed to judge the figures by: load clients well below 60 frames a second put less load on
    // the server than the table claims.
    std::printf("\nA town of %d triangles; ticks in CPU time. Frames a second: the 64 load clients %.0f, their server "
                "%.0f, the real client %.0f.\n",
                GetTown().GetTriangleCount(), Crowd.LoadRate, Crowd.Rate, Client.Rate);
}
} // namespace

int main()
{
    // Catching here also makes sure the stack unwinds, so the programs and the sandbox are
    // destroyed after a failure. The exit code of 1 tells the calling script.
    try
    {
        MeasureEverything();
        return 0;
    }
    catch (const std::exception& Error)
    {
        std::fprintf(stderr, "%s\n", Error.what());
        return 1;
    }
}
