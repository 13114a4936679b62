/*
 * Applies the server's messages to the client's world: spawns, property values, movement,
 * destruction and calls. Receive picks a handler by message type, and the handlers look actors up
 * by net id in Copies, which a spawn fills and OnActorDestroyed empties. New actors and changed
 * values are only noted while messages come in; FinishBatch then runs the notifies and BeginPlay.
 * A destroy or a call finishes the batch first, as either may count on those steps.
 */
#include "Engine/Net/ClientReplicator.h"

#include "Engine/Net/NetConnection.h"
#include "Engine/World/World.h"

#include <unordered_set>
#include <utility>

namespace
{
// Far more than any match holds; a server must not be able to fill this machine's memory.
constexpr size_t MaxCopies = 16384;

// Null for a class that is not an actor or does not replicate, and the object just made is then
// freed with Object. The pointer is released only on the branch that hands it on, so it has one
// owner throughout.
std::unique_ptr<AActor> MakeReplicatedActor(uint32 ClassId)
{
    std::unique_ptr<UObject> Object = ObjectClasses::Make(ClassId);
    const AActor* Actor = Cast<AActor>(Object.get());
    return std::unique_ptr<AActor>(Actor && Actor->bReplicates ? static_cast<AActor*>(Object.release()) : nullptr);
}

// Whether following the owners from this actor comes back round: whoever then asks for its connection never returns.
bool HasOwnerLoop(const AActor& Actor)
{
    // All links are remembered, not just the start, because the loop need not contain it: with A
    // owned by B, B by C and C by B, the walk meets B twice but A once.
    std::unordered_set<const AActor*> Seen;
    for (const AActor* Link = &Actor; Link; Link = Link->GetOwner())
        if (!Seen.insert(Link).second)
            return true;
    return false;
}
} // namespace

FClientReplicator::FClientReplicator(UWorld& InWorld, FNetConnection& InServer,
                                     std::function<void(AActor&)> InOnOwnedActor)
    : World(InWorld), Server(InServer), OnOwnedActor(std::move(InOnOwnedActor))
{
    World.NetDriver = this;
}

bool FClientReplicator::Receive(ENetMessage Type, std::span<const uint8> Fields)
{
    FNetArchive Ar = FNetArchive::Reader(Fields, this);
    switch (Type)
    {
    case ENetMessage::Spawn: ReceiveSpawn(Ar); break;
    case ENetMessage::Properties: ReceiveProperties(Ar); break;
    case ENetMessage::Movement: ReceiveMovement(Ar); break;
    case ENetMessage::Destroy: ReceiveDestroy(Ar); break;
    case ENetMessage::Call: ReceiveCall(Ar); break;
    default: return false;
    }
    // The handlers return nothing; they mark the archive as failed, and that mark is the result.
    return !Ar.HasFailed();
}

void FClientReplicator::FinishBatch()
{
    // The list is emptied before the first notify runs, so whatever a notify adds waits for the
    // next batch and cannot disturb this loop.
    for (const FPendingNotify& Pending : std::exchange(Notifies, {}))
        if (Pending.Actor)
            Pending.Notify();
    // The first batch brings the game state, which the rest of the level counts on.
    if (!NewActors.empty() && !World.HasBegunPlay())
        World.BeginPlay();
    for (AActor* Actor : std::exchange(NewActors, {}))
        if (Actor)
            Actor->DispatchBeginPlay();
}

void FClientReplicator::OnActorDestroyed(AActor& Actor)
{
    // The entry must go with the actor, since it holds a bare pointer. Properties or movement that
    // arrive later for this id find no copy and are skipped without failing.
    Copies.erase(Actor.NetId);
}

void FClientReplicator::SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments)
{
    if (Call.Target != ERemoteTarget::Server)
        return;
    std::vector<uint8> Message;
    WriteCall(Message, Call, *this, WriteArguments);
    const bool bReliable = Call.Reliability == ENetReliability::Reliable;
    Server.Queue(bReliable ? EPacketChannel::Reliable : EPacketChannel::Sequenced, Message);
}

uint32 FClientReplicator::GetNetId(const AActor* Actor)
{
    return Actor->NetId;
}

AActor* FClientReplicator::FindActor(uint32 NetId)
{
    const FCopy* Copy = FindValue(Copies, NetId);
    return Copy ? Copy->Actor : nullptr;
}

