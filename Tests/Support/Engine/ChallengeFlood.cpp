#include "Support/Engine/ChallengeFlood.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Transport/Handshake.h"

#include <enet/enet.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace
{
constexpr int32 Batch = 32;
constexpr size_t HeaderBytes = 8;

// A connection request as a client's transport frames it: no peer yet, the time it was sent, the checksum with zero
// in its place, then the command.
void MakeRequest(std::array<uint8, FChallengeFlood::DatagramBytes>& Bytes, uint32 Random)
{
    static_assert(HeaderBytes + sizeof(ENetProtocolConnect) == FChallengeFlood::DatagramBytes);
    Bytes.fill(0);
    const uint16 Header = htons(uint16(ENET_PROTOCOL_MAXIMUM_PEER_ID) | uint16(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    const uint16 SentTime = htons(static_cast<uint16>(Random));
    std::memcpy(&Bytes[0], &Header, sizeof Header);
    std::memcpy(&Bytes[2], &SentTime, sizeof SentTime);

    ENetProtocolConnect Connect{};
    Connect.header.command = uint8(ENET_PROTOCOL_COMMAND_CONNECT) | uint8(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    Connect.header.channelID = 0xFF;
    Connect.header.reliableSequenceNumber = htons(1);
    Connect.outgoingPeerID = htons(static_cast<uint16>(Random >> 20));
    Connect.incomingSessionID = Connect.outgoingSessionID = 0xFF;
    Connect.mtu = htonl(ENET_HOST_DEFAULT_MTU);
    Connect.windowSize = htonl(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
    Connect.channelCount = htonl(2);
    Connect.packetThrottleInterval = htonl(ENET_PEER_PACKET_THROTTLE_INTERVAL);
    Connect.packetThrottleAcceleration = htonl(ENET_PEER_PACKET_THROTTLE_ACCELERATION);
    Connect.packetThrottleDeceleration = htonl(ENET_PEER_PACKET_THROTTLE_DECELERATION);
    Connect.connectID = Random;
    Connect.data = htonl(Handshake::ChallengeMe);
    std::memcpy(&Bytes[HeaderBytes], &Connect, sizeof Connect);

    const ENetBuffer Whole{Bytes.data(), Bytes.size()};
    const uint32 Checksum = enet_crc32(&Whole, 1);
    std::memcpy(&Bytes[4], &Checksum, sizeof Checksum);
}
} // namespace

FChallengeFlood::FChallengeFlood(const std::vector<std::string>& Addresses, int32 ServerPort) : Port(ServerPort)
{
    for (const std::string& Address : Addresses)
    {
        const int Socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in Own{AF_INET, 0, {}};
        inet_pton(AF_INET, Address.c_str(), &Own.sin_addr);
        EXPECT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Own), sizeof Own), 0) << Address;
        const int Buffer = 1024 * 1024;
        setsockopt(Socket, SOL_SOCKET, SO_RCVBUF, &Buffer, sizeof Buffer);
        Sockets.push_back(Socket);
    }
}

FChallengeFlood::~FChallengeFlood()
{
    for (const int Socket : Sockets)
        close(Socket);
}

void FChallengeFlood::Send(int32 Count)
{
    sockaddr_in Server{AF_INET, htons(static_cast<uint16>(Port)), {htonl(INADDR_LOOPBACK)}};
    std::array<std::array<uint8, DatagramBytes>, Batch> Requests;
    std::array<iovec, Batch> Parts;
    std::array<mmsghdr, Batch> Messages;
    while (Count > 0)
    {
        const int32 InBatch = std::min(Count, Batch);
        for (int32 Index = 0; Index < InBatch; ++Index)
        {
            Seed = Seed * 1664525 + 1013904223;
            MakeRequest(Requests[Index], Seed);
            Parts[Index] = {Requests[Index].data(), DatagramBytes};
            Messages[Index] = {};
            Messages[Index].msg_hdr.msg_name = &Server;
            Messages[Index].msg_hdr.msg_namelen = sizeof Server;
            Messages[Index].msg_hdr.msg_iov = &Parts[Index];
            Messages[Index].msg_hdr.msg_iovlen = 1;
        }
        const int Done = sendmmsg(Sockets[NextSocket++ % Sockets.size()], Messages.data(), InBatch, 0);
        Sent += std::max(Done, 0);
        Count -= InBatch;
    }
}

void FChallengeFlood::SendAtRate(double PerSecond)
{
    const double Now = FPlatformTime::RealSeconds();
    if (RateStart == 0)
        RateStart = Now, SentAtRateStart = Sent;
    const int64 Due = static_cast<int64>((Now - RateStart) * PerSecond) - (Sent - SentAtRateStart);
    if (Due > 0)
        Send(static_cast<int32>(std::min<int64>(Due, 100000)));
}

int64 FChallengeFlood::CountAnswers()
{
    std::array<uint8, 64> Bytes;
    for (const int Socket : Sockets)
        while (recv(Socket, Bytes.data(), Bytes.size(), 0) > 0)
            ++Answers;
    return Answers;
}

std::vector<std::string> MakeFloodAddresses(int32 First, int32 Networks, int32 PerNetwork)
{
    std::vector<std::string> Addresses;
    for (int32 Network = 0; Network < Networks; ++Network)
        for (int32 Host = 0; Host < PerNetwork; ++Host)
            Addresses.push_back(Printf("127.%d.0.%d", First + Network, 2 + Host));
    return Addresses;
}
