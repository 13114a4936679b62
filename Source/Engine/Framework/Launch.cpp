/*
 * Takes a program from its arguments to its exit code. RunProgram answers requests for help or the
 * version, then prepares options, folders, log, signals, clock and random numbers before RunEngine
 * creates the engine. RunFrames loops until the engine has an exit code; a signal or the time
 * limit only requests an exit, so the current frame is completed first. A null frontend means a
 * dedicated server throughout: it sleeps between ticks by FFrameClock, while a client leaves the
 * waiting to its frontend.
 */
#include "Engine/Framework/Launch.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Crash.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Process.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ticker.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/FrameStats.h"
#include "Engine/Framework/GameModule.h"
#include "Engine/Framework/LaunchOptions.h"
#include "Engine/Http/Http.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>

namespace
{
constexpr int FailureExitCode = 1;
constexpr int UsageExitCode = 2;

constexpr double FixedStepSeconds = 1.0 / 60;
// After a hitch the game slows down instead of leaping ahead.
constexpr double MaxFrameSeconds = 0.4;
constexpr double MinFrameSeconds = 0.0001;

// The signal that asked the program to stop, or 0.
volatile std::sig_atomic_t StopSignal = 0;

void InstallSignalHandlers()
{
    // The same signal again ends the process at once.
    struct sigaction Stop = {};
    // The handler does no more than store the number, as very little may be called from a signal
    // handler. RunFrames looks at it once a frame.
    Stop.sa_handler = [](int Signal) { StopSignal = Signal; };
    Stop.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &Stop, nullptr);
    sigaction(SIGTERM, &Stop, nullptr);
    // Writing to a connection that the other end has closed then returns an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    Crash::InstallHandlers();
}

int Fail(const std::string& Error, int ExitCode)
{
    Log::Error("%s", Error);
    return ExitCode;
}

bool SetUpFolders(const FLaunchOptions& Options, bool bDedicatedServer, std::string& OutError)
{
    // The overrides come first, because the checks below and the log's path already use the
    // resulting folders.
    if (Options.ProjectDir)
        Paths::SetProjectDir(*Options.ProjectDir);
    if (Options.SavedDir)
        Paths::SetSavedDir(*Options.SavedDir);

    if (!Files::DirectoryExists(Paths::ProjectDir()))
        OutError = Printf("There is no project folder %s", Paths::ProjectDir());
    else if (!Log::OpenFile(Paths::SavedDir() + (bDedicatedServer ? "/Logs/Server.log" : "/Logs/Client.log")))
        OutError = Printf("Cannot write to the folder %s", Paths::SavedDir());
    return OutError.empty();
}

// A misspelt option does nothing, which may leave a server open that was meant to be closed.
void WarnOfUnknownOptions()
{
    for (const CommandLine::FUnknownOption& Option : CommandLine::FindUnknownOptions())
        if (Option.Nearest)
            Log::Warning("-%s: there is no such option, so it is ignored: did you mean -%s?", Option.Name,
                         *Option.Nearest);
        else
            Log::Warning("-%s: there is no such option, so it is ignored (--help lists them)", Option.Name);
}

FEngineSettings MakeEngineSettings(const FLaunchOptions& Options, bool bDedicatedServer)
{
    FEngineSettings Settings{bDedicatedServer, Options.Port};
    // The lambda holds a reference to Options and reads the seed only when it is called. Options
    // must therefore outlive the engine, and the seed must be set by then; RunProgram sees to
    // both.
    if (Options.Link.LagMs > 0 || Options.Link.LossPercent > 0)
        Settings.MakeTransport = [&Options] {
            return MakeSimulatedTransport(MakeUdpTransport(), Options.Link, *Options.Seed);
        };
    return Settings;
}

class FFrameClock
{
public:
    double BeginFrame()
    {
        if (FPlatformTime::IsVirtual())
        {
            // The virtual clock moves only by this step, so the time that the rest of the program
            // reads agrees with the frame's delta.
            FPlatformTime::Advance(FixedStepSeconds);
            return FixedStepSeconds;
        }
        // The exchange stores this frame's start and yields the last one. A frame that took 2 s is
        // reported as 0.4 s, and two readings of the same time still give a delta above zero.
        const double Previous = std::exchange(FrameStart, FPlatformTime::Seconds());
        return FMath::Clamp(FrameStart - Previous, MinFrameSeconds, MaxFrameSeconds);
    }

    // Keeps the mean rate exact, but does not hurry to make up for a hitch.
    void SleepUntilNextTick()
    {
        if (FPlatformTime::IsVirtual())
            return;
        const double Now = FPlatformTime::Seconds();
        // Suppose a tick lasts 20 ms and the last was due at 10.000 s. Work that ends at 10.015
        // sleeps until 10.020, and waking at 10.021 still leaves the next tick due at 10.040, so
        // small delays do not add up. Work that ends at 10.100 makes that the new due time, and
        // the missed ticks are dropped.
        NextTick = FMath::Max(NextTick + 1.0 / FEngine::ServerTickRate, Now);
        std::this_thread::sleep_for(std::chrono::duration<double>(NextTick - Now));
    }

private:
    double FrameStart = FPlatformTime::Seconds();
    double NextTick = FrameStart;
};

