/*
 * Runs several engines in one process, in lockstep on a virtual clock. Start gives each machine a
 * host address and a transport on the shared memory network, and Step then advances the clock and
 * ticks the machines in the order they were started. The session changes the process-wide clock,
 * saved folder and configuration, and its destructor restores them once the machines are gone.
 */
#include "Support/Engine/TestSession.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Ini.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ticker.h"
#include "Engine/Http/Http.h"

#include <gtest/gtest.h>

bool FTestMachine::HasJoined() const
{
    return GetWorld().GetNetMode() == NM_Client && GetController();
}

AActor* FTestMachine::FindByNetId(uint32 NetId) const
{
    const std::vector<AActor*> Actors = GetWorld().GetActors<AActor>();
    const auto Found = std::ranges::find(Actors, NetId, &AActor::NetId);
    // Id 0 stands for no actor: Find passes it for a null pointer.
    return NetId == 0 || Found == Actors.end() ? nullptr : *Found;
}

FTestSession::FTestSession(IGameModule& InModule)
    : Module(InModule), PreviousSavedDir(Paths::SavedDir()), bClockWasVirtual(FPlatformTime::IsVirtual())
{
    Paths::SetSavedDir(Saved.Path);
    Config::Reload();
    FPlatformTime::UseVirtualClock(true);
    FMath::RandInit(1);
}

FTestSession::FTestSession(std::unique_ptr<IGameModule> InModule) : FTestSession(*InModule)
{
    // Module already refers to the object. Moving the pointer hands over ownership without moving
    // the object, so the reference stays valid.
    OwnedModule = std::move(InModule);
}

FTestSession::~FTestSession()
{
    // Newest first, so clients go before a server that was started ahead of them, and while the
    // network and module they use still exist.
    while (!Machines.empty())
        Machines.pop_back();
    Http::Flush();
    FPlatformTime::UseVirtualClock(bClockWasVirtual);
    Paths::SetSavedDir(PreviousSavedDir);
    Config::Reload();
}

FTestMachine& FTestSession::StartServer(const std::string& Options)
{
    return Start(Module, true, Options, {});
}

FTestMachine& FTestSession::StartLocal(const std::string& Options)
{
    return Start(Module, false, Options, {});
}

FTestMachine& FTestSession::Connect(const std::string& Options, FLinkConditions Link, IGameModule* OwnModule)
{
    // The address is that of the session's first machine, so the server has to be started before
    // anything else.
    return Start(OwnModule ? *OwnModule : Module, false, "10.0.0.1" + Options, Link);
}

FTestMachine& FTestSession::Join(const std::string& Options, FLinkConditions Link)
{
    FTestMachine& Client = Connect(Options, Link);
    // A refusal ends the wait at once instead of using up the full timeout.
    EXPECT_TRUE(RunUntil([&] { return Client.HasJoined() || !Client.Failures.empty(); }));
    if (!Client.Failures.empty())
        ADD_FAILURE() << "The client did not get in: " << Client.Failures.front().Text;
    return Client;
}

void FTestSession::Quit(FTestMachine& Machine)
{
    // Compares addresses. The caller's reference is dangling afterwards.
    Machines.remove_if([&](const FTestMachine& Other) { return &Other == &Machine; });
}

void FTestSession::Step()
{
    // The clock moves once per frame, before any tick, so all machines see the same time. It moves
    // on for frozen ones too.
    FPlatformTime::Advance(FrameSeconds);
    Http::Tick();
    Ticker::Tick();
    for (const FTestMachine& Machine : Machines)
        if (!Machine.bFrozen)
            Machine.Engine->Tick(FrameSeconds);
}

void FTestSession::Run(double Seconds)
{
    // Rounds to whole frames: 0.1 seconds are 6 frames, and 0.005 seconds are none.
    for (int32 Frames = FMath::RoundToInt(Seconds / FrameSeconds); Frames > 0; --Frames)
        Step();
}

FTestMachine& FTestSession::Start(IGameModule& ItsModule, bool bDedicatedServer, const std::string& Url,
                                  FLinkConditions Link)
{
    // The lambdas below and the callers keep references to the machine. A list does not move its
    // elements when others come or go.
    FTestMachine& Machine = Machines.emplace_back();
    const uint32 Number = ++MachineCount;
    Machine.Host = Printf("10.0.0.%d", Number);
    Machine.Link = Link;

    const auto MakeTransport = [this, &Machine, Number] {
        return MakeSimulatedTransport(Network.MakeTransport(Machine.Host), Machine.Link, Number);
    };
    const int32 Port = CommandLine::GetInt<"Port">().value_or(FURL::DefaultPort);
    Machine.Engine = std::make_unique<FEngine>(ItsModule, FEngineSettings{bDedicatedServer, Port, MakeTransport});
    // Registered before the start, so that a failure during it is recorded too.
    Machine.Engine->OnNetworkFailure.push_back(
        [&Machine](const FNetFailure& Failure, const FURL&) { Machine.Failures.push_back(Failure); });

    if (std::string Error; !Machine.Engine->Start(Url, Error))
    {
        ADD_FAILURE() << Error;
        // The machine stays in the list, but Step must not tick an engine that did not start.
        Machine.bFrozen = true;
    }
    return Machine;
}
