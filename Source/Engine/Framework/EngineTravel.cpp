/*
 * Replaces worlds and connections between frames. A request is only stored when it is made, since
 * its caller may be running inside the world that it would destroy. ProcessTravel then picks one
 * action per frame, and the path leads through Open to a connection or to a level loaded here.
 * Failures are told to the listeners first and then end in the game's own level, except on a
 * dedicated server, which exits after a network failure and plays on after a travel failure.
 */
#include "Engine/Framework/Engine.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Process.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/GameModeBase.h"
#include "Engine/Framework/GameModule.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Framework/PlayerLogins.h"
#include "Engine/Framework/UrlOptions.h"
#include "Engine/Net/NetClient.h"
#include "Engine/World/World.h"

#include <utility>

void FEngine::Browse(std::string NewUrl)
{
    PendingTravel = {std::move(NewUrl), false};
}

void FEngine::ServerTravel(std::string NewUrl)
{
    PendingTravel = {std::move(NewUrl), true};
}

void FEngine::ProcessTravel()
{
    if (ExitCode)
        return;
    // The slot is emptied before Travel runs, so a request made by a handler during the travel is
    // kept for the next frame. A pending request also goes ahead of a client's failure or level
    // change.
    if (PendingTravel)
        Travel(*std::exchange(PendingTravel, std::nullopt));
    else if (const std::optional<FNetFailure> Failure = Client ? Client->GetFailure() : std::nullopt)
        FailNetwork(*Failure, Client->GetUrl());
    else if (Client && Client->GetLevelToLoad())
        LoadServersLevel(*Client->GetLevelToLoad());
}

void FEngine::Travel(const FTravel& Request)
{
    std::string Error;
    const std::optional<FURL> NewUrl = ResolveUrl(Request.Url, Error);
    if (!NewUrl)
        return FailTravel(Error);

    // Only a running server that moves to a level keeps its connections: EndLevel leaves the
    // Server object alone, and LoadLevel attaches the new world to it. In any other case, such as
    // ServerTravel in a standalone game, the request acts like Browse.
    if (Server && Request.bKeepClients && !NewUrl->IsRemote())
    {
        EndLevel(EEndPlayReason::LevelTransition);
        LoadLevel(*NewUrl);
    }
    else if (const std::optional<FNetFailure> Failure = Open(*NewUrl))
    {
        FailNetwork(*Failure, *NewUrl);
    }
}

// Accepts an empty map, and fills in the module's level name, so callers can rely on Map being
// set. On failure OutError holds the reason.
std::optional<FURL> FEngine::ResolveUrl(std::string_view Text, std::string& OutError) const
{
    std::optional<FURL> Parsed = FURL::Parse(Text);
    if (!Parsed)
        OutError = Printf("Not a level or a server address: %s", Text);
    else if (Parsed->IsRemote() && IsDedicatedServer())
        OutError = Printf("A dedicated server opens a level, such as %s, not %s", Module.GetLevelName(), Parsed->Host);
    else if (!Parsed->Map.empty() && !Str::Equals(Parsed->Map, Module.GetLevelName()))
        OutError = Printf("There is no level %s, only %s", Parsed->Map, Module.GetLevelName());
    else
    {
        Parsed->Map = Module.GetLevelName();
        return Parsed;
    }
    return std::nullopt;
}

std::optional<FNetFailure> FEngine::Open(const FURL& NewUrl)
{
    if (NewUrl.IsRemote())
        return Connect(NewUrl);

    // The old server must be gone before Listen, or it would still hold the port that the new one
    // asks for. If Listen then fails there is no world, and during travel FailNetwork provides the
    // next one.
    Disconnect(EEndPlayReason::LevelTransition);
    if (IsDedicatedServer() || UrlOptions::HasOption(NewUrl.Options, "listen"))
        if (std::optional<FNetFailure> Failure = Listen())
            return Failure;
    LoadLevel(NewUrl);
    return std::nullopt;
}

std::optional<FNetFailure> FEngine::Connect(const FURL& NewUrl)
{
    // A standalone world, such as a menu, stays until the server answers. A match cannot: an empty world stands in.
    const bool bKeepWorld = World && World->GetNetMode() == NM_Standalone;
    if (!bKeepWorld)
        Disconnect(EEndPlayReason::LevelTransition);

    Log::Info("[net] connecting to %s", NewUrl.ToString());
    Client = std::make_unique<FNetClient>(Settings.MakeTransport(), NewUrl, Module.GetVersion());
    if (std::string Error; !Client->Connect(Error))
        return FNetFailure{ENetworkFailure::PendingConnectionFailure, Error};

    // With a kept world, Url goes on naming what opened that world. LoadServersLevel changes both
    // once the server has named its level.
    if (!bKeepWorld)
    {
        Url = NewUrl;
        World = std::make_unique<UWorld>(NM_Client, this);
        AnnounceWorld();
    }
    return std::nullopt;
}

