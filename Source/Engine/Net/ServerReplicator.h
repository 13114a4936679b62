#pragma once

#include "Engine/Net/Replica.h"

#include <map>

class FNetConnection;
class UWorld;

// Tells a server's clients what happens to the replicated actors of one world.
//
// An actor is announced as late as it can be, so that its first properties are those it has once it is set up: at the
// end of the frame, or earlier when a remote call needs it.
class FServerReplicator final : public INetDriver, private INetActorMap
{
public:
    FServerReplicator(UWorld& InWorld, uint32 InLastNetId);

    uint32 GetLastNetId() const { return LastNetId; }

    // Sends the new client every actor.
    void AddClient(FNetConnection& Client);
    void RemoveClient(FNetConnection& Client);

    // Once a frame, after the world's tick.
    void Update();
    // False when the call is nonsense.
    bool ReceiveCall(FNetConnection& Sender, std::span<const uint8> Fields);

private:
    // An actor that is being published, and who knew it before.
    struct FPublication
    {
        FReplica* Replica = nullptr;
        bool bWasAnnounced = false;
        FPeerId OldOwner = 0;
        bool bChanged = false;

        bool WasKnownTo(FPeerId Peer) const;
    };

    void OnActorSpawned(AActor& Actor) override;
    void OnActorDestroyed(AActor& Actor) override;
    void SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments) override;
    uint32 GetNetId(const AActor* Actor) override;
    AActor* FindActor(uint32 NetId) override;

    void Enlist(FReplica& Replica);
    void Publish();
    void Capture(size_t Index);
    void SendArrivals(const FPublication& Entry);
    void SendProperties(const FPublication& Entry);
    void SendFullState(FNetConnection& Client, const FReplica& Replica);

    bool IsUpdateDue();
    void UpdateMovement();
    void SendMovement(FNetConnection& Client, EPacketChannel Channel, std::span<const FReplica* const> Movers);

    UWorld& World;
    uint32 LastNetId;
    std::map<uint32, FReplica> Replicas;
    std::vector<FNetConnection*> Clients;
    std::vector<FPublication> Batch;
    std::vector<uint8> Message;
    double NextUpdateTime = 0;
};
