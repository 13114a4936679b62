#include "Support/Engine/BareClients.h"

#include "Engine/Core/Clock.h"
#include "Engine/Net/NetFailure.h"
#include "Engine/Net/Protocol.h"
#include "Engine/Net/Transport/Handshake.h"

#include <enet/enet.h>

#include <gtest/gtest.h>

#include <random>

namespace
{
constexpr size_t ChannelCount = 2;
constexpr uint8 ReliableChannel = 0;
constexpr uint8 SequencedChannel = 1;
// The game's client answers a few challenges before it gives up.
constexpr int32 MaxChallenges = 3;
// Of a peer that belongs to no client.
constexpr intptr_t NoClient = -1;

ENetAddress GetServer(int32 Port)
{
    ENetAddress Server{0, static_cast<uint16>(Port)};
    enet_address_set_host_ip(&Server, "127.0.0.1");
    return Server;
}

void SetIndex(ENetPeer& Peer, intptr_t Index)
{
    Peer.data = reinterpret_cast<void*>(Index);
}
} // namespace

struct FBareClients::FTransport
{
    ENetHost* Host = nullptr;
    std::vector<ENetPeer*> Peers;
    // Of each client, for its hello.
    std::vector<std::string> Options;
    std::vector<int32> Ports;
    std::vector<int32> Challenges;
    // This socket's answer to the server's challenge, once it has been heard.
    uint32 Cookie = 0;
    double CookieTime = 0;
    ENetPeer* Asker = nullptr;
    std::mt19937 Random{std::random_device{}()};

