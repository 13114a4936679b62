/*
 * Mirrors a world's replicated actors to its clients by comparing their current state with the
 * last capture. Spawns, destructions and calls are noted as they happen; Publish then sends
 * spawns, properties and held messages, in that order, on the reliable channel. It waits for the
 * update rate unless something is held or an actor is new. Whenever an actor reference is encoded,
 * GetNetId records its replica in Named, from which SendCall learns whether a call must wait.
 */
#include "Engine/Net/ServerReplicator.h"

#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Net/NetConnection.h"
#include "Engine/Net/Protocol.h"
#include "Engine/World/World.h"

#include <array>
#include <utility>

namespace
{
FConsoleVariable CVarUpdateRate("net.UpdateRate", 30, "Server: how often a second movement and properties are sent");

// Frame times jitter: without this, an update that is due every second frame would often slip to the third.
constexpr double UpdateToleranceSeconds = 0.004;
// An actor that has not moved for this long gets its last state sent reliably.
constexpr double RestSeconds = 0.25;
// Keeps a Movement message within one datagram.
constexpr size_t MaxMovementMessageBytes = 1050;

FPeerId GetOwningPeer(const AActor& Actor)
{
    const FNetConnection* Connection = Actor.GetNetConnection();
    return Connection ? Connection->GetPeer() : 0;
}
} // namespace

FServerReplicator::FServerReplicator(UWorld& InWorld, uint32 InLastNetId)
    : World(InWorld), LastNetId(InLastNetId), LastSentNetId(InLastNetId)
{
    World.NetDriver = this;
}

void FServerReplicator::AddClient(FNetConnection& Client)
{
    // Brings every replica up to date while the new client is not yet listed, so that pending
    // changes and held calls go to the earlier clients only. Update does nothing without clients,
    // so the captures may be old by now.
    Publish();
    UpdateMovement();
    Clients.push_back(&Client);

    std::vector<const FReplica*> Relevant;
    for (const auto& [NetId, Replica] : Replicas)
        if (Replica.IsRelevantTo(Client.GetPeer()))
            Relevant.push_back(&Replica);
    // All spawns go before any state, since a property may refer to an actor with a higher net id.
    for (const FReplica* Replica : Relevant)
    {
        Message.clear();
        Replica->WriteSpawn(Message, false);
        Client.Queue(EPacketChannel::Reliable, Message);
    }
    for (const FReplica* Replica : Relevant)
        SendFullState(Client, *Replica);
}

void FServerReplicator::RemoveClient(FNetConnection& Client)
{
    std::erase(Clients, &Client);
}

void FServerReplicator::Update()
{
    if (Clients.empty())
        return;
    const bool bDue = IsUpdateDue();
    if (bDue || !Held.empty() || LastSentNetId != LastNetId)
        Publish();
    if (bDue)
        UpdateMovement();
    LastSentNetId = LastNetId;
}

bool FServerReplicator::IsUpdateDue()
{
    const double Now = World.GetTimeSeconds();
    if (Now + UpdateToleranceSeconds < NextUpdateTime)
        return false;
    const double Interval = 1 / FMath::Clamp(CVarUpdateRate.GetDouble(), 1, 1000);
    // A slightly late update keeps the schedule; a very late one restarts it instead of catching
    // up in a burst. At 10 updates a second and due at 1.0, an update at 1.02 sets the next to
    // 1.1, and one at 1.5 sets it to 1.575.
    NextUpdateTime = FMath::Max(NextUpdateTime, Now - Interval / 4) + Interval;
    return true;
}

void FServerReplicator::OnActorSpawned(AActor& Actor)
{
    Actor.NetId = ++LastNetId;
    Replicas.try_emplace(Actor.NetId, Actor, Actor.NetId);
}

void FServerReplicator::OnActorDestroyed(AActor& Actor)
{
    const FReplica* Replica = FindValue(Replicas, Actor.NetId);
    if (!Replica)
        return;
    // The last chance to send what a held call needs.
    if (Replica->bNamedByHeldCall)
        Publish();
    // An actor that was never announced goes without a word. The destruction is held, so it
    // follows the held calls made before it.
    if (Replica->bAnnounced && !Clients.empty())
        Held.push_back({MakeMessage(ENetMessage::Destroy, Actor.NetId),
                        Actor.bOnlyRelevantToOwner ? std::optional(Replica->Owner) : std::nullopt});
    Replicas.erase(Actor.NetId);
}