void RunFrames(FEngine& Engine, IFrontend* Frontend, std::optional<double> ExitAfterSeconds)
{
    // As after a travel, the level is seen once before its first tick, which may take long.
    if (Frontend)
        Frontend->EndFrame(Engine, 0);

    FFrameClock Clock;
    FFrameStats Stats;
    const double StartTime = FPlatformTime::Seconds();
    bool bFirstFrame = true;
    while (!Engine.GetExitCode())
    {
        const double DeltaSeconds = Clock.BeginFrame();
        Stats.BeginFrame();
        Http::Tick();
        Ticker::Tick();

        if (Frontend)
            Frontend->BeginFrame(Engine, DeltaSeconds);
        Engine.Tick(static_cast<float>(DeltaSeconds));
        if (Frontend)
            Frontend->EndFrame(Engine, DeltaSeconds);
        Stats.EndFrame(Engine);
        // The map has loaded by the end of the first frame.
        if (!Frontend && std::exchange(bFirstFrame, false))
            Process::MoveHeapToHugePages();
        if (!Frontend)
            Clock.SleepUntilNextTick();

        if (StopSignal)
            Log::Info("[engine] %s: stopping", StopSignal == SIGTERM ? "SIGTERM" : "SIGINT");
        // Tested at the end of a frame, so even a limit of 0 lets one frame run. Under the virtual
        // clock the limit counts fixed steps, about 60 frames for each second.
        if (StopSignal || (ExitAfterSeconds && FPlatformTime::Seconds() - StartTime >= *ExitAfterSeconds))
            Engine.RequestExit();
    }
}

int RunEngine(IGameModule& Module, const FLaunchOptions& Options, IFrontend* Frontend)
{
    FEngine Engine(Module, MakeEngineSettings(Options, !Frontend));
    std::string Error;
    // Close is owed only after a successful Open, and the engine has not been started yet, so this
    // returns without the shutdown below.
    if (Frontend && !Frontend->Open(Engine, Error))
        return Fail(Error, FailureExitCode);

    const bool bStarted = Engine.Start(Options.Url, Error);
    if (bStarted)
        RunFrames(Engine, Frontend, Options.ExitAfterSeconds);

    // Runs after a failed start too. The levels must end while the frontend is still open, and the
    // HTTP flush comes last so that it also covers requests made during the shutdown.
    Engine.Stop();
    if (Frontend)
        Frontend->Close(Engine);
    Http::Flush();
    if (!bStarted)
        return Fail(Error, FailureExitCode);
    // RunFrames returns only once there is an exit code, and RunProgram has filled in the seed, so
    // both optionals hold a value.
    Log::Info("[engine] exiting with code %d (seed %d)", *Engine.GetExitCode(), *Options.Seed);
    return *Engine.GetExitCode();
}
} // namespace

int RunProgram(int ArgumentCount, char** Arguments, IFrontend* Frontend)
{
    // Leaves out the program's name. With an argument count of 0 the minimum keeps the start of
    // the range from passing its end.
    CommandLine::Set({Arguments + std::min(ArgumentCount, 1), Arguments + ArgumentCount});
    const std::unique_ptr<IGameModule> Module = CreateGameModule();
    // Answered before the options are parsed, so a faulty option cannot keep the help from being
    // shown. The module must exist already, as it adds its own options.
    if (FLaunchOptions::IsHelpWanted())
    {
        std::fputs(FLaunchOptions::MakeHelp(*Module, !Frontend).c_str(), stdout);
        return 0;
    }
    // Before the log opens: it would replace the log of a program that runs already.
    if (FLaunchOptions::IsVersionWanted())
    {
        // Parse has not run yet, so the project folder, which holds the file with the version, is
        // read from the command line directly.
        if (const std::optional<std::string> ProjectDir = CommandLine::GetValue<"Project">())
            Paths::SetProjectDir(*ProjectDir);
        const std::string Version = Module->GetVersion();
        std::printf("%s %s\n", std::filesystem::path(Arguments[0]).filename().c_str(),
                    Version.empty() ? "(no version in Config/Game.ini)" : Version.c_str());
        return 0;
    }

    std::string Error;
    std::optional<FLaunchOptions> Options = FLaunchOptions::Parse(Error);
    if (!Options)
        return Fail(Error, UsageExitCode);
    if (!SetUpFolders(*Options, !Frontend, Error))
        return Fail(Error, FailureExitCode);
    // Waits for SetUpFolders, so that the warnings reach the log file.
    WarnOfUnknownOptions();

    InstallSignalHandlers();
    if (!Frontend)
        Process::ShareOneHeap();
    // The kind of clock must be settled before RunFrames, where FFrameClock and the start time
    // take their first readings.
    FPlatformTime::UseVirtualClock(Options->bFixedStep);
    // A drawn seed is stored like a given one: the simulated network uses it too, and the last log
    // line prints it, so that it can be passed to -Seed.
    if (!Options->Seed)
        Options->Seed = std::random_device()();
    FMath::RandInit(*Options->Seed);
    return RunEngine(*Module, *Options, Frontend);
}
