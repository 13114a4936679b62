#pragma once

#include "Engine/Net/NetDriver.h"
#include "Engine/Net/Url.h"

class FClientReplicator;
class UWorld;

// Connects to a server and follows it from level to level.
class FNetClient final : public FNetDriver
{
public:
    // Hears of each actor that the server gives to this player, before it finishes spawning.
    using FOwnedActorHandler = std::function<void(AActor&)>;

    FNetClient(std::unique_ptr<INetTransport> InTransport, FURL InUrl, std::string InGameVersion);
    ~FNetClient() override;

    bool Connect(std::string& OutError);
    const FURL& GetUrl() const { return Url; }
    // Null until the server has answered.
    FNetConnection* GetServerConnection() const;

    // The level that the server has asked this client to load, until JoinLevel.
    const std::optional<std::string>& GetLevelToLoad() const { return LevelToLoad; }
    void JoinLevel(UWorld& World, FOwnedActorHandler OnOwnedActor);

    // Once there is one, the client is of no further use.
    std::optional<FNetFailure> GetFailure() const;

    bool IsServer() const override { return false; }

private:
    void OnConnected(FNetConnection& Connection) override;
    bool OnMessage(FNetConnection& Connection, ENetMessage Type, std::span<const uint8> Fields) override;
    void OnPacketEnd() override;
    bool ReceiveWelcome(FNetArchive Ar);

    const FURL Url;
    const std::string GameVersion;
    double ConnectDeadline = 0;
    std::optional<std::string> LevelToLoad;
    uint32 LevelNumber = 0;
    std::unique_ptr<FClientReplicator> Replicator;
};
