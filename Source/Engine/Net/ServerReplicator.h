#pragma once

#include "Engine/Net/Replica.h"

#include <map>

class FNetConnection;
class UWorld;

// Tells a server's clients what happens to the replicated actors of one world.
//
// Reliable calls and destructions are held until the end of the frame and go out behind the frame's spawns and property
// changes. So an actor arrives fully set up, and a call finds everything that happened before it.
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
    // An actor of which there is news, and who knew it before.
    struct FNews
    {
        const FReplica* Replica = nullptr;
        bool bWasAnnounced = false;
        FPeerId OldOwner = 0;

        bool WasKnownTo(FPeerId Peer) const;
    };

    struct FOutgoing
    {
        std::vector<uint8> Message;
        // Everyone, when absent.
        std::optional<FPeerId> OnlyPeer;
    };

    void OnActorSpawned(AActor& Actor) override;
    void OnActorDestroyed(AActor& Actor) override;
    void SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments) override;
    uint32 GetNetId(const AActor* Actor) override;
    AActor* FindActor(uint32 NetId) override;

    void Send(EPacketChannel Channel, const FOutgoing& Outgoing);
    void Publish();
    std::vector<FNews> CaptureNews();
    void SendArrivals(const FNews& Entry);
    void SendProperties(const FNews& Entry);
    void SendFullState(FNetConnection& Client, const FReplica& Replica);

    bool IsUpdateDue();
    void UpdateMovement();
    void SendMovement(FNetConnection& Client, EPacketChannel Channel, std::span<const FReplica* const> Movers);

    UWorld& World;
    uint32 LastNetId;
    std::map<uint32, FReplica> Replicas;
    std::vector<FNetConnection*> Clients;
    std::vector<FOutgoing> Held;
    // The actors that the call being written names.
    std::vector<FReplica*> Named;
    std::vector<uint8> Message;
    // Actors above this id are new in this frame.
    uint32 LastSentNetId;
    double NextUpdateTime = 0;
};