void FServerReplicator::SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments)
{
    if (Clients.empty() || !Replicas.contains(Call.Actor.NetId))
        return;

    FOutgoing Outgoing;
    if (Call.Target == ERemoteTarget::Client || Call.Actor.bOnlyRelevantToOwner)
        Outgoing.OnlyPeer = GetOwningPeer(Call.Actor);
    Named.clear();
    WriteCall(Outgoing.Message, Call, *this, WriteArguments);

    // An unreliable call would overtake the spawn of a new actor.
    const auto IsNew = [this](const FReplica* Replica) { return Replica->NetId > LastSentNetId; };
    if (Call.Reliability == ENetReliability::Unreliable && std::ranges::none_of(Named, IsNew))
        return Send(EPacketChannel::Sequenced, Outgoing);

    // An unreliable call gets here too if it names a new actor, and then goes out reliably: with
    // LastSentNetId at 7, naming actor 8 is enough.
    for (FReplica* Replica : Named)
        Replica->bNamedByHeldCall = true;
    Held.push_back(std::move(Outgoing));
}

bool FServerReplicator::ReceiveCall(FNetConnection& Sender, std::span<const uint8> Fields)
{
    FNetArchive Ar = FNetArchive::Reader(Fields, this);
    FRemoteCall* Call = ReadCall(Ar);
    if (Call && Call->Target != ERemoteTarget::Server)
        return false;
    // The actor may have died or changed hands while the call was on its way.
    if (Call && Call->Actor.GetNetConnection() == &Sender)
        Call->Receive(Ar);
    // A call skipped because the actor has another owner is no error; only a failed archive is.
    return !Ar.HasFailed();
}

uint32 FServerReplicator::GetNetId(const AActor* Actor)
{
    FReplica* Replica = FindValue(Replicas, Actor->NetId);
    if (Replica)
        Named.push_back(Replica);
    return Replica ? Replica->NetId : 0;
}

AActor* FServerReplicator::FindActor(uint32 NetId)
{
    const FReplica* Replica = FindValue(Replicas, NetId);
    return Replica ? &Replica->Actor : nullptr;
}

bool FServerReplicator::FNews::WasKnownTo(FPeerId Peer) const
{
    return bWasAnnounced && (!Replica->Actor.bOnlyRelevantToOwner || Peer == OldOwner);
}

void FServerReplicator::Send(EPacketChannel Channel, const FOutgoing& Outgoing)
{
    // OnlyPeer is tested for presence, not for zero: a present 0, from an actor that no client
    // owns, does not mean everyone.
    for (FNetConnection* Client : Clients)
        if (!Outgoing.OnlyPeer || Outgoing.OnlyPeer == Client->GetPeer())
            Client->Queue(Channel, Outgoing.Message);
}

void FServerReplicator::Publish()
{
    // All new actors exist on the client before any property refers to one.
    const std::vector<FNews> News = CaptureNews();
    for (const FNews& Entry : News)
        SendArrivals(Entry);
    for (const FNews& Entry : News)
        SendProperties(Entry);
    for (const FOutgoing& Outgoing : Held)
        Send(EPacketChannel::Reliable, Outgoing);
    Held.clear();
    Named.clear();
}

std::vector<FServerReplicator::FNews> FServerReplicator::CaptureNews()
{
    std::vector<FNews> News;
    for (auto& [NetId, Replica] : Replicas)
    {
        const FNews Entry{&Replica, Replica.bAnnounced, Replica.Owner};
        Replica.bAnnounced = true;
        Replica.bNamedByHeldCall = false;
        Replica.Owner = GetOwningPeer(Replica.Actor);
        // SendFullState copies the stored movement, which would still be empty for a new actor.
        if (!Entry.bWasAnnounced && Replica.Actor.bReplicateMovement)
            Replica.CaptureMovement(*this);
        // CaptureProperties must stand first: behind either of the other tests, the || could skip
        // it and leave old bytes and flags to be sent.
        if (Replica.CaptureProperties(*this) || !Entry.bWasAnnounced || Replica.Owner != Entry.OldOwner)
            News.push_back(Entry);
    }
    return News;
}

