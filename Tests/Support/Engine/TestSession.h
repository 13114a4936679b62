#pragma once

#include "Engine/Core/Printf.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/GameModule.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/World/World.h"
#include "Support/Engine/MemoryNetwork.h"
#include "Support/Engine/TemporaryFolder.h"

#include <list>

// A game that is no more than its game mode.
template <typename TGameMode = AGameModeBase>
struct TTestModule : IGameModule
{
    std::string GetLevelName() const override { return "/Game/Maps/Test"; }
    std::string GetVersion() const override { return Version; }
    TSubclassOf<AGameModeBase> GetGameModeClass() const override { return ClassOf<TGameMode>; }

    std::string Version = "1.0";
};

// One program of a test session. Its world and actors are new ones after a travel: ask again rather than keep them.
class FTestMachine : FNonCopyable
{
public:
    FEngine& GetEngine() const { return *Engine; }
    UWorld& GetWorld() const { return *Engine->GetWorld(); }

    template <typename T = AGameModeBase>
    T* GetGameMode() const
    {
        return GetWorld().GetAuthGameMode<T>();
    }
    // Of the player at this machine.
    template <typename T = APlayerController>
    T* GetController() const
    {
        return GetWorld().GetLocalPlayerController<T>();
    }
    template <typename T = APawn>
    T* GetPawn() const
    {
        return GetController() ? Cast<T>(GetController()->GetPawn()) : nullptr;
    }
    // This machine's version of a replicated actor from any machine, or null:
    //     Server.Find(Client.GetPawn<AMyCharacter>())
    template <typename T>
    T* Find(const T* Actor) const
    {
        return Cast<T>(FindByNetId(Actor ? Actor->NetId : 0));
    }

    // Whether this machine is a client with a controller in the server's level.
    bool HasJoined() const;

    // A client's link to the server. It may be changed at any time.
    FLinkConditions Link;
    // A frozen machine does not tick, like a program that hangs.
    bool bFrozen = false;
    std::vector<FNetFailure> Failures;
    // "10.0.0.1" for the session's first machine, and so on.
    std::string Host;

private:
    friend class FTestSession;
    AActor* FindByNetId(uint32 NetId) const;

    std::unique_ptr<FEngine> Engine;
};

// A server and its clients in one process, over an in-memory network, on the virtual clock, with a fixed random seed
// and an empty saved folder. Make it before changing any setting, because it reads the ini files afresh.
//
//     FTestSession Session(Module);
//     FTestMachine& Server = Session.StartServer("?Bots=2");
//     FTestMachine& Anna = Session.Join("?Name=Anna", {.LagMs = 150, .LossPercent = 5});
//     ASSERT_TRUE(Session.RunUntil([&] { return Anna.GetPawn(); }));
class FTestSession : FNonCopyable
{
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    explicit FTestSession(IGameModule& InModule);
    // For the game itself: FTestSession Session(CreateGameModule());
    explicit FTestSession(std::unique_ptr<IGameModule> InModule);
    ~FTestSession();

    // Options are those of a URL.
    FTestMachine& StartServer(const std::string& Options = "");
    // A player's program: standalone, or with "?listen" a host.
    FTestMachine& StartLocal(const std::string& Options = "");
    // A client that has begun to connect; it may run a module of its own.
    FTestMachine& Connect(const std::string& Options = "", FLinkConditions Link = {}, IGameModule* OwnModule = nullptr);
    // A client that is in. The test fails if it does not get in.
    FTestMachine& Join(const std::string& Options = "", FLinkConditions Link = {});
    // Ends the program in good order.
    void Quit(FTestMachine& Machine);

    // One frame of every machine, oldest first.
    void Step();
    void Run(double Seconds);
    template <typename TCondition>
    [[nodiscard]] bool RunUntil(const TCondition& IsDone, double TimeoutSeconds = 30)
    {
        for (double Elapsed = 0; !IsDone() && Elapsed < TimeoutSeconds; Elapsed += FrameSeconds)
            Step();
        return static_cast<bool>(IsDone());
    }

    // For a test that speaks the protocol itself.
    FMemoryNetwork& GetNetwork() { return Network; }

private:
    FTestMachine& Start(IGameModule& ItsModule, bool bDedicatedServer, const std::string& Url, FLinkConditions Link);

    std::unique_ptr<IGameModule> OwnedModule;
    IGameModule& Module;
    const FTemporaryFolder Saved;
    const std::string PreviousSavedDir;
    const bool bClockWasVirtual;
    FMemoryNetwork Network;
    std::list<FTestMachine> Machines;
    uint32 MachineCount = 0;
};
