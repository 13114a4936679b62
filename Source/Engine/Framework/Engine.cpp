/*
 * Runs the program frame by frame. Packets are received before the world ticks, and its results
 * are replicated and sent afterwards, so a frame answers the input that it has just read. Travel
 * comes last, because it may destroy the world and the driver that the earlier steps use.
 */
#include "Engine/Framework/Engine.h"

#include "Engine/Framework/GameModule.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerLogins.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/Net/NetClient.h"
#include "Engine/World/World.h"

FEngine::FEngine(IGameModule& InModule, FEngineSettings InSettings)
    : Module(InModule), Settings(std::move(InSettings)), Logins(std::make_unique<FPlayerLogins>(*this))
{
    if (!IsDedicatedServer())
        LocalPlayer = std::make_unique<ULocalPlayer>();
}

FEngine::~FEngine()
{
    Stop();
}

bool FEngine::Start(std::string_view StartUrl, std::string& OutError)
{
    // A URL that does not resolve returns before the module has started and before there is a
    // world.
    std::optional<FURL> FirstUrl = ResolveUrl(StartUrl, OutError);
    if (!FirstUrl)
        return false;
    if (FirstUrl->IsRemote())
        FirstUrl->Options = UrlOptions::AddMissing(FirstUrl->Options, Module.GetClientOptions());
    Module.StartupModule(*this);
    const std::optional<FNetFailure> Failure = Open(*FirstUrl);
    if (Failure)
        OutError = Failure->Text;
    return !Failure;
}

void FEngine::Tick(float DeltaSeconds)
{
    FNetDriver* Driver = GetNetDriver();
    if (Driver)
        Driver->Receive();

    // A client's world waits for the server's first actors.
    if (World->HasBegunPlay())
        World->Tick(DeltaSeconds);
    if (LocalPlayer)
        UpdateLocalPlayer(DeltaSeconds);

    if (Server)
    {
        Server->Replicate();
        Logins->Update(*Server, DeltaSeconds);
        Server->RemoveClosedConnections();
    }
    if (Driver)
        Driver->Send();

    World->EndFrame();
    ProcessTravel();
}

void FEngine::UpdateLocalPlayer(float DeltaSeconds)
{
    if (APlayerController* Controller = World->GetLocalPlayerController<APlayerController>())
        Controller->UpdateView();
    LocalPlayer->Viewport.Tick(DeltaSeconds);
}

void FEngine::Stop()
{
    Disconnect(EEndPlayReason::Quit);
}

FNetDriver* FEngine::GetNetDriver() const
{
    // A server and a client do not exist side by side: opening a URL drops the one before it makes
    // the other.
    return Server ? static_cast<FNetDriver*>(Server.get()) : Client.get();
}

void FEngine::RequestExit(int32 Code)
{
    // RequestExit(1) followed by RequestExit(0) leaves 1.
    ExitCode = ExitCode.value_or(Code);
}
