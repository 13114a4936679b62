/*
 * Packs outgoing messages into packets, unpacks incoming ones, and measures round trip and loss.
 * Queue appends to a list of packets for each channel; Flush adds a ping when one is due and hands
 * the lists to the transport. ReceivePacket handles pings and pongs itself and passes other types
 * to its callback. Once CloseReason is set, Queue takes nothing more and reading stops, but
 * packets already queued still leave.
 */
#include "Engine/Net/NetConnection.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Protocol.h"

namespace
{
// Fits one datagram on any path.
constexpr size_t MaxSequencedPacketBytes = 1150;
// IP, UDP and the transport's own header.
constexpr size_t PacketOverheadBytes = 44;

// Pings also keep a quiet connection from looking stalled.
constexpr double PingIntervalSeconds = 0.1;
// The share by which a sample moves the mean: from 0.1 s, a sample of 0.2 s gives 0.115 s.
constexpr double PingSmoothing = 0.15;
constexpr uint32 MaxPingMs = 10000;
} // namespace

FNetConnection::FNetConnection(INetTransport& InTransport, FPeerId InPeer, bool bInOldPeer)
    : Transport(InTransport), Peer(InPeer), bOldPeer(bInOldPeer), Address(Transport.GetPeerAddress(Peer)),
      OpenTime(Transport.GetSeconds()), LastReceiveTime(OpenTime)
{
}

void FNetConnection::Close(FNetFailure Why)
{
    // The first reason stands; a later one is ignored.
    if (!CloseReason)
        CloseReason = std::move(Why);
}

void FNetConnection::CloseAndExplain(FNetFailure Why)
{
    // The message must be queued first, because Queue drops everything once there is a close
    // reason.
    Queue(EPacketChannel::Reliable, MakeMessage(ENetMessage::Failure, Why.Type, Why.Text));
    Close(std::move(Why));
}

void FNetConnection::Queue(EPacketChannel Channel, std::span<const uint8> Messages)
{
    if (CloseReason || Messages.empty())
        return;
    if (Messages.size() + sizeof(NextPacketOut) > MaxPacketBytes)
        return Log::Error("[net] a message of %d bytes is too large to send", Messages.size());

    const bool bSequenced = Channel == EPacketChannel::Sequenced;
    auto& Packets = bSequenced ? SequencedPackets : ReliablePackets;
    // What is passed in one call stays in one packet. With 1100 bytes in the last sequenced
    // packet, 50 more fit and 51 open a new one.
    if (Packets.empty() ||
        Packets.back().size() + Messages.size() > (bSequenced ? MaxSequencedPacketBytes : MaxPacketBytes))
    {
        Packets.emplace_back().reserve(MaxSequencedPacketBytes);
        if (bSequenced)
        {
            FNetArchive::Writer(Packets.back()).SerializeRaw(&NextPacketOut, sizeof(NextPacketOut));
            ++NextPacketOut;
        }
    }
    Packets.back().insert(Packets.back().end(), Messages.begin(), Messages.end());
}

size_t FNetConnection::Flush()
{
    QueuePings();

    size_t Bytes = 0;
    const auto Send = [&](EPacketChannel Channel, std::vector<std::vector<uint8>>& Packets) {
        for (const std::vector<uint8>& Packet : Packets)
        {
            Transport.Send(Peer, Channel, Packet);
            Bytes += Packet.size() + PacketOverheadBytes;
        }
        Packets.clear();
    };
    // In this order an actor's last unreliable call precedes its destruction, and a move the shot fired after it.
    Send(EPacketChannel::Sequenced, SequencedPackets);
    Send(EPacketChannel::Reliable, ReliablePackets);
    return Bytes;
}

