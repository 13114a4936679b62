#pragma once

#include "Engine/Core/LogFlood.h"
#include "Engine/Net/NetDriver.h"

#include <map>

class FServerReplicator;
class UWorld;

// Who decides about players, for a server. Options are those of the client's URL.
class ILoginHandler
{
public:
    // The text of the refusal, or nothing. Asked before the client loads the level, and again after.
    virtual std::string ApproveLogin(const FNetConnection& Connection, const std::string& Options) = 0;
    virtual void OnPlayerJoined(FNetConnection& Connection, const std::string& Options) = 0;
    // The connection is freed after this call.
    virtual void OnPlayerLeft(FNetConnection& Connection) = 0;

protected:
    ~ILoginHandler() = default;
};

// Accepts clients and leads them into the current level. Connections outlive a map change.
class FNetServer final : public FNetDriver
{
public:
    FNetServer(std::unique_ptr<INetTransport> InTransport, ILoginHandler& InHandler, std::string InGameVersion);
    ~FNetServer() override;

    bool Listen(int32 Port, std::string& OutError);
    int32 GetPort() const { return Transport->GetLocalPort(); }

    // Before the world's first actor.
    void AttachWorld(UWorld& World, std::string InLevelName);
    // Once play has begun: invites the clients that were in the last level.
    void WelcomeClients();
    // Before the world ends. Clients hear no more of it.
    void DismissClients();

    bool IsServer() const override { return true; }
    // After the world's tick: queues what the clients must hear of it.
    void Replicate();
    // Logs out and frees the connections that were closed during the frame.
    void RemoveClosedConnections();

private:
    enum class EStage : uint8
    {
        AwaitingHello,
        AwaitingLevel,
        Loading,
        Playing
    };

    struct FLogin
    {
        EStage Stage = EStage::AwaitingHello;
        double Deadline = 0;
        std::string Options;
    };

    void OnConnected(FNetConnection& Connection) override;
    bool OnMessage(FNetConnection& Connection, ENetMessage Type, std::span<const uint8> Fields) override;
    bool ReceiveHello(FNetConnection& Connection, FLogin& Login, FNetArchive Ar);
    bool ReceiveJoin(FNetConnection& Connection, FLogin& Login, FNetArchive Ar);
    bool Approve(FNetConnection& Connection, const FLogin& Login);
    void Welcome(FNetConnection& Connection, FLogin& Login);
    void CloseLateLogins();

    ILoginHandler& Handler;
    const std::string GameVersion;
    std::map<FPeerId, FLogin> Logins;
    // Of the connections that leave before they have joined, by host.
    Log::FFloodThrottle Departures;
    // What the transport had turned away at the last line about it.
    FTransportCounters LoggedCounters;
    double NextCountersLog;
    std::unique_ptr<FServerReplicator> Replicator;
    std::string LevelName;
    uint32 LevelNumber = 0;
};
