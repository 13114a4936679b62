/*
 * Keeps the encoded bytes of one actor's properties and movement and builds messages from them. A
 * capture encodes the live actor and compares the result with the bytes of the capture before. The
 * property and movement writers then copy stored bytes, so they send what was last captured, not
 * what the actor holds now; WriteSpawn reads the actor directly. Relevance rests on bAnnounced and
 * Owner, which the replicator sets.
 */
#include "Engine/Net/Replica.h"

#include "Engine/Net/Protocol.h"
#include "Engine/World/Actor.h"

FReplica::FReplica(AActor& InActor, uint32 InNetId) : Actor(InActor), NetId(InNetId)
{
    Actor.DeclareReplication(Properties);
    Values.resize(Properties.Entries.size());
}

bool FReplica::CaptureProperties(INetActorMap& Actors)
{
    Scratch.clear();
    FNetArchive Ar = FNetArchive::Writer(Scratch, &Actors);
    bool bAnyChanged = false;
    uint32 OldStart = 0;
    for (size_t Index = 0; Index < Values.size(); ++Index)
    {
        const FReplicatedProperty& Property = Properties.Entries[Index];
        FValue& Value = Values[Index];
        const size_t Start = Scratch.size();
        Property.Serialize(Ar, Property.Value);

        // Value.End still holds the old end here, and OldStart the old end of the value before it,
        // so lengths may change between captures. With old ends 4 and 6 and a first value that now
        // takes 5 bytes, [0, 5) is compared with the old [0, 4), and the second value with the old
        // [4, 6).
        Value.bChanged = !std::equal(Scratch.begin() + Start, Scratch.end(), ValueBytes.begin() + OldStart,
                                     ValueBytes.begin() + Value.End);
        bAnyChanged |= Value.bChanged;
        OldStart = Value.End;
        Value.End = static_cast<uint32>(Scratch.size());
    }
    ValueBytes.swap(Scratch);
    return bAnyChanged;
}

bool FReplica::CaptureMovement(INetActorMap& Actors)
{
    Scratch.clear();
    FNetArchive Ar = FNetArchive::Writer(Scratch, &Actors);
    Actor.SerializeMovement(Ar);
    MovementBytes.swap(Scratch);
    // After the swap, Scratch holds the previous state.
    return MovementBytes != Scratch;
}

void FReplica::WriteSpawn(std::vector<uint8>& Output, bool bForOwner) const
{
    const std::vector<uint8> Message =
        MakeMessage(ENetMessage::Spawn, NetId, ObjectClasses::GetId(Actor), bForOwner, Actor.GetActorLocation(),
                    Actor.GetActorRotation(), Actor.GetActorTransform().Scale);
    Output.insert(Output.end(), Message.begin(), Message.end());
}

void FReplica::WriteAllProperties(std::vector<uint8>& Output, bool bForOwner) const
{
    WriteProperties(Output, bForOwner, false);
}

void FReplica::WriteChangedProperties(std::vector<uint8>& Output, bool bForOwner) const
{
    WriteProperties(Output, bForOwner, true);
}

void FReplica::WriteMovement(FNetArchive& Ar, uint32 PreviousNetId) const
{
    // Net ids must rise from entry to entry, or this unsigned difference wraps. Ids 4, 9 and 10
    // give 4, 5 and 1.
    uint32 Rise = NetId - PreviousNetId;
    size_t Length = MovementBytes.size();
    Ar(Rise, Length);
    Ar.WriteBytes(MovementBytes);
}

bool FReplica::IsRelevantTo(FPeerId Peer) const
{
    return bAnnounced && (!Actor.bOnlyRelevantToOwner || Peer == Owner);
}

bool FReplica::IsMovementFor(FPeerId Peer) const
{
    return Actor.bReplicateMovement && IsRelevantTo(Peer) && !(Actor.bOwnerPredictsMovement && Peer == Owner);
}

std::span<const uint8> FReplica::GetValue(size_t Index) const
{
    return {ValueBytes.begin() + (Index > 0 ? Values[Index - 1].End : 0), ValueBytes.begin() + Values[Index].End};
}

void FReplica::WriteProperties(std::vector<uint8>& Output, bool bForOwner, bool bOnlyChanged) const
{
    const ENetCondition Excluded = bForOwner ? ENetCondition::SkipOwner : ENetCondition::OwnerOnly;
    const size_t Start = Output.size();
    bool bAny = false;
    WriteMessage(Output, ENetMessage::Properties, nullptr, [&](FNetArchive& Ar) {
        uint32 Id = NetId;
        Ar(Id);
        for (uint32 Index = 0; Index < Values.size(); ++Index)
        {
            if (Properties.Entries[Index].Condition == Excluded || (bOnlyChanged && !Values[Index].bChanged))
                continue;
            Ar(Index);
            Ar.WriteBytes(GetValue(Index));
            bAny = true;
        }
    });
    // Takes back the type, length and net id already written.
    if (!bAny)
        Output.resize(Start);
}