void FClientReplicator::ReceiveSpawn(FNetArchive& Ar)
{
    uint32 NetId = 0, ClassId = 0;
    bool bOwned = false;
    FVector Location, Scale;
    FRotator Rotation;
    Ar(NetId, ClassId, bOwned, Location, Rotation, Scale);
    std::unique_ptr<AActor> NewActor = MakeReplicatedActor(ClassId);
    // Everything is checked before the world is touched, so a refused spawn leaves nothing behind.
    // A repeated id would overwrite the entry of an actor that still lives.
    if (Ar.HasFailed() || !NewActor || NetId == 0 || Copies.contains(NetId) || Copies.size() >= MaxCopies)
        return Ar.Fail();

    AActor* Actor = World.AddActor(std::move(NewActor), FTransform(Rotation, Location),
                                   {.bDeferConstruction = true, .bRemoteOwned = true});
    Actor->SetActorScale3D(Scale);
    Actor->NetId = NetId;
    FCopy& Copy = Copies[NetId];
    Copy.Actor = Actor;
    // Property messages name an entry by its position in this list, so both sides must declare in
    // the same order.
    Actor->DeclareReplication(Copy.Properties);
    NewActors.emplace_back(Actor);

    if (bOwned)
        OnOwnedActor(*Actor);
    Actor->FinishSpawning();
}

void FClientReplicator::ReceiveProperties(FNetArchive& Ar)
{
    uint32 NetId = 0;
    Ar(NetId);
    FCopy* Copy = FindValue(Copies, NetId);
    while (Copy && Ar.GetBytesLeft() > 0)
    {
        uint32 Index = 0;
        Ar(Index);
        // Without a valid entry there is no telling how long the value is, so the rest of the
        // message cannot be read.
        if (!IsValidIndex(Copy->Properties.Entries, Index))
        {
            Ar.Fail();
            break;
        }
        ReceiveProperty(Ar, *Copy->Actor, Copy->Properties.Entries[Index]);
    }
    // Also after a bad message: the world lives on until the connection has closed.
    if (Copy && HasOwnerLoop(*Copy->Actor))
    {
        // If A is owned by B and a message makes A the owner of B, clearing B's owner opens the
        // loop again.
        Copy->Actor->SetOwner(nullptr);
        Ar.Fail();
    }
}

// A notify runs when the value differs from the one here, which the client may have predicted.
void FClientReplicator::ReceiveProperty(FNetArchive& Ar, AActor& Actor, const FReplicatedProperty& Property)
{
    if (!Property.Notify)
        return Property.Serialize(Ar, Property.Value);

    // Comparing encoded bytes lets one test serve whatever type the property has. A property
    // without a notify skips this cost.
    const std::vector<uint8> Before = Encode(Property);
    Property.Serialize(Ar, Property.Value);
    if (Encode(Property) != Before)
        Notifies.push_back({&Actor, Property.Notify});
}

void FClientReplicator::ReceiveMovement(FNetArchive& Ar)
{
    int64 ServerTimeMs = 0;
    Ar(ServerTimeMs);
    for (uint32 NetId = 0; Ar.GetBytesLeft() > 0;)
    {
        uint32 Rise = 0;
        Ar(Rise);
        // Ids come as the rise from the one before: rises of 5, 2 and 1 mean actors 5, 7 and 8.
        NetId += Rise;
        // The block is taken whole before the copy is looked up, so a state that is skipped still
        // leaves the archive at the next rise.
        FNetArchive State = FNetArchive::Reader(ReadBlock(Ar), this);

        // States come over both channels, so an old one can arrive after a newer.
        FCopy* Copy = FindValue(Copies, NetId);
        if (!Copy || Ar.HasFailed() || ServerTimeMs < Copy->MovementTimeMs)
            continue;
        Copy->MovementTimeMs = ServerTimeMs;
        Copy->Actor->SerializeMovement(State);
        // The state has an archive of its own, so its failure must be carried over by hand.
        if (State.HasFailed())
            Ar.Fail();
    }
}

void FClientReplicator::ReceiveDestroy(FNetArchive& Ar)
{
    // The actor may have been spawned in this very batch; it then begins play before it is
    // destroyed.
    FinishBatch();
    AActor* Actor = nullptr;
    Ar(Actor);
    if (Actor)
        Actor->Destroy();
}

void FClientReplicator::ReceiveCall(FNetArchive& Ar)
{
    FinishBatch();
    FRemoteCall* Call = ReadCall(Ar);
    if (Call && Call->Target == ERemoteTarget::Server)
        Ar.Fail();
    else if (Call)
        Call->Receive(Ar);
}

std::vector<uint8> FClientReplicator::Encode(const FReplicatedProperty& Property)
{
    std::vector<uint8> Bytes;
    FNetArchive Ar = FNetArchive::Writer(Bytes, this);
    // The same Serialize reads in ReceiveProperty and writes here; the archive decides which.
    Property.Serialize(Ar, Property.Value);
    return Bytes;
}
