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
} // namespace

FServerReplicator::FServerReplicator(UWorld& InWorld, uint32 InLastNetId) : World(InWorld), LastNetId(InLastNetId)
{
    World.NetDriver = this;
}

void FServerReplicator::AddClient(FNetConnection& Client)
{
    for (auto& [NetId, Replica] : Replicas)
        Enlist(Replica);
    Publish();
    UpdateMovement();
    Clients.push_back(&Client);

    // All actors exist on the client before any property refers to one.
    std::vector<const FReplica*> Relevant;
    for (const auto& [NetId, Replica] : Replicas)
        if (Replica.IsRelevantTo(Client.GetPeer()))
            Relevant.push_back(&Replica);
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
    for (auto& [NetId, Replica] : Replicas)
        if (bDue || !Replica.bAnnounced)
            Enlist(Replica);
    Publish();
    if (bDue)
        UpdateMovement();
    for (auto& [NetId, Replica] : Replicas)
        Replica.bAnnouncedThisFrame = false;
}

bool FServerReplicator::IsUpdateDue()
{
    const double Now = World.GetTimeSeconds();
    if (Now + UpdateToleranceSeconds < NextUpdateTime)
        return false;
    const double Interval = 1 / FMath::Clamp(CVarUpdateRate.GetDouble(), 1, 1000);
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
    const std::vector<uint8> Destroy = MakeMessage(ENetMessage::Destroy, Actor.NetId);
    for (FNetConnection* Client : Clients)
        if (Replica->IsRelevantTo(Client->GetPeer()))
            Client->Queue(EPacketChannel::Reliable, Destroy);
    Replicas.erase(Actor.NetId);
}

void FServerReplicator::SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments)
{
    FReplica* Replica = FindValue(Replicas, Call.Actor.NetId);
    if (!Replica || Clients.empty())
        return;

    // The actor, and any that the arguments name, go first.
    const FNetConnection* Owner = Call.Actor.GetNetConnection();
    bool bReliable = Call.Reliability == ENetReliability::Reliable;
    if (bReliable || !Replica->bAnnounced)
        Enlist(*Replica);
    std::vector<uint8> CallMessage;
    WriteCall(CallMessage, Call, *this, WriteArguments);
    Publish();

    // An unreliable call would overtake its actor's spawn.
    bReliable |= Replica->bAnnouncedThisFrame;
    for (FNetConnection* Client : Clients)
        if (Replica->IsRelevantTo(Client->GetPeer()) && (Call.Target == ERemoteTarget::Multicast || Client == Owner))
            Client->Queue(bReliable ? EPacketChannel::Reliable : EPacketChannel::Sequenced, CallMessage);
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
    return !Ar.HasFailed();
}

uint32 FServerReplicator::GetNetId(const AActor* Actor)
{
    FReplica* Replica = FindValue(Replicas, Actor->NetId);
    if (Replica && !Replica->bAnnounced)
        Enlist(*Replica);
    return Replica ? Replica->NetId : 0;
}

AActor* FServerReplicator::FindActor(uint32 NetId)
{
    const FReplica* Replica = FindValue(Replicas, NetId);
    return Replica ? &Replica->Actor : nullptr;
}

bool FServerReplicator::FPublication::WasKnownTo(FPeerId Peer) const
{
    return bWasAnnounced && (!Replica->Actor.bOnlyRelevantToOwner || Peer == OldOwner);
}

void FServerReplicator::Enlist(FReplica& Replica)
{
    Batch.push_back({&Replica, Replica.bAnnounced, Replica.Owner});
    Replica.bAnnouncedThisFrame |= !Replica.bAnnounced;
    Replica.bAnnounced = true;
}

// Brings clients up to date with the enlisted actors, and with the new actors that these refer to.
void FServerReplicator::Publish()
{
    for (size_t Index = 0; Index < Batch.size(); ++Index)
        Capture(Index);
    std::erase_if(Batch, [](const FPublication& Entry) { return !Entry.bChanged; });
    std::ranges::sort(Batch, {}, [](const FPublication& Entry) { return Entry.Replica->NetId; });

    for (const FPublication& Entry : Batch)
        SendArrivals(Entry);
    for (const FPublication& Entry : Batch)
        SendProperties(Entry);
    Batch.clear();
}

// By index, because encoding a reference to a new actor makes the batch grow.
void FServerReplicator::Capture(size_t Index)
{
    FReplica& Replica = *Batch[Index].Replica;
    const FNetConnection* Owner = Replica.Actor.GetNetConnection();
    Replica.Owner = Owner ? Owner->GetPeer() : 0;

    const bool bNew = !Batch[Index].bWasAnnounced;
    if (bNew && Replica.Actor.bReplicateMovement)
        Replica.CaptureMovement(*this);
    const bool bChanged = Replica.CaptureProperties(*this);
    Batch[Index].bChanged = bChanged || bNew || Replica.Owner != Batch[Index].OldOwner;
}

void FServerReplicator::SendArrivals(const FPublication& Entry)
{
    const FReplica& Replica = *Entry.Replica;
    for (FNetConnection* Client : Clients)
    {
        const FPeerId Peer = Client->GetPeer();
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

void FServerReplicator::SendProperties(const FPublication& Entry)
{
    const FReplica& Replica = *Entry.Replica;
    std::vector<uint8> ForOwner, ForOthers;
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
        uint32 PreviousNetId = 0;
        Message.clear();
        WriteMessage(Message, ENetMessage::Movement, nullptr, [&](FNetArchive& Ar) {
            Ar(ServerTimeMs);
            for (; !Movers.empty() && Message.size() < MaxMovementMessageBytes; Movers = Movers.subspan(1))
                if (Movers.front()->IsMovementFor(Client.GetPeer()))
                    Movers.front()->WriteMovement(Ar, std::exchange(PreviousNetId, Movers.front()->NetId));
        });
        if (PreviousNetId != 0)
            Client.Queue(Channel, Message);
    }
}