    void Send(int32 Index, const std::vector<uint8>& Message) const
    {
        ENetPacket* Packet = enet_packet_create(Message.data(), Message.size(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(Peers[Index], ReliableChannel, Packet) != 0)
            enet_packet_destroy(Packet);
    }
};

FBareClients::FBareClients(const std::string& LocalHost, int32 MaxClients, std::string InVersion)
    : Transport(std::make_unique<FTransport>()), Version(std::move(InVersion))
{
    [[maybe_unused]] static const int Initialized = enet_initialize();
    ENetAddress Local{0, 0};
    enet_address_set_host_ip(&Local, LocalHost.c_str());
    Transport->Host = enet_host_create(&Local, MaxClients, ChannelCount, 0, 0);
    EXPECT_TRUE(Transport->Host) << "cannot bind " << LocalHost;
    if (Transport->Host)
        Transport->Host->checksum = enet_crc32;
}

FBareClients::~FBareClients()
{
    if (Transport->Host)
        enet_host_destroy(Transport->Host);
}

int32 FBareClients::Connect(int32 ServerPort, const std::string& Options, EHandshake Kind)
{
    const ENetAddress Server = GetServer(ServerPort);
    const uint32 Data = Kind == EHandshake::Answered ? Handshake::ChallengeMe : GetAnswer(Kind);
    ENetPeer* Peer = enet_host_connect(Transport->Host, &Server, ChannelCount, Data);
    Clients.emplace_back().bClosed = !Peer;
    Transport->Peers.push_back(Peer);
    Transport->Options.push_back(Options);
    Transport->Ports.push_back(ServerPort);
    Transport->Challenges.push_back(Kind == EHandshake::Answered ? 0 : MaxChallenges);
    if (Peer)
        SetIndex(*Peer, Num(Clients) - 1);
    return Num(Clients) - 1;
}

void FBareClients::AbandonHandshakes(int32 ServerPort, int32 Count, EHandshake Kind)
{
    const ENetAddress Server = GetServer(ServerPort);
    if (Kind == EHandshake::Answered && !HasAnswer())
    {
        AskForChallenge(ServerPort);
        const double Deadline = FPlatformTime::RealSeconds() + 5;
        while (!HasAnswer() && FPlatformTime::RealSeconds() < Deadline)
            Service(0.01);
        // A server from before the challenge sends none, and takes any request.
        if (!HasAnswer() && Transport->Asker)
            enet_peer_reset(Transport->Asker);
        Transport->CookieTime = FPlatformTime::RealSeconds();
    }

    std::vector<ENetPeer*> Sent;
    const auto Forget = [&] {
        enet_host_flush(Transport->Host);
        for (ENetPeer* Peer : Sent)
            enet_peer_reset(Peer);
        Sent.clear();
    };
    for (int32 Index = 0; Index < Count; ++Index)
    {
        ENetPeer* Peer = enet_host_connect(Transport->Host, &Server, ChannelCount, GetAnswer(Kind));
        if (!Peer)
        {
            Forget();
            Peer = enet_host_connect(Transport->Host, &Server, ChannelCount, GetAnswer(Kind));
        }
        ASSERT_TRUE(Peer);
        SetIndex(*Peer, NoClient);
        Sent.push_back(Peer);
    }
    Forget();
}

void FBareClients::AskForChallenge(int32 ServerPort)
{
    const ENetAddress Server = GetServer(ServerPort);
    Transport->Cookie = 0;
    Transport->Asker = enet_host_connect(Transport->Host, &Server, ChannelCount, Handshake::ChallengeMe);
    EXPECT_TRUE(Transport->Asker) << "no free peer to ask for a challenge";
    if (Transport->Asker)
        SetIndex(*Transport->Asker, NoClient);
}

bool FBareClients::HasAnswer() const
{
    // A cookie lasts at least one window.
    return Transport->Cookie != 0 &&
           FPlatformTime::RealSeconds() < Transport->CookieTime + Handshake::CookieWindowSeconds / 2;
}

uint32 FBareClients::GetAnswer(EHandshake Kind)
{
    switch (Kind)
    {
    case EHandshake::Answered: return Transport->Cookie;
    case EHandshake::Old: return 0;
    case EHandshake::Forged: return Handshake::CookieBit | Transport->Random();
    }
    return 0;
}

void FBareClients::HearDisconnection(int32 Index, uint32 Data)
{
    if (Data & Handshake::CookieBit)
    {
        Transport->Cookie = Data;
        Transport->CookieTime = FPlatformTime::RealSeconds();
    }
    if (Index == NoClient)
        return;
    if (Data & Handshake::CookieBit && Transport->Challenges[Index]++ < MaxChallenges)
    {
        const ENetAddress Server = GetServer(Transport->Ports[Index]);
        ENetPeer* Peer = enet_host_connect(Transport->Host, &Server, ChannelCount, Data);
        Transport->Peers[Index] = Peer;
        if (Peer)
        {
            SetIndex(*Peer, Index);
            return;
        }
    }
    Clients[Index].bClosed = true;
    Clients[Index].Farewell = Data;
}

void FBareClients::Service(double Seconds)
{
    const double Deadline = FPlatformTime::RealSeconds() + Seconds;
    do
    {
        ENetEvent Event;
        while (enet_host_service(Transport->Host, &Event, Seconds > 0 ? 1 : 0) > 0)
        {
            const int32 Index = static_cast<int32>(reinterpret_cast<intptr_t>(Event.peer->data));
            if (Event.type == ENET_EVENT_TYPE_DISCONNECT)
                HearDisconnection(Index, Event.data);
            else if (Index == NoClient)
            {
                if (Event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(Event.packet);
            }
            else if (Event.type == ENET_EVENT_TYPE_CONNECT)
            {
                Clients[Index].bConnected = true;
                Transport->Send(
                    Index, MakeMessage(ENetMessage::Hello, NetProtocolVersion, Version, Transport->Options[Index]));
            }
            else if (Event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                Receive(Index, Event.channelID, {Event.packet->data, Event.packet->dataLength});
                enet_packet_destroy(Event.packet);
            }
        }
    } while (FPlatformTime::RealSeconds() < Deadline);
}

bool FBareClients::ServiceUntilSettled(double TimeoutSeconds)
{
    const double Deadline = FPlatformTime::RealSeconds() + TimeoutSeconds;
    const auto IsSettled = [](const FClient& Client) { return Client.bJoined || Client.bClosed; };
    while (!std::ranges::all_of(Clients, IsSettled) && FPlatformTime::RealSeconds() < Deadline)
        Service(0.01);
    return std::ranges::all_of(Clients, IsSettled);
}

void FBareClients::DisconnectAll()
{
    for (ENetPeer* Peer : Transport->Peers)
        if (Peer && Peer->state != ENET_PEER_STATE_DISCONNECTED)
            enet_peer_disconnect(Peer, 0);
    Service(0.2);
}

int32 FBareClients::CountJoined() const
{
    return static_cast<int32>(std::ranges::count_if(Clients, &FClient::bJoined));
}

void FBareClients::Receive(int32 Index, uint8 Channel, std::span<const uint8> Packet)
{
    FClient& Client = Clients[Index];
    FNetArchive Ar = FNetArchive::Reader(Packet);
    if (Channel == SequencedChannel)
        Ar.ReadBytes(sizeof(uint16));
    while (Ar.GetBytesLeft() > 0 && !Ar.HasFailed())
    {
        ENetMessage Type{};
        Ar(Type);
        FNetArchive Fields = FNetArchive::Reader(ReadBlock(Ar));
        if (Type == ENetMessage::Welcome)
        {
            uint32 Level = 0;
            Fields(Level);
            if (bJoinWhenWelcomed)
                Transport->Send(Index, MakeMessage(ENetMessage::Join, Level));
        }
        else if (Type == ENetMessage::Failure)
        {
            ENetworkFailure Why{};
            Fields(Why, Client.Failure);
        }
        else if (Type == ENetMessage::Spawn)
        {
            Client.bJoined = true;
        }
    }
}