std::optional<FNetFailure> FEngine::Listen()
{
    auto NewServer = std::make_unique<FNetServer>(Settings.MakeTransport(), *Logins, Module.GetVersion());
    // The port that the first took may have been taken by another program since.
    std::string Error;
    // With port 0 configured, the first match may get 50000, and the next tries 50000 again, then
    // 0 for any free port. With 7000 configured, both values are 7000, and a second try would be
    // pointless.
    if (!NewServer->Listen(ListenPort, Error) &&
        (ListenPort == Settings.Port || !NewServer->Listen(Settings.Port, Error)))
        return FNetFailure{ENetworkFailure::ListenFailure, Error};
    Server = std::move(NewServer);
    ListenPort = Server->GetPort();
    Log::Info("[net] listening on UDP port %d", Server->GetPort());
    return std::nullopt;
}

// Expects the previous level to have ended and Server to be set already if the match is hosted,
// because the net mode is derived from it.
void FEngine::LoadLevel(const FURL& NewUrl)
{
    Log::Info("[engine] opening %s", NewUrl.ToString());
    Url = NewUrl;
    const ENetMode NetMode = IsDedicatedServer() ? NM_DedicatedServer : Server ? NM_ListenServer : NM_Standalone;
    World = std::make_unique<UWorld>(NetMode, this);
    if (Server)
        Server->AttachWorld(*World, Url.Map);

    AGameModeBase* GameMode = World->SpawnActor(Module.GetGameModeClass());
    GameMode->StartLevel(Url.Map, Url.Options);
    Module.PopulateLevel(*World);
    // Play begins before anyone logs in. The local player comes next and the remote clients last,
    // so they are welcomed into a level that is already running.
    World->BeginPlay();

    if (LocalPlayer)
        GameMode->Login(*LocalPlayer, Url.Options);
    if (Server)
        Server->WelcomeClients();
    AnnounceWorld();
}

void FEngine::LoadServersLevel(const std::string& Level)
{
    if (!Str::Equals(Level, Module.GetLevelName()))
        return FailTravel(Printf("The server plays an unknown level, %s", Level));

    // EndLevel rather than Disconnect, as the connection must outlive the old world. That world is
    // the menu on a first join, or the previous level when the server has travelled.
    EndLevel(EEndPlayReason::LevelTransition);
    Url = Client->GetUrl();
    Log::Info("[engine] joining the level of %s:%d", Url.Host, Url.Port);
    World = std::make_unique<UWorld>(NM_Client, this);
    Client->JoinLevel(*World, [this](AActor& Actor) { AdoptOwnedActor(Actor); });
    Module.PopulateLevel(*World);
    AnnounceWorld();
}

// Called for actors that arrive from the server. The first player controller becomes the local
// one; other actors, and those that come once the world has a local controller, are left alone.
void FEngine::AdoptOwnedActor(AActor& Actor)
{
    APlayerController* Controller = Cast<APlayerController>(&Actor);
    if (!Controller || World->LocalPlayerController)
        return;
    Controller->NetConnection = Client->GetServerConnection();
    Controller->SetLocalPlayer(*LocalPlayer, *Module.GetGameModeClass()());
}

void FEngine::AnnounceWorld()
{
    for (size_t Index = 0; Index < OnPostLoadMap.size(); ++Index)
        OnPostLoadMap[Index](*World);
}

void FEngine::EndLevel(EEndPlayReason Reason)
{
    // Without a world there is nothing to end, so Stop followed by the destructor is harmless.
    if (!World)
        return;
    if (Server)
        Server->DismissClients();
    World->EndPlay(Reason);
    // The viewport belongs to the local player and outlives the world, so widgets, input mode and
    // cursor would otherwise carry over into the next level.
    if (LocalPlayer)
    {
        LocalPlayer->Viewport.RemoveAllViewportWidgets();
        LocalPlayer->Viewport.SetInputModeGameOnly();
        LocalPlayer->Viewport.SetCursorVisible(false);
    }
    World.reset();
    Process::ReleaseFreedMemory();
}

// The world goes first: its controllers point at the connections.
void FEngine::Disconnect(EEndPlayReason Reason)
{
    EndLevel(Reason);
    Server.reset();
    Client.reset();
}

void FEngine::FailNetwork(const FNetFailure& Failure, const FURL& FailedUrl)
{
    // The URL goes last: the log hides whatever follows a password.
    Log::Warning("[net] %s: %s", Failure.Text, FailedUrl.ToString());
    // Handlers run before the return to the own level, and the world may be null by then, as after
    // a failed Listen. Travel that they request happens a frame later, after that return.
    for (size_t Index = 0; Index < OnNetworkFailure.size(); ++Index)
        OnNetworkFailure[Index](Failure, FailedUrl);
    ReturnToOwnLevel();
}

void FEngine::FailTravel(const std::string& Error)
{
    Log::Warning("[engine] %s", Error);
    for (size_t Index = 0; Index < OnTravelFailure.size(); ++Index)
        OnTravelFailure[Index](Error);
    // A dedicated server has no menu to return to, and is better off playing on.
    if (!IsDedicatedServer())
        ReturnToOwnLevel();
}

void FEngine::ReturnToOwnLevel()
{
    if (IsDedicatedServer())
        return RequestExit(1);
    Disconnect(EEndPlayReason::LevelTransition);
    // Disconnect has dropped the server, so this level opens standalone, without options.
    LoadLevel({.Map = Module.GetLevelName()});
}
