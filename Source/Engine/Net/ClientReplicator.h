#pragma once

#include "Engine/Net/Protocol.h"

#include <unordered_map>

class FNetConnection;
class UWorld;

// Keeps a client's copies of the server's actors.
//
// Spawns and properties arrive in batches. Notifies and BeginPlay wait for the end of the batch, so that they see all
// of it: actors that refer to each other are whole by then.
class FClientReplicator final : public INetDriver, private INetActorMap
{
public:
    FClientReplicator(UWorld& InWorld, FNetConnection& InServer, std::function<void(AActor&)> InOnOwnedActor);

    // False when the message is nonsense.
    bool Receive(ENetMessage Type, std::span<const uint8> Fields);
    void FinishBatch();

private:
    struct FCopy
    {
        AActor* Actor = nullptr;
        FReplicationList Properties;
        int64 MovementTimeMs = 0;
    };

    struct FPendingNotify
    {
        TWeakObjectPtr<AActor> Actor;
        std::function<void()> Notify;
    };

    void OnActorSpawned(AActor&) override {}
    void OnActorDestroyed(AActor& Actor) override;
    void SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments) override;
    uint32 GetNetId(const AActor* Actor) override;
    AActor* FindActor(uint32 NetId) override;

    void ReceiveSpawn(FNetArchive& Ar);
    void ReceiveProperties(FNetArchive& Ar);
    void ReceiveProperty(FNetArchive& Ar, AActor& Actor, const FReplicatedProperty& Property);
    void ReceiveMovement(FNetArchive& Ar);
    void ReceiveDestroy(FNetArchive& Ar);
    void ReceiveCall(FNetArchive& Ar);
    std::vector<uint8> Encode(const FReplicatedProperty& Property);

    UWorld& World;
    FNetConnection& Server;
    const std::function<void(AActor&)> OnOwnedActor;
    std::unordered_map<uint32, FCopy> Copies;
    std::vector<TWeakObjectPtr<AActor>> NewActors;
    std::vector<FPendingNotify> Notifies;
};