void FServerReplicator::SendArrivals(const FNews& Entry)
{
    const FReplica& Replica = *Entry.Replica;
    for (FNetConnection* Client : Clients)
    {
        const FPeerId Peer = Client->GetPeer();
        // Known and still relevant, or neither: nothing arrives or leaves. When an owner-only
        // actor passes from peer 3 to peer 5, 3 gets a Destroy and 5 a Spawn.
        if (Entry.WasKnownTo(Peer) == Replica.IsRelevantTo(Peer))
            continue;
        Message.clear();
        if (Entry.WasKnownTo(Peer))
            Message = MakeMessage(ENetMessage::Destroy, Replica.NetId);
        else
            Replica.WriteSpawn(Message, Peer == Replica.Owner);
        Client->Queue(EPacketChannel::Reliable, Message);
    }
}

void FServerReplicator::SendProperties(const FNews& Entry)
{
    const FReplica& Replica = *Entry.Replica;
    std::vector<uint8> ForOwner, ForOthers;
    // Both are written once for all clients. For a new actor they stay empty, since each client it
    // is relevant to gets the full state.
    if (Entry.bWasAnnounced)
    {
        Replica.WriteChangedProperties(ForOwner, true);
        Replica.WriteChangedProperties(ForOthers, false);
    }

    for (FNetConnection* Client : Clients)
    {
        const FPeerId Peer = Client->GetPeer();
        if (!Replica.IsRelevantTo(Peer))
            continue;
        const bool bOwner = Peer == Replica.Owner;
        // A change of role can bring properties into view that the client was never sent, so the
        // changes alone are not enough. If an actor passes from peer 3 to peer 5, both get the
        // full state, and peer 4 only the changes.
        if (Entry.WasKnownTo(Peer) && bOwner == (Peer == Entry.OldOwner))
            Client->Queue(EPacketChannel::Reliable, bOwner ? ForOwner : ForOthers);
        else
            SendFullState(*Client, Replica);
    }
}

void FServerReplicator::SendFullState(FNetConnection& Client, const FReplica& Replica)
{
    Message.clear();
    Replica.WriteAllProperties(Message, Client.GetPeer() == Replica.Owner);
    Client.Queue(EPacketChannel::Reliable, Message);
    SendMovement(Client, EPacketChannel::Reliable, std::array{&Replica});
}

void FServerReplicator::UpdateMovement()
{
    std::vector<const FReplica*> Moving, ComeToRest;
    for (auto& [NetId, Replica] : Replicas)
    {
        if (!Replica.Actor.bReplicateMovement)
            continue;
        if (Replica.CaptureMovement(*this))
        {
            Replica.LastMoveTime = World.GetTimeSeconds();
            Moving.push_back(&Replica);
        }
        else if (Replica.LastMoveTime && World.GetTimeSeconds() - *Replica.LastMoveTime >= RestSeconds)
        {
            // Sequenced packets can be lost, so the final state goes out once more, reliably.
            // Clearing the time prevents a repeat until the actor moves again.
            Replica.LastMoveTime.reset();
            ComeToRest.push_back(&Replica);
        }
    }
    for (FNetConnection* Client : Clients)
    {
        SendMovement(*Client, EPacketChannel::Sequenced, Moving);
        SendMovement(*Client, EPacketChannel::Reliable, ComeToRest);
    }
}

void FServerReplicator::SendMovement(FNetConnection& Client, EPacketChannel Channel,
                                     std::span<const FReplica* const> Movers)
{
    int64 ServerTimeMs = std::llround(World.GetTimeSeconds() * 1000);
    while (!Movers.empty())
    {
        // Each message counts from 0 again, so it can be read even if the one before it was lost.
        uint32 PreviousNetId = 0;
        Message.clear();
        WriteMessage(Message, ENetMessage::Movement, nullptr, [&](FNetArchive& Ar) {
            Ar(ServerTimeMs);
            // The size is checked before an entry is added, so the last entry may carry a message
            // past the limit. Each round takes at least one mover, which ends the outer loop.
            for (; !Movers.empty() && Message.size() < MaxMovementMessageBytes; Movers = Movers.subspan(1))
                if (Movers.front()->IsMovementFor(Client.GetPeer()))
                    Movers.front()->WriteMovement(Ar, std::exchange(PreviousNetId, Movers.front()->NetId));
        });
        // Still 0 when no mover of this round was meant for the client.
        if (PreviousNetId != 0)
            Client.Queue(Channel, Message);
    }
}
