#include "Engine/Net/Transport/ChallengeBudget.h"
#include "Engine/Net/Transport/DatagramBatch.h"
#include "Engine/Net/Transport/Handshake.h"
#include "Engine/Net/Transport/JoiningQueue.h"
#include "Engine/Net/Transport/RoomAllowance.h"
#include "Engine/Net/Transport/Transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <optional>
#include <ranges>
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

// A handshake that is never finished would hold its slot for half a minute. Only an address that receives the
// challenge can start one, but such an address may then abandon many: a network block (an IPv4 /24) gets two
// addresses' worth, so that handshakes from nine other blocks still leave room for one from a tenth.
constexpr size_t MaxUnfinishedHandshakes = 72;
constexpr size_t MaxUnfinishedHandshakesPerAddress = 8;
constexpr size_t MaxUnfinishedHandshakesPerBlock = 16;
constexpr double HandshakeTimeoutSeconds = 5;
// Those of an address or network beyond their share are dropped only once they have had time for a slow round trip:
// players behind one router who come at once begin theirs in the same frame, and answer them in the next.
constexpr double SecondsForASlowRoundTrip = 1;
// A flood of handshakes that are never finished could take every free slot within one poll, before they are seen and
// trimmed; so a request beyond the total goes unanswered, as a lost datagram, and its client asks again. Yet while the
// flood keeps the total full, a network that began no more handshakes lately than a client does, with its repeats,
// still begins one, up to as many again in a poll: the trim then lets go those of the networks that began the most,
// and keeps his.
constexpr double QuietHandshakes = 4;

// Clients from before the challenge come in only to hear that their version is too old.
constexpr size_t MaxOldClients = 4;
constexpr size_t MaxOldClientsPerBlock = 1;
// A connection that has been joining this long has had far longer than a client needs to load a map: it may give its
// slot to a newcomer from a network that holds no more joining connections than its own. Younger, it gives way only to
// one from a quieter network, and then hears that the server is busy, which is what it was: to one whose network holds
// two fewer at once, to one whose network holds none after a while. So while more networks than there are slots hold
// one each, a newcomer still finds one that may give way, and keeps his slot for a while himself.
constexpr double SecondsBeforeGivingWay = 10;
constexpr double SecondsBeforeGivingWayToAnEmptyNetwork = 2;
// A client asks a full server for room once, and again when no answer comes, half a second later and then after
// waiting twice as long each time. A network gets one ask every seven seconds, its turn coming at a moment of its own,
// in time for the repeat that a client sends seven and a half seconds after its first. Networks that ask more often
// than that go unanswered. A thousand of them, asking each in its turn, let 143 connections go a second, evenly: in
// any two seconds about 286 of the 320 slots change hands, and the 34 or so others are old enough to give way to a
// newcomer. Were their turns to come at once, each wave would leave every slot younger than two seconds.
constexpr double RoomAskSeconds = 7;
// Yet a client retries after fixed times, so those let go together still come back close together, and a crowd of
// them can take every slot within two seconds. A network that was let go in the last minute may make room only while
// fewer than 280 connections came in the last two seconds, which keeps some 40 old enough to give way to a newcomer
// from a network that was not.
constexpr double SecondsRememberedAsLetGo = 60;
constexpr size_t MaxRecentArrivalsForTheLetGo = ServerSlots * 7 / 8;
constexpr size_t MaxBlocksAsking = 16384;
// A client answers this many challenges; a server that asks again does not take its answer.
constexpr int32 MaxChallenges = 3;
// A server in a flood answers only some of the first requests that reach it, so a client whose request went unanswered
// sends a fresh one every half second for as long as the driver waits for the server, rather than the transport's own
// repeats, which wait twice as long each time. The answer to any of the last few is taken; an older one's slot has
// gone to a newer request, and what the server says to it is dropped.
constexpr double AskAgainSeconds = 0.5;
constexpr size_t MaxOpenAsks = 4;
constexpr enet_uint32 AskRoundTripMs = enet_uint32(ConnectTimeoutSeconds * 1000);

