#include "Engine/Net/Transport/Transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace
{
constexpr size_t ChannelCount = 2;
constexpr size_t ServerSlots = 320;
// Room for a full server of players behind one router, and for those of them who are joining.
constexpr size_t MaxSlotsPerAddress = 80;
constexpr size_t MaxUndeliveredBytesPerPeer = 1024 * 1024;
constexpr int SocketBufferBytes = 2 * 1024 * 1024;

// A handshake that is never finished would hold its slot for half a minute.
constexpr size_t MaxUnfinishedHandshakes = 72;
constexpr size_t MaxUnfinishedHandshakesPerAddress = 8;
constexpr double HandshakeTimeoutSeconds = 5;
// What a disconnection says when it ends a handshake; the others say 0.
constexpr enet_uint32 HandshakeIsOver = 1;

// A flood must not keep the frame from ending. One pass reads up to 256 datagrams.
constexpr int32 MaxPassesPerPoll = 2048;
constexpr uint32 MaxDatagramsPerPoll = 4096;

// The driver notices a silent peer sooner; this only frees the slots of peers that it has let go.
constexpr uint32 SlotTimeoutMs = 40000;
constexpr double FarewellSeconds = 0.25;

class FUdpTransport final : public INetTransport
{
public:
    ~FUdpTransport() override
    {
        if (!Host)
            return;
        SayFarewell();
        Host->peerCount = Slots.size();
        enet_host_destroy(Host);
    }

    bool Listen(int32 Port, std::string& OutError) override
    {
        const ENetAddress Address{ENET_HOST_ANY, static_cast<uint16>(Port)};
        if (CreateHost(&Address, ServerSlots))
        {
            Host->intercept = OfferEverySlot;
            ShowOnlyLiveSlots();
            return true;
        }
        OutError = "Cannot listen on UDP port " + std::to_string(Port) + ": " + std::strerror(errno);
        return false;
    }

    bool Connect(const std::string& HostName, int32 Port, std::string& OutError) override
    {
        ENetAddress Address{0, static_cast<uint16>(Port)};
        if (enet_address_set_host(&Address, HostName.c_str()) != 0)
            OutError = "Unknown server address " + HostName;
        else if (!CreateHost(nullptr, 1) || !enet_host_connect(Host, &Address, ChannelCount, 0))
            OutError = std::string("Cannot open a UDP socket: ") + std::strerror(errno);
        else
            return true;
        return false;
    }

    void Poll(std::vector<FTransportEvent>& OutEvents) override
    {
        const uint32 ReceivedAtStart = Host->totalReceivedPackets;
        for (int32 Pass = 0; Pass < MaxPassesPerPoll; ++Pass)
        {
            const uint32 ReceivedBefore = Host->totalReceivedPackets;
            ENetEvent Event;
            // One oversized datagram gives -1; the socket is fine.
            const int Result = enet_host_service(Host, &Event, 0);
            for (int More = Result; More > 0; More = enet_host_check_events(Host, &Event))
                Translate(Event, OutEvents);

            const bool bDrained = Result == 0 && Host->totalReceivedPackets == ReceivedBefore;
            if (bDrained || Host->totalReceivedPackets - ReceivedAtStart >= MaxDatagramsPerPoll)
                break;
        }
        DropAbandonedHandshakes();
        if (Host->intercept)
            ShowOnlyLiveSlots();
    }

    void Send(FPeerId Id, EPacketChannel Channel, std::span<const uint8> Data) override
    {
        const auto Found = Peers.find(Id);
        if (Found == Peers.end())
            return;

        const bool bReliable = Channel == EPacketChannel::Reliable;
        ENetPacket* Packet = enet_packet_create(
            Data.data(), Data.size(), bReliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
        if (bReliable)
            CountAsBacklog(*Packet, *Found->second);
        if (enet_peer_send(Found->second, static_cast<uint8>(Channel), Packet) != 0)
            enet_packet_destroy(Packet);
    }

    void Flush() override { enet_host_flush(Host); }

    void Disconnect(FPeerId Id) override
    {
        const auto Found = Peers.find(Id);
        if (Found == Peers.end())
            return;
        ENetPeer& Peer = *Found->second;
        Forget(Peer);
        enet_peer_disconnect_later(&Peer, 0);
    }

    int32 GetLocalPort() const override { return Host->address.port; }

    std::string GetPeerAddress(FPeerId Id) const override
    {
        const auto Found = Peers.find(Id);
        char Text[64] = "";
        if (Found == Peers.end() || enet_address_get_host_ip(&Found->second->address, Text, sizeof Text) != 0)
            return {};
        return Text + (":" + std::to_string(Found->second->address.port));
    }

    size_t GetBacklogBytes(FPeerId Id) const override
    {
        const auto Found = Peers.find(Id);
        return Found == Peers.end() ? 0 : Slots[Found->second->incomingPeerID].BacklogBytes;
    }

    double GetSeconds() const override
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

private:
    // What we keep beside each of ENet's peers.
    struct FSlot
    {
        FPeerId Id = 0;
        size_t BacklogBytes = 0;
        uint32 HandshakeId = 0;
        double HandshakeStart = 0;
    };

    bool CreateHost(const ENetAddress* Address, size_t SlotCount)
    {
        [[maybe_unused]] static const int Initialized = enet_initialize();
        Host = enet_host_create(Address, SlotCount, ChannelCount, 0, 0);
        if (!Host)
            return false;

        Slots.resize(SlotCount);
        Host->checksum = enet_crc32;
        Host->duplicatePeers = MaxSlotsPerAddress;
        Host->maximumPacketSize = MaxPacketBytes;
        Host->maximumWaitingData = MaxUndeliveredBytesPerPeer;
        enet_socket_set_option(Host->socket, ENET_SOCKOPT_RCVBUF, SocketBufferBytes);
        return true;
    }

    void Translate(const ENetEvent& Event, std::vector<FTransportEvent>& OutEvents)
    {
        using enum FTransportEvent::EType;
        const FPeerId Id = Slots[Event.peer->incomingPeerID].Id;
        if (Event.type == ENET_EVENT_TYPE_CONNECT)
        {
            OutEvents.push_back({Connected, Adopt(*Event.peer)});
        }
        else if (Event.type == ENET_EVENT_TYPE_RECEIVE)
        {
            const std::span Data(Event.packet->data, Event.packet->dataLength);
            if (Id)
                OutEvents.push_back({Received, Id, EPacketChannel(Event.channelID), {Data.begin(), Data.end()}});
            enet_packet_destroy(Event.packet);
        }
        else if (Id)
        {
            Forget(*Event.peer);
            OutEvents.push_back({Disconnected, Id});
        }
        else if (Event.data == HandshakeIsOver)
        {
            // The server answered and let go before this side could tell that it was in: it was, and is gone.
            OutEvents.push_back({Connected, ++LastId});
            OutEvents.push_back({Disconnected, LastId});
        }
    }

    FPeerId Adopt(ENetPeer& Peer)
    {
        // Without deceleration the throttle never drops a sequenced packet on its own.
        enet_peer_throttle_configure(&Peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        enet_peer_timeout(&Peer, 0, SlotTimeoutMs, SlotTimeoutMs);
        Peers[++LastId] = &Peer;
        return Slots[Peer.incomingPeerID].Id = LastId;
    }

    void Forget(const ENetPeer& Peer) { Peers.erase(std::exchange(Slots[Peer.incomingPeerID].Id, 0)); }

    // ENet frees a reliable packet when it is acknowledged or its peer is reset.
    void CountAsBacklog(ENetPacket& Packet, const ENetPeer& Peer)
    {
        FSlot& Slot = Slots[Peer.incomingPeerID];
        Slot.BacklogBytes += Packet.dataLength;
        Packet.userData = &Slot;
        Packet.freeCallback = [](ENetPacket* Freed) {
            static_cast<FSlot*>(Freed->userData)->BacklogBytes -= Freed->dataLength;
        };
    }

    // ENet walks every slot up to its peer count on each service and flush, which on a listening host would read all
    // of them from memory every frame. Between datagrams the count covers only the slots in use; a datagram that
    // arrives offers every slot again before ENet reads it, so that a new peer finds the same free slot as ever.
    static int OfferEverySlot(ENetHost* Listener, ENetEvent*)
    {
        Listener->peerCount = ServerSlots;
        return 0;
    }

    void ShowOnlyLiveSlots()
    {
        size_t InUse = Host->peerCount;
        while (InUse > 0 && Host->peers[InUse - 1].state == ENET_PEER_STATE_DISCONNECTED)
            --InUse;
        Host->peerCount = InUse;
    }

    void DropAbandonedHandshakes()
    {
        const double Now = GetSeconds();
        std::vector<std::pair<double, ENetPeer*>> Unfinished;
        for (ENetPeer& Peer : std::span(Host->peers, Host->peerCount))
        {
            if (Peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT)
                continue;
            FSlot& Slot = Slots[Peer.incomingPeerID];
            if (std::exchange(Slot.HandshakeId, Peer.connectID) != Peer.connectID)
                Slot.HandshakeStart = Now;
            Unfinished.emplace_back(Now - Slot.HandshakeStart, &Peer);
        }

        // The youngest are kept, so that the one who tries now gets in. Of those first seen in the same frame, the
        // later arrivals were given the higher slots.
        std::ranges::sort(Unfinished, [](const auto& A, const auto& B) {
            return A.first != B.first ? A.first < B.first : A.second > B.second;
        });
        std::unordered_map<enet_uint32, size_t> OfHost;
        std::vector<ENetPeer*> TurnedAway;
        for (size_t Index = 0; Index < Unfinished.size(); ++Index)
        {
            const auto [Age, Peer] = Unfinished[Index];
            const size_t FromSameHost = ++OfHost[Peer->address.host];
            if (Index < MaxUnfinishedHandshakes && FromSameHost <= MaxUnfinishedHandshakesPerAddress &&
                Age < HandshakeTimeoutSeconds)
                continue;
            Slots[Peer->incomingPeerID].HandshakeId = 0;
            TellHandshakeIsOver(*Peer);
            TurnedAway.push_back(Peer);
        }
        if (TurnedAway.empty())
            return;
        enet_host_flush(Host);
        for (ENetPeer* Peer : TurnedAway)
            enet_peer_reset(Peer);
    }

    // The other side may have had the answer to its first datagram already and think itself connected: without a
    // word it would wait for a server that has forgotten it.
    static void TellHandshakeIsOver(ENetPeer& Peer)
    {
        enet_peer_reset_queues(&Peer);
        ENetProtocol Command{};
        Command.header.command =
            uint8(ENET_PROTOCOL_COMMAND_DISCONNECT) | uint8(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED);
        Command.header.channelID = 0xFF;
        Command.disconnect.data = ENET_HOST_TO_NET_32(HandshakeIsOver);
        enet_peer_queue_outgoing_command(&Peer, &Command, nullptr, 0, 0);
    }

    // Waits briefly, so that the last packets (a kick's text) and the disconnection itself get through.
    void SayFarewell()
    {
        while (!Peers.empty())
            Disconnect(Peers.begin()->first);

        const auto IsLeaving = [](const ENetPeer& Peer) {
            return Peer.state == ENET_PEER_STATE_DISCONNECT_LATER || Peer.state == ENET_PEER_STATE_DISCONNECTING;
        };
        const double Deadline = GetSeconds() + FarewellSeconds;
        while (std::any_of(Host->peers, Host->peers + Host->peerCount, IsLeaving) && GetSeconds() < Deadline)
        {
            ENetEvent Event;
            if (enet_host_service(Host, &Event, 5) > 0 && Event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(Event.packet);
        }
    }

    ENetHost* Host = nullptr;
    std::vector<FSlot> Slots;
    std::unordered_map<FPeerId, ENetPeer*> Peers;
    FPeerId LastId = 0;
};
} // namespace

std::unique_ptr<INetTransport> MakeUdpTransport()
{
    return std::make_unique<FUdpTransport>();
}
