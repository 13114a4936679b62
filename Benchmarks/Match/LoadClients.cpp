/*
 * Runs many complete game clients in one thread and lets them fight each other on a server.
 * PlayUntil paces the frames and calls Tick, which connects more clients, gives every joined
 * player his input and then advances each started engine. Clients join in small batches, and a
 * failure of any one sets bFailed, which ends the run for all. Two savings keep this affordable:
 * one collision mesh serves every world, and characters that a client does not control are
 * switched off in its world.
 */
#include "LoadClients.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Framework/GameModule.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerController.h"
#include "Support/Game/AutoPlayer.h"
#include "TownWorld.h"

#include <ranges>
#include <thread>

namespace
{
constexpr double FrameSeconds = 1.0 / 60;
constexpr double MaxFrameSeconds = 0.1;
constexpr double PatienceSeconds = 300;
// The server takes only a few connections from one address that are still joining.
constexpr int32 MaxJoiningAtOnce = 4;

class USharedTownComponent final : public UPrimitiveComponent
{
    void DescribeCollision(FCollisionBody& OutBody) const override
    {
        // Made on the first call only; every later world receives another pointer to the same
        // mesh.
        static const std::shared_ptr<const FCollisionMesh> Shared = [] {
            const auto Mesh = std::make_shared<FCollisionMesh>();
            Mesh->SetSection(0, GetTown().Corners, GetTown().MakeIndices());
            return Mesh;
        }();
        OutBody.Mesh = Shared;
    }
};

// The game, but with the shared town in the place of a map.
class FLoadModule final : public IGameModule
{
    std::string GetLevelName() const override { return Game->GetLevelName(); }
    std::string GetVersion() const override { return Game->GetVersion(); }
    TSubclassOf<AGameModeBase> GetGameModeClass() const override { return Game->GetGameModeClass(); }
    void PopulateLevel(UWorld& World) override
    {
        // The wrapped game's own PopulateLevel is not called, so the level holds just this block
        // of collision. The other answers are passed on from the game.
        World.SpawnActor<AActor>()->CreateComponent<USharedTownComponent>("Town")->SetCollisionProfile(
            ECollisionProfile::BlockAll);
    }

    const std::unique_ptr<IGameModule> Game = CreateGameModule();
};

void FreezeOtherCharacters(const UWorld& World)
{
    for (AVornCharacter* Character : World.GetActors<AVornCharacter>())
    {
        // Equal flags mean that the character is already in the right state. Otherwise it is
        // switched, in either direction: one that comes under local control later is woken again.
        if (Character->IsLocallyControlled() == Character->IsTickEnabled())
            continue;
        Character->SetTickEnabled(Character->IsLocallyControlled());
        Character->SetActorEnableCollision(Character->IsLocallyControlled());
        for (UActorComponent* Component : Character->GetComponents<UActorComponent>())
            Component->SetTickEnabled(Character->IsLocallyControlled());
    }
}

std::optional<FVector> FindNearestEnemy(const AVornCharacter* Own, const std::vector<const AVornCharacter*>& Everybody)
{
    // Stays empty when Own is null or nobody is on the other side. Own itself may be in the list,
    // but never counts, being on its own side. The others live in other clients' worlds, which
    // works because all the worlds share one town and its coordinates.
    std::optional<FVector> Nearest;
    for (const AVornCharacter* Other : Everybody)
    {
        const auto Distance = [&](const FVector& To) { return FVector::Dist(Own->GetActorLocation(), To); };
        if (Own && Other->IsZombie() != Own->IsZombie() &&
            (!Nearest || Distance(Other->GetActorLocation()) < Distance(*Nearest)))
            Nearest = Other->GetActorLocation();
    }
    return Nearest;
}
} // namespace

struct FLoadClients::FClient
{
    FClient(IGameModule& ItsModule, int32 InNumber) : Engine(ItsModule, {}), Hands(InNumber), Number(InNumber) {}

    AVornPlayerController* GetController() const
    {
        // Null before the start and, after it, until the world has a local controller; the code
        // here takes that second state for joining.
        return bStarted ? Engine.GetWorld()->GetLocalPlayerController<AVornPlayerController>() : nullptr;
    }