// A flood must not keep the frame from ending. One pass reads up to 256 datagrams.
constexpr int32 MaxPassesPerPoll = 2048;
constexpr uint32 MaxDatagramsPerPoll = 4096;

// The driver notices a silent peer sooner; this only frees the slots of peers that it has let go.
constexpr uint32 SlotTimeoutMs = 40000;
constexpr double FarewellSeconds = 0.25;

// An IPv4 address in network order, without its last byte.
uint32 GetBlock(enet_uint32 Host)
{
    return ENET_NET_TO_HOST_32(Host) >> 8;
}

bool IsTaken(const ENetPeer& Peer)
{
    return Peer.state != ENET_PEER_STATE_DISCONNECTED && Peer.state != ENET_PEER_STATE_ZOMBIE;
}

// What a client hears when the server lets it go on its own.
EFarewell ReadFarewell(enet_uint32 Data)
{
    using enum Handshake::EFarewell;
    switch (static_cast<Handshake::EFarewell>(Data))
    {
    case HandshakeIsOver:
    case Busy: return EFarewell::Busy;
    case MadeRoom: return EFarewell::MadeRoom;
    default: return EFarewell::None;
    }
}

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
            Host->intercept = ReadDatagram;
            Key = Handshake::MakeRandomKey();
            if (FDatagramBatch::IsInEffect())
                Batch = std::make_unique<FDatagramBatch>();
            ShowOnlyLiveSlots();
            return true;
        }
        OutError = "Cannot listen on UDP port " + std::to_string(Port) + ": " + std::strerror(errno);
        return false;
    }

    bool Connect(const std::string& HostName, int32 Port, std::string& OutError) override
    {
        ServerAddress = {0, static_cast<uint16>(Port)};
        FirstAskSeconds = GetSeconds();
        if (enet_address_set_host(&ServerAddress, HostName.c_str()) != 0)
            OutError = "Unknown server address " + HostName;
        else if (!CreateHost(nullptr, MaxOpenAsks) || !AskForChallenge())
            OutError = std::string("Cannot open a UDP socket: ") + std::strerror(errno);
        else
            return true;
        return false;
    }

    void Poll(std::vector<FTransportEvent>& OutEvents) override
    {
        const uint32 ReceivedAtStart = Host->totalReceivedPackets;
        Budget.BeginPoll();
        PollSeconds = GetSeconds();
        Servicing = this;
        const std::optional<FDatagramBatch::FServing> Batched = Serve(true);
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
        Servicing = nullptr;
        for (const FPeerId Id : LetGo)
            OutEvents.push_back({FTransportEvent::EType::Disconnected, Id, {}, {}, EFarewell::MadeRoom});
        LetGo.clear();
        DropAbandonedHandshakes();
        if (Host->intercept)
        {
            SeeSlots();
            ShowOnlyLiveSlots();
        }
        else
        {
            AskAgainWhileUnanswered();
        }
        CountTraffic();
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

    void Flush() override
    {
        enet_host_flush(Host);
        CountTraffic();
    }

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

    void MarkJoined(FPeerId Id) override
    {
        if (const auto Found = Peers.find(Id); Found != Peers.end())
        {
            Slots[Found->second->incomingPeerID].bJoined = true;
            Joining.Remove(Found->second->incomingPeerID);
        }
    }

    FTransportCounters GetCounters() const override { return Counters; }

private:
    // What we keep beside each of ENet's peers.
    struct FSlot
    {
        FPeerId Id = 0;
        size_t BacklogBytes = 0;
        // The connection that holds the slot, and since when.
        uint32 HandshakeId = 0;
        double HandshakeStart = 0;
        // Its player has joined: a newcomer may not take the slot.
        bool bJoined = false;
        // As the slot was when last seen.
        bool bTaken = false;
        uint32 QueuedHandshakeId = 0;
    };

    // A connection that ENet knows, by its address and the id of its request.
    static uint64 GetConnectionKey(enet_uint32 Address, uint32 ConnectId) { return uint64(Address) << 32 | ConnectId; }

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
            const bool bOldPeer = Host->intercept && Event.data == 0;
            StopAsking(Event.peer);
            OutEvents.push_back({Connected, Adopt(*Event.peer), {}, {}, EFarewell::None, bOldPeer});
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
            OutEvents.push_back(
                {Disconnected, Id, {}, {}, Host->intercept ? EFarewell::None : ReadFarewell(Event.data)});
        }
        else if (!Host->intercept)
        {
            HearRefusal(*Event.peer, Event.data, OutEvents);
        }
    }

    // Sends a fresh first request, in the slot of the oldest that is still open once all are.
    bool AskForChallenge()
    {
        if (Asks.size() == MaxOpenAsks)
        {
            enet_peer_reset(Asks.front());
            Asks.pop_front();
        }
        ENetPeer* Peer = enet_host_connect(Host, &ServerAddress, ChannelCount, Handshake::ChallengeMe);
        if (!Peer)
            return false;
        // The request is sent now and never again by ENet, which times its first repeat by the round trip as it was
        // when the request left.
        Peer->roundTripTime = AskRoundTripMs;
        enet_host_flush(Host);
        Peer->roundTripTime = ENET_PEER_DEFAULT_ROUND_TRIP_TIME;
        Asks.push_back(Peer);
        LastAskSeconds = GetSeconds();
        return true;
    }

    void AskAgainWhileUnanswered()
    {
        const double Now = GetSeconds();
        if (!Asks.empty() && Now - LastAskSeconds >= AskAgainSeconds && Now - FirstAskSeconds < ConnectTimeoutSeconds)
            AskForChallenge();
    }

    // The server answered one first request: the others are forgotten without a word, as a server that challenges keeps
    // nothing of them.
    void StopAsking(const ENetPeer* Answered)
    {
        for (ENetPeer* Peer : Asks)
            if (Peer != Answered)
                enet_peer_reset(Peer);
        Asks.clear();
    }

    // The server let go of this client before it was in: to challenge it, or to turn it away.
    void HearRefusal(ENetPeer& Peer, enet_uint32 Data, std::vector<FTransportEvent>& OutEvents)
    {
        using enum FTransportEvent::EType;
        // ENet has reset the peer. One that it gave up on frees its slot for a new request; an answer ends the asking.
        if (Data == 0)
            std::erase(Asks, &Peer);
        else
            StopAsking(&Peer);
        if (Data & Handshake::CookieBit && Challenges < MaxChallenges)
        {
            ++Challenges;
            enet_host_connect(Host, &ServerAddress, ChannelCount, Data);
            return;
        }
        // A server that gives up on a handshake may have been heard as in already; nothing is said of a handshake
        // that ends in silence, which the driver's own time-out reports.
        const EFarewell Farewell = Data & Handshake::CookieBit ? EFarewell::Busy : ReadFarewell(Data);
        if (Farewell == EFarewell::None)
            return;
        OutEvents.push_back({Connected, ++LastId});
        OutEvents.push_back({Disconnected, LastId, {}, {}, Farewell});
    }

    FPeerId Adopt(ENetPeer& Peer)
    {
        // Without deceleration the throttle never drops a sequenced packet on its own.
        enet_peer_throttle_configure(&Peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
        enet_peer_timeout(&Peer, 0, SlotTimeoutMs, SlotTimeoutMs);
        Peers[++LastId] = &Peer;
        FSlot& Slot = Slots[Peer.incomingPeerID];
        Slot.bJoined = false;
        SeeHandshake(Slot, Peer, GetSeconds());
        return Slot.Id = LastId;
    }

    // Notes when a new connection took the slot.
    static void SeeHandshake(FSlot& Slot, const ENetPeer& Peer, double Now)
    {
        if (std::exchange(Slot.HandshakeId, Peer.connectID) == Peer.connectID)
            return;
        Slot.HandshakeStart = Now;
        Slot.bJoined = false;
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
    // A request for a new connection is judged here, before ENet would give it a slot. 1 means that ENet does not see
    // the datagram.
    static int ReadDatagram(ENetHost* Listener, ENetEvent*)
    {
        Listener->peerCount = ServerSlots;
        return Servicing && Servicing->Host == Listener ? Servicing->JudgeDatagram() : 0;
    }

    int JudgeDatagram()
    {
        using enum Handshake::EVerdict;
        const std::span<const uint8> Datagram(Host->receivedData, Host->receivedDataLength);
        const ENetAddress From = Host->receivedAddress;
        // Most of a flood of first requests goes without its checksum or the clock being read.
        if (Handshake::AsksForChallenge(Datagram) && !Budget.MayAnswer(GetBlock(From.host), PollSeconds))
            return DropChallenge();
        const Handshake::FConnectRequest Request = Handshake::ReadConnectRequest(Datagram);
        // The datagrams of connections go on without a look at the clock.
        if (Request.Kind == Handshake::ERequest::NotARequest)
            return 0;
        const Handshake::FJudgement Judgement = Handshake::Judge(Request, Key, From.host, From.port, GetSeconds());
        switch (Judgement.Verdict)
        {
        case PassOn: return 0;
        case Challenge:
            if (!Budget.TryAnswer(GetBlock(From.host), PollSeconds))
                return DropChallenge();
            if (Judgement.Request.Kind == Handshake::ERequest::Cookie)
                Refuse();
            ++Counters.ChallengesAnswered;
            SendRaw(From, Judgement.Answer);
            return 1;
        case Admit: ++Counters.AnsweredRequests; return FindRoom(Judgement.Request) ? 0 : 1;
        case AdmitOldClient: return HasRoomForOldClient(From) ? 0 : Refuse();
        case Drop: return Refuse();
        }
        return 1;
    }

    int DropChallenge()
    {
        ++Counters.ChallengesDropped;
        Counters.ChallengesDroppedBytes += Host->receivedDataLength;
        return 1;
    }

    int Refuse()
    {
        ++Counters.RefusedRequests;
        Counters.RefusedBytes += Host->receivedDataLength;
        return 1;
    }

    void SendRaw(const ENetAddress& To, const Handshake::FRawDisconnect& Bytes)
    {
        ENetBuffer Buffer{const_cast<uint8*>(Bytes.data()), Bytes.size()};
        if (enet_socket_send(Host->socket, &To, &Buffer, 1) > 0)
            Counters.BytesOut += Bytes.size();
    }

    // ENet's own totals, of 32 bits, count every datagram that it reads (those that this side judges among them) and
    // sends; they are taken often enough not to wrap in between.
    void CountTraffic()
    {
        Counters.BytesIn += uint32(Host->totalReceivedData - std::exchange(SeenReceivedBytes, Host->totalReceivedData));
        Counters.BytesOut += uint32(Host->totalSentData - std::exchange(SeenSentBytes, Host->totalSentData));
    }

    // True when ENet may read the request: it has a slot, or would ignore it anyway. When every slot is taken, the
    // network asks for room, which it may do only so often; beyond that the request goes unanswered, as to a client
    // whose datagram was lost. Room is made by letting the joining connection go that the queue puts first; when all
    // have joined, the newcomer hears that the server is busy. What the slots hold is as last seen, and since updated
    // with what happened here.
    bool FindRoom(const Handshake::FConnectRequest& Request)
    {
        const ENetAddress From = Host->receivedAddress;
        // A request sent again: ENet knows it.
        if (const auto Known = KnownConnections.find(GetConnectionKey(From.host, Request.ConnectId));
            Known != KnownConnections.end() && Known->second == From.port)
            return true;
        const double Now = GetSeconds();
        if (!MayBeginHandshake(From.host, Now))
        {
            ++Counters.DroppedHandshakes;
            return false;
        }
        const auto OfAddress = SlotsOfAddress.find(From.host);
        const bool bAddressIsFull = OfAddress != SlotsOfAddress.end() && OfAddress->second >= MaxSlotsPerAddress;
        if (!bAddressIsFull && FreeSlots == 0 && !Allowance.Take(GetBlock(From.host), Now))
        {
            ++Counters.OverAllowance;
            return false;
        }
        if (bAddressIsFull || (FreeSlots == 0 && !MakeRoom(From)))
        {
            ++Counters.TurnedAwayBusy;
            SendRaw(From, Handshake::MakeRawDisconnect(Request.ReplyPeer, Request.ConnectId,
                                                       uint32(Handshake::EFarewell::Busy)));
            return false;
        }
        // A network that came while there was room waits for its turn too once it is let go, rather than all that
        // came then coming back at once.
        Allowance.Spend(GetBlock(From.host), Now);
        if (CountRecentArrivals(Now) >= MaxRecentArrivalsForTheLetGo)
            RecentArrivals.pop_front();
        RecentArrivals.push_back(Now);
        --FreeSlots;
        ++SlotsOfAddress[From.host];
        KnownConnections[GetConnectionKey(From.host, Request.ConnectId)] = From.port;
        ++UnfinishedHandshakes;
        return true;
    }

    // Counts the request's handshake among those its network began, and tells whether it may take a slot beside the
    // unfinished ones.
    bool MayBeginHandshake(enet_uint32 Address, double Now)
    {
        const double Begun = Allowance.SeeHandshake(GetBlock(Address), Now);
        return UnfinishedHandshakes < MaxUnfinishedHandshakes ||
               (Begun <= QuietHandshakes && UnfinishedHandshakes < 2 * MaxUnfinishedHandshakes);
    }

    bool MakeRoom(const ENetAddress& For)
    {
        const double Now = GetSeconds();
        if (CountRecentArrivals(Now) >= MaxRecentArrivalsForTheLetGo &&
            Allowance.WasLetGo(GetBlock(For.host), Now, SecondsRememberedAsLetGo))
            return false;
        while (const std::optional<uint32> Found = Joining.FindGivingWay(GetBlock(For.host), Now))
        {
            ENetPeer& Peer = Host->peers[*Found];
            FSlot& Slot = Slots[*Found];
            // ENet may have let it go since, or given the slot to a handshake that is not yet seen.
            if (!IsTaken(Peer) || Peer.connectID != Slot.QueuedHandshakeId)
            {
                Joining.Remove(*Found);
                if (IsTaken(Peer))
                    continue;
                SeeFreed(Peer);
                return true;
            }
            if (const FPeerId Id = Slot.Id)
            {
                Forget(Peer);
                LetGo.push_back(Id);
            }
            // Its network waits for its next turn to ask again. Were it to come back at once, with the ask of a turn
            // that passed while it held the slot, it would let the next go, who would do the same, until every slot
            // had changed hands in a moment and none were old enough to give way to a newcomer.
            Allowance.SeeLetGo(GetBlock(Peer.address.host), Now);
            ++Counters.MadeRoom;
            const bool bOld = Now - Slot.HandshakeStart >= SecondsBeforeGivingWay;
            const auto Farewell = bOld ? Handshake::EFarewell::MadeRoom : Handshake::EFarewell::Busy;
            SeeFreed(Peer);
            enet_peer_disconnect_now(&Peer, uint32(Farewell));
            return true;
        }
        return false;
    }

    // Those of the last two seconds: older ones are forgotten.
    size_t CountRecentArrivals(double Now)
    {
        while (!RecentArrivals.empty() && Now - RecentArrivals.front() >= SecondsBeforeGivingWayToAnEmptyNetwork)
            RecentArrivals.pop_front();
        return RecentArrivals.size();
    }

    // Notes that a slot that was taken when last seen is free.
    void SeeFreed(const ENetPeer& Peer)
    {
        FSlot& Slot = Slots[Peer.incomingPeerID];
        Joining.Remove(Peer.incomingPeerID);
        if (!std::exchange(Slot.bTaken, false))
            return;
        ++FreeSlots;
        if (const auto OfAddress = SlotsOfAddress.find(Peer.address.host); OfAddress != SlotsOfAddress.end())
            --OfAddress->second;
        KnownConnections.erase(GetConnectionKey(Peer.address.host, Peer.connectID));
    }

    // Once a poll: what each slot holds, and which of them are joining, in the order in which they came. The slots
    // past those that ENet walks were free when last seen, and only a datagram, which offers them again, fills them.
    void SeeSlots()
    {
        const double Now = GetSeconds();
        FreeSlots = ServerSlots - Host->peerCount;
        SlotsOfAddress.clear();
        KnownConnections.clear();
        std::vector<uint32>& Arrivals = ArrivalsSeen;
        Arrivals.clear();
        for (ENetPeer& Peer : std::span(Host->peers, Host->peerCount))
        {
            const uint32 Index = Peer.incomingPeerID;
            FSlot& Slot = Slots[Index];
            Slot.bTaken = IsTaken(Peer);
            if (!Slot.bTaken)
            {
                ++FreeSlots;
                Joining.Remove(Index);
                continue;
            }
            SeeHandshake(Slot, Peer, Now);
            ++SlotsOfAddress[Peer.address.host];
            KnownConnections[GetConnectionKey(Peer.address.host, Peer.connectID)] = Peer.address.port;
            if (Slot.bJoined)
                Joining.Remove(Index);
            else if (!Joining.Contains(Index) || Slot.QueuedHandshakeId != Peer.connectID)
                Arrivals.push_back(Index);
        }
        std::ranges::sort(Arrivals, [&](uint32 A, uint32 B) {
            return Slots[A].HandshakeStart != Slots[B].HandshakeStart
                       ? Slots[A].HandshakeStart < Slots[B].HandshakeStart
                       : A < B;
        });
        for (const uint32 Index : Arrivals)
        {
            FSlot& Slot = Slots[Index];
            Slot.QueuedHandshakeId = Host->peers[Index].connectID;
            Joining.Add(Index, GetBlock(Host->peers[Index].address.host), Slot.HandshakeStart);
        }
    }

    bool HasRoomForOldClient(const ENetAddress& From) const
    {
        size_t InAll = 0, OfBlock = 0;
        for (const ENetPeer& Peer : std::span(Host->peers, ServerSlots))
        {
            if (!IsTaken(Peer) || Peer.eventData != 0 || Peer.state == ENET_PEER_STATE_DISCONNECTING)
                continue;
            ++InAll;
            OfBlock += GetBlock(Peer.address.host) == GetBlock(From.host);
        }
        return InAll < MaxOldClients && OfBlock < MaxOldClientsPerBlock;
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
        struct FUnfinished
        {
            double Age;
            ENetPeer* Peer;
            bool bKept = true;
            // How many handshakes its network began lately.
            double Begun = 0;
        };
        std::vector<FUnfinished> Unfinished;
        for (ENetPeer& Peer : std::span(Host->peers, Host->peerCount))
        {
            if (Peer.state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT)
                continue;
            FSlot& Slot = Slots[Peer.incomingPeerID];
            SeeHandshake(Slot, Peer, Now);
            Unfinished.push_back({Now - Slot.HandshakeStart, &Peer});
        }
        UnfinishedHandshakes = 0;
        if (Unfinished.empty())
            return;

        // The youngest of each address and network are kept, so that the one who tries now gets in. Of those first
        // seen in the same frame, the later arrivals were given the higher slots.
        std::ranges::sort(Unfinished, [](const FUnfinished& A, const FUnfinished& B) {
            return A.Age != B.Age ? A.Age < B.Age : A.Peer > B.Peer;
        });
        std::unordered_map<enet_uint32, size_t> OfHost;
        std::unordered_map<uint32, size_t> OfBlock;
        size_t Kept = 0;
        for (FUnfinished& Entry : Unfinished)
        {
            const enet_uint32 Address = Entry.Peer->address.host;
            const bool bWithinShare = ++OfHost[Address] <= MaxUnfinishedHandshakesPerAddress &&
                                      OfBlock[GetBlock(Address)] < MaxUnfinishedHandshakesPerBlock;
            Entry.bKept = Entry.Age < HandshakeTimeoutSeconds && (bWithinShare || Entry.Age < SecondsForASlowRoundTrip);
            OfBlock[GetBlock(Address)] += Entry.bKept;
            Kept += Entry.bKept;
        }
        // Over the total, the networks that began the most handshakes lately give up theirs, the oldest first, so that
        // a newcomer from a quiet network, who began one, keeps his while the flood's give way.
        if (Kept > MaxUnfinishedHandshakes)
        {
            std::vector<FUnfinished*> ByBegun;
            for (FUnfinished& Entry : Unfinished)
                if (Entry.bKept)
                {
                    Entry.Begun = Allowance.CountHandshakes(GetBlock(Entry.Peer->address.host), Now);
                    ByBegun.push_back(&Entry);
                }
            std::ranges::stable_sort(ByBegun, [](const FUnfinished* A, const FUnfinished* B) {
                return A->Begun != B->Begun ? A->Begun > B->Begun : A->Age > B->Age;
            });
            for (FUnfinished* Entry : std::span(ByBegun).first(Kept - MaxUnfinishedHandshakes))
                Entry->bKept = false;
        }

        bool bAnyDropped = false;
        for (const FUnfinished& Entry : Unfinished)
        {
            if (Entry.bKept)
            {
                ++UnfinishedHandshakes;
                continue;
            }
            Slots[Entry.Peer->incomingPeerID].HandshakeId = 0;
            TellHandshakeIsOver(*Entry.Peer);
            ++Counters.DroppedHandshakes;
            bAnyDropped = true;
        }
        if (!bAnyDropped)
            return;
        enet_host_flush(Host);
        for (const FUnfinished& Entry : Unfinished)
            if (!Entry.bKept)
                enet_peer_reset(Entry.Peer);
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
        Command.disconnect.data = ENET_HOST_TO_NET_32(uint32(Handshake::EFarewell::HandshakeIsOver));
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
        Servicing = this;
        // These services wait on the socket, which would not show what the batch holds.
        const std::optional<FDatagramBatch::FServing> Batched = Serve(false);
        while (std::any_of(Host->peers, Host->peers + Host->peerCount, IsLeaving) && GetSeconds() < Deadline)
        {
            ENetEvent Event;
            if (enet_host_service(Host, &Event, 5) > 0 && Event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(Event.packet);
        }
        Servicing = nullptr;
    }

    std::optional<FDatagramBatch::FServing> Serve(bool bRefill)
    {
        if (!Batch)
            return std::nullopt;
        return std::optional<FDatagramBatch::FServing>(std::in_place, *Batch, Host->socket, bRefill);
    }

    // The transport whose host ENet is servicing, for the callback that reads its datagrams.
    static inline thread_local FUdpTransport* Servicing = nullptr;

    ENetHost* Host = nullptr;
    // A listening socket's datagrams, read many at a time.
    std::unique_ptr<FDatagramBatch> Batch;
    std::vector<FSlot> Slots;
    std::unordered_map<FPeerId, ENetPeer*> Peers;
    FPeerId LastId = 0;

    Handshake::FCookieKey Key;
    FChallengeBudget Budget;
    // The challenges' budget is kept by the time at which the poll began.
    double PollSeconds = 0;
    FTransportCounters Counters;
    enet_uint32 SeenReceivedBytes = 0;
    enet_uint32 SeenSentBytes = 0;
    // Connections that made room for a newcomer during a poll, for the driver to hear of.
    std::vector<FPeerId> LetGo;

    // The slots as last seen, with what this side has done to them since.
    FJoiningQueue Joining{ServerSlots, SecondsBeforeGivingWayToAnEmptyNetwork, SecondsBeforeGivingWay};
    size_t FreeSlots = ServerSlots;
    std::unordered_map<enet_uint32, size_t> SlotsOfAddress;
    // Their ports.
    std::unordered_map<uint64, uint16> KnownConnections;
    std::vector<uint32> ArrivalsSeen;
    FRoomAllowance Allowance{RoomAskSeconds, MaxBlocksAsking, HandshakeTimeoutSeconds};
    // When the latest connections came, the earliest first: those of the last two seconds, as many as it takes.
    std::deque<double> RecentArrivals;
    // The handshakes that the last trim kept unfinished, with those begun since.
    size_t UnfinishedHandshakes = 0;

    ENetAddress ServerAddress{};
    int32 Challenges = 0;
    // The first requests that are still open, the oldest first; none once the server has answered one.
    std::deque<ENetPeer*> Asks;
    double FirstAskSeconds = 0;
    double LastAskSeconds = 0;
};
} // namespace

std::unique_ptr<INetTransport> MakeUdpTransport()
{
    return std::make_unique<FUdpTransport>();
}