size_t FNetConnection::ReceivePacket(const FTransportEvent& Packet,
                                     const std::function<bool(uint8, std::span<const uint8>)>& Receive)
{
    LastReceiveTime = Transport.GetSeconds();
    FNetArchive Ar = FNetArchive::Reader(Packet.Data);
    // The packet's number must be taken off first, or the loop below would read it as a message.
    if (Packet.Channel == EPacketChannel::Sequenced)
        CountLostPackets(Ar);

    // A message may close the connection; those behind it in the packet are then ignored.
    while (Ar.GetBytesLeft() > 0 && !CloseReason)
    {
        ENetMessage Type{};
        Ar(Type);
        const std::span<const uint8> Fields = ReadBlock(Ar);
        const bool bSound = !Ar.HasFailed() && (Type == ENetMessage::Ping   ? ReceivePing(Fields)
                                                : Type == ENetMessage::Pong ? ReceivePong(Fields)
                                                                            : Receive(uint8(Type), Fields));
        if (!bSound)
            Close({ENetworkFailure::ProtocolViolation, Printf("Bad message of type %d", Type)});
    }
    return Packet.Data.size() + PacketOverheadBytes;
}

void FNetConnection::CountLostPackets(FNetArchive& Ar)
{
    uint16 Number = 0;
    Ar.SerializeRaw(&Number, sizeof(Number));
    // Sixteen-bit arithmetic survives the wrap: if 65535 is expected and 1 arrives, the gap is 2.
    // Numbers must arrive in rising order, as a late one would look like a gap of nearly 65536.
    const uint16 Gap = Number - NextPacketIn;
    LostPackets = static_cast<int32>(std::min<int64>(int64(LostPackets) + Gap, INT32_MAX));
    NextPacketIn = Number + 1;
}

bool FNetConnection::ReceivePing(std::span<const uint8> Fields)
{
    FNetArchive Ar = FNetArchive::Reader(Fields);
    // A newer ping replaces one not yet answered, so at most one pong is sent per flush.
    Ar(PingToAnswer.emplace());
    return !Ar.HasFailed();
}

bool FNetConnection::ReceivePong(std::span<const uint8> Fields)
{
    FNetArchive Ar = FNetArchive::Reader(Fields);
    uint32 SentAt = 0;
    Ar(SentAt);
    // The unsigned difference is right even after the clock has wrapped. A number ahead of the
    // clock gives a huge difference, which the cap cuts to ten seconds.
    const double Sample = std::min(GetMilliseconds() - SentAt, MaxPingMs) / 1000.0;
    // One answer held up by a loading level must not spoil the mean for seconds.
    const double Limit = 2 * PingSeconds + PingIntervalSeconds;
    // Zero means that there is no sample yet, so the first is taken whole. Later, with a mean of
    // 0.05 s, a sample of 5 s counts as 0.2 s and moves the mean to 0.0725 s.
    PingSeconds = PingSeconds == 0 ? Sample : FMath::Lerp(PingSeconds, std::min(Sample, Limit), PingSmoothing);
    return !Ar.HasFailed();
}

void FNetConnection::QueuePings()
{
    if (PingToAnswer)
        Queue(EPacketChannel::Sequenced, MakeMessage(ENetMessage::Pong, *PingToAnswer));
    PingToAnswer.reset();

    // A ping that is due waits a while for a packet to ride in.
    const double Now = Transport.GetSeconds();
    // With no sequenced packet open, the ping goes out by itself once it is 0.05 s overdue.
    if (Now < NextPingTime + (SequencedPackets.empty() ? PingIntervalSeconds / 2 : 0))
        return;
    NextPingTime = Now + PingIntervalSeconds;
    Queue(EPacketChannel::Sequenced, MakeMessage(ENetMessage::Ping, GetMilliseconds()));
}

// Wraps round.
uint32 FNetConnection::GetMilliseconds() const
{
    // The step through int64 is needed: converting a double beyond the range of uint32 directly is
    // undefined. The wrap comes after about 49.7 days.
    return static_cast<uint32>(static_cast<int64>((Transport.GetSeconds() - OpenTime) * 1000));
}
