#pragma once

#include "Engine/Net/Transport/Transport.h"
#include "Engine/World/Replication.h"

#include <optional>

// A server's record of one replicated actor: what its clients have last been told.
class FReplica : FNonCopyable
{
public:
    FReplica(AActor& InActor, uint32 InNetId);

    // Encodes the properties and notes which differ from the last capture. Returns whether any does.
    bool CaptureProperties(INetActorMap& Actors);
    // The same for the movement state.
    bool CaptureMovement(INetActorMap& Actors);

    void WriteSpawn(std::vector<uint8>& Output, bool bForOwner) const;
    // These write nothing when no property is meant for the receiver.
    void WriteAllProperties(std::vector<uint8>& Output, bool bForOwner) const;
    void WriteChangedProperties(std::vector<uint8>& Output, bool bForOwner) const;
    // One entry of a Movement message. Entries go by rising net id.
    void WriteMovement(FNetArchive& Ar, uint32 PreviousNetId) const;

    bool IsRelevantTo(FPeerId Peer) const;
    bool IsMovementFor(FPeerId Peer) const;

    AActor& Actor;
    const uint32 NetId;
    bool bAnnounced = false;
    bool bNamedByHeldCall = false;
    // 0 when no client owns it.
    FPeerId Owner = 0;
    // Set while the last movement state has gone out only unreliably.
    std::optional<double> LastMoveTime;

private:
    std::span<const uint8> GetValue(size_t Index) const;
    void WriteProperties(std::vector<uint8>& Output, bool bForOwner, bool bOnlyChanged) const;

    struct FValue
    {
        uint32 End = 0;
        bool bChanged = false;
    };

    FReplicationList Properties;
    std::vector<FValue> Values;
    std::vector<uint8> ValueBytes, MovementBytes, Scratch;
};
