#pragma once

#include "Engine/Net/NetFailure.h"
#include "Engine/Net/Transport/Transport.h"
#include "Engine/World/Object.h"

#include <optional>

class AActor;
class FNetArchive;

// This program's side of its link with one other. What is queued during a frame leaves together at its end.
class FNetConnection : FNonCopyable
{
public:
    // An old peer's transport is older than the challenge, and so is its game.
    FNetConnection(INetTransport& InTransport, FPeerId InPeer, bool bInOldPeer = false);

    FPeerId GetPeer() const { return Peer; }
    bool IsOldPeer() const { return bOldPeer; }
    // "host:port"
    const std::string& GetAddress() const { return Address; }
    // The mean round trip.
    double GetPingSeconds() const { return PingSeconds; }
    double GetSecondsSinceLastPacket() const { return Transport.GetSeconds() - LastReceiveTime; }
    // A running count of the sequenced packets that did not arrive here.
    int32 GetLostPackets() const { return LostPackets; }

    // Takes effect at the end of the frame. What was queued still leaves; nothing more is sent or heard.
    void Close(FNetFailure Why);
    // The same, and a client learns the type and the text.
    void CloseAndExplain(FNetFailure Why);
    const std::optional<FNetFailure>& GetCloseReason() const { return CloseReason; }

    // Takes whole messages.
    void Queue(EPacketChannel Channel, std::span<const uint8> Messages);

    // The player's controller, while there is one.
    TWeakObjectPtr<AActor> OwningActor;

private:
    friend class FNetDriver;

    // These two return the bytes on the wire, with what the transport and UDP add.
    size_t Flush();
    size_t ReceivePacket(const FTransportEvent& Packet,
                         const std::function<bool(uint8 Type, std::span<const uint8> Fields)>& Receive);
    void CountLostPackets(FNetArchive& Ar);
    bool ReceivePing(std::span<const uint8> Fields);
    bool ReceivePong(std::span<const uint8> Fields);
    void QueuePings();
    uint32 GetMilliseconds() const;

    INetTransport& Transport;
    const FPeerId Peer;
    const bool bOldPeer;
    const std::string Address;
    const double OpenTime;
    std::optional<FNetFailure> CloseReason;

    std::vector<std::vector<uint8>> ReliablePackets, SequencedPackets;
    uint16 NextPacketOut = 0;
    uint16 NextPacketIn = 0;
    int32 LostPackets = 0;

    double LastReceiveTime;
    double NextPingTime = 0;
    double PingSeconds = 0;
    std::optional<uint32> PingToAnswer;
};
