#pragma once

#include "Engine/Net/NetFailure.h"
#include "Engine/Net/Transport/Transport.h"
#include "Engine/Net/Url.h"

class AActor;
class FNetClient;
class FNetDriver;
class FNetServer;
class FPlayerLogins;
class IGameModule;
class ULocalPlayer;
class UWorld;
enum class EEndPlayReason : uint8;

struct FEngineSettings
{
    bool bDedicatedServer = false;
    int32 Port = FURL::DefaultPort;
    FTransportFactory MakeTransport = MakeUdpTransport;
};

// One running program: its world, its network driver and, except on a dedicated server, its local player.
// Nothing here is global, so a process can hold several.
class FEngine : FNonCopyable
{
public:
    static constexpr int32 ServerTickRate = 60;

    FEngine(IGameModule& InModule, FEngineSettings InSettings);
    ~FEngine();

    // Starts the game module and opens the URL; an empty one is the game's level. A server that does not answer is a
    // network failure later on, not an error here.
    bool Start(std::string_view StartUrl, std::string& OutError);
    // One frame: receive; tick the world, the view and the widgets; send; then kicks, failures and travel.
    void Tick(float DeltaSeconds);
    // Ends the level and tells the peers. The destructor does this too.
    void Stop();

    // Never null between Start and Stop, but a different one after every travel.
    UWorld* GetWorld() const { return World.get(); }
    // Null on a dedicated server.
    ULocalPlayer* GetLocalPlayer() const { return LocalPlayer.get(); }
    // Null when standalone.
    FNetDriver* GetNetDriver() const;
    bool IsDedicatedServer() const { return Settings.bDedicatedServer; }
    // What opened the current world. On a client it names the server.
    const FURL& GetUrl() const { return Url; }
    // Where a hosted match listens. With port 0 the first one takes any free port, which is 0 here until then, and
    // later ones take that port again, so that the address that friends know holds for the whole run.
    int32 GetListenPort() const { return ListenPort; }

    // Travel waits for the end of the frame; of several requests the last counts.
    // Leaves the current match, if any, for a level ("?listen" hosts it) or a server.
    void Browse(std::string NewUrl);
    // Changes the map. Clients follow, and log in again with the options that they joined with.
    void ServerTravel(std::string NewUrl);

    // The program ends after this frame. The first code counts.
    void RequestExit(int32 Code = 0);
    std::optional<int32> GetExitCode() const { return ExitCode; }

    // With each new world, after its local player has logged in. A client's is still empty.
    std::vector<std::function<void(UWorld&)>> OnPostLoadMap;
    // After these two the engine returns to the game's level. The URL is the one that was joined or hosted.
    std::vector<std::function<void(const FNetFailure&, const FURL&)>> OnNetworkFailure;
    std::vector<std::function<void(const std::string& Error)>> OnTravelFailure;

private:
    struct FTravel
    {
        std::string Url;
        bool bKeepClients = false;
    };

    void UpdateLocalPlayer(float DeltaSeconds);

    // EngineTravel.cpp
    void ProcessTravel();
    void Travel(const FTravel& Request);
    std::optional<FURL> ResolveUrl(std::string_view Text, std::string& OutError) const;
    std::optional<FNetFailure> Open(const FURL& NewUrl);
    std::optional<FNetFailure> Connect(const FURL& NewUrl);
    std::optional<FNetFailure> Listen();
    void LoadLevel(const FURL& NewUrl);
    void LoadServersLevel(const std::string& Level);
    void AdoptOwnedActor(AActor& Actor);
    void AnnounceWorld();
    void EndLevel(EEndPlayReason Reason);
    void Disconnect(EEndPlayReason Reason);
    void FailNetwork(const FNetFailure& Failure, const FURL& FailedUrl);
    void FailTravel(const std::string& Error);
    void ReturnToOwnLevel();

    IGameModule& Module;
    const FEngineSettings Settings;
    int32 ListenPort = Settings.Port;
    std::unique_ptr<ULocalPlayer> LocalPlayer;
    std::unique_ptr<FPlayerLogins> Logins;
    std::unique_ptr<FNetServer> Server;
    std::unique_ptr<FNetClient> Client;
    std::unique_ptr<UWorld> World;
    FURL Url;
    std::optional<FTravel> PendingTravel;
    std::optional<int32> ExitCode;
};