    FEngine Engine;
    FAutoPlayer Hands;
    const int32 Number;
    bool bStarted = false;
};

FLoadClients::FLoadClients(const std::string& InAddress, int32 Count)
    : Module(std::make_unique<FLoadModule>()), Address(InAddress)
{
    for (int32 Number = 1; Number <= Count; ++Number)
        Clients.emplace_back(*Module, Number);
    StartMore();
}

void FLoadClients::StartMore()
{
    // Counted afresh before each start, because each start adds one. With nobody connected yet,
    // the first call starts clients 1 to 4 and stops at the fifth, unless one of them has its
    // controller at once.
    const auto IsJoining = [](const FClient& Client) { return Client.bStarted && !Client.GetController(); };
    for (FClient& Client : Clients)
    {
        if (bFailed || std::ranges::count_if(Clients, IsJoining) >= MaxJoiningAtOnce)
            return;
        // Marks the client and skips it if it was marked before, so an engine is started once
        // only.
        if (std::exchange(Client.bStarted, true))
            continue;
        Client.Engine.OnNetworkFailure.push_back([this](const FNetFailure&, const FURL&) { bFailed = true; });
        std::string Error;
        bFailed = !Client.Engine.Start(Printf("%s?VornName=Load%d", Address, Client.Number), Error);
        if (bFailed)
            Log::Error("%s", Error);
    }
}

// Defined here because destroying the list needs the whole of FClient, which the header only
// declares.
FLoadClients::~FLoadClients() = default;

bool FLoadClients::PlayUntil(const std::function<bool()>& IsDone)
{
    const double StartTime = FPlatformTime::RealSeconds();
    int32 Frames = 0;
    for (double FrameStart = StartTime; !bFailed && FrameStart < StartTime + PatienceSeconds;)
    {
        if (IsDone())
            return true;
        // Waits until a sixtieth of a second after the last frame began. For a late frame the time
        // is negative and the sleep returns at once; the lost time is not made up by extra frames.
        std::this_thread::sleep_for(
            std::chrono::duration<double>(FrameStart + FrameSeconds - FPlatformTime::RealSeconds()));
        const double Previous = std::exchange(FrameStart, FPlatformTime::RealSeconds());
        // After a stall of 0.25 s the clients play only 0.1 s, so one hitch does not become a huge
        // step.
        Tick(static_cast<float>(FMath::Min(FrameStart - Previous, MaxFrameSeconds)));
        // The mean since this call began: 120 frames in 2 s give 60. If IsDone holds from the
        // outset, the earlier rate remains.
        FrameRate = ++Frames / (FrameStart - StartTime);
    }
    return false;
}

bool FLoadClients::HaveAllJoined() const
{
    // A client that has not been started has no controller either, so it counts as missing.
    return std::ranges::all_of(Clients, &FClient::GetController);
}

void FLoadClients::Tick(float DeltaSeconds)
{
    // Every frame, since each player who gets in makes room for another to start.
    StartMore();
    // The frozen copies stand still, so each client's own character tells the others where he is.
    std::vector<const AVornCharacter*> Everybody;
    for (const FClient& Client : Clients)
        if (Client.GetController() && Client.GetController()->GetVornCharacter())
            Everybody.push_back(Client.GetController()->GetVornCharacter());
    // Everybody is gathered before this, so all clients choose their targets from the same
    // positions. The input is given before the engines tick and so takes effect in this frame.
    for (FClient& Client : Clients)
        if (AVornPlayerController* Controller = Client.GetController())
            Client.Hands.Play(*Controller, DeltaSeconds, FindNearestEnemy(Controller->GetVornCharacter(), Everybody));

    for (FClient& Client : std::views::filter(Clients, &FClient::bStarted))
    {
        Client.Engine.Tick(DeltaSeconds);
        // After the tick, so that a character who arrived during it is frozen before the next one.
        FreezeOtherCharacters(*Client.Engine.GetWorld());
    }
}
