#include "Engine/Core/Clock.h"
#include "Engine/Net/Transport/Handshake.h"
#include "Engine/Net/Transport/Transport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>
#include <thread>

namespace
{
// Stands between a client and a server and carries every datagram both ways, except the first requests ("challenge
// me") that it is told to hold back or drop, as a server in a flood leaves some of them unanswered. It notes when each
// first request came and which connection it asked for.
class FRelay
{
public:
    struct FAsk
    {
        double Seconds = 0;
        uint32 ConnectId = 0;
        std::vector<uint8> Datagram;
    };

    explicit FRelay(int32 ServerPort) : Server{AF_INET, htons(uint16(ServerPort)), {htonl(INADDR_LOOPBACK)}}
    {
        for (const int Socket : {ClientSide, ServerSide})
        {
            sockaddr_in Own{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
            EXPECT_EQ(bind(Socket, reinterpret_cast<sockaddr*>(&Own), sizeof Own), 0);
        }
    }

    ~FRelay()
    {
        close(ClientSide);
        close(ServerSide);
    }

    int32 GetClientSidePort() const
    {
        sockaddr_in Own{};
        socklen_t Length = sizeof Own;
        getsockname(ClientSide, reinterpret_cast<sockaddr*>(&Own), &Length);
        return ntohs(Own.sin_port);
    }

    // Carries what has come since the last call. The first request of the given number, counting from 0, goes on
    // once the one of the second number has come; all others stay behind.
    void Carry(int32 Answered, int32 AnsweredAfter)
    {
        sockaddr_in From{};
        for (std::optional<std::vector<uint8>> Datagram; (Datagram = Read(ClientSide, &From));)
        {
            Client = From;
            if (!Handshake::AsksForChallenge(*Datagram))
            {
                Send(ServerSide, Server, *Datagram);
                continue;
            }
            Asks.push_back({FPlatformTime::RealSeconds(), Handshake::ReadConnectRequest(*Datagram).ConnectId,
                            std::move(*Datagram)});
            if (Num(Asks) == AnsweredAfter + 1)
                Send(ServerSide, Server, Asks[Answered].Datagram);
        }
        while (const std::optional<std::vector<uint8>> Datagram = Read(ServerSide, nullptr))
            Send(ClientSide, Client, *Datagram);
    }

    std::vector<FAsk> Asks;

private:
    static std::optional<std::vector<uint8>> Read(int Socket, sockaddr_in* From)
    {
        std::vector<uint8> Datagram(4096);
        socklen_t Length = sizeof(sockaddr_in);
        const ssize_t Read = recvfrom(Socket, Datagram.data(), Datagram.size(), 0, reinterpret_cast<sockaddr*>(From),
                                      From ? &Length : nullptr);
        if (Read < 0)
            return std::nullopt;
        Datagram.resize(size_t(Read));
        return Datagram;
    }

    static void Send(int Socket, const sockaddr_in& To, const std::vector<uint8>& Datagram)
    {
        sendto(Socket, Datagram.data(), Datagram.size(), 0, reinterpret_cast<const sockaddr*>(&To), sizeof To);
    }

    const int ClientSide = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const int ServerSide = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    const sockaddr_in Server;
    sockaddr_in Client{};
};

bool HasConnected(const std::vector<FTransportEvent>& Events)
{
    return std::ranges::any_of(
        Events, [](const FTransportEvent& Event) { return Event.Type == FTransportEvent::EType::Connected; });
}
} // namespace

// A server in a flood answers only some first requests. The client sends a fresh one every half second, steadily,
// while none is answered, takes the answer to any of its last few, and then asks no more. One whose first request is
// answered sends no other.
TEST(UdpClientRepeats, AsksAgainEveryHalfSecondUntilAnyRecentRequestIsAnswered)
{
    constexpr double AskAgainSeconds = 0.5;
    // The answer goes to the first request of this number, counting from 0, once the client has sent that many more.
    const struct
    {
        int32 Answered;
        int32 AnsweredAfter;
    } Cases[] = {{0, 0}, {2, 3}, {1, 4}, {6, 8}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "answered " << Case.Answered << " after " << Case.AnsweredAfter);
        const std::unique_ptr<INetTransport> Server = MakeUdpTransport(), Client = MakeUdpTransport();
        std::string Error;
        ASSERT_TRUE(Server->Listen(0, Error)) << Error;
        FRelay Relay(Server->GetLocalPort());
        ASSERT_TRUE(Client->Connect("127.0.0.1", Relay.GetClientSidePort(), Error)) << Error;

        std::vector<FTransportEvent> AtServer, AtClient;
        const double Start = FPlatformTime::RealSeconds();
        std::optional<double> ConnectedAt;
        // Once connected, long enough for two more requests, were the client to send them.
        for (double Now = Start; Now < ConnectedAt.value_or(Start + 5) + 2 * AskAgainSeconds;
             Now = FPlatformTime::RealSeconds())
        {
            Client->Poll(AtClient);
            Client->Flush();
            Relay.Carry(Case.Answered, Case.AnsweredAfter);
            Server->Poll(AtServer);
            Server->Flush();
            if (!ConnectedAt && HasConnected(AtClient) && HasConnected(AtServer))
                ConnectedAt = Now;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        EXPECT_TRUE(ConnectedAt.has_value());
        ASSERT_EQ(Num(Relay.Asks), Case.AnsweredAfter + 1);
        std::set<uint32> ConnectIds;
        for (int32 Index = 0; Index < Num(Relay.Asks); ++Index)
        {
            EXPECT_TRUE(ConnectIds.insert(Relay.Asks[Index].ConnectId).second) << "request " << Index << " repeated";
            if (Index == 0)
                continue;
            const double Gap = Relay.Asks[Index].Seconds - Relay.Asks[Index - 1].Seconds;
            EXPECT_GT(Gap, AskAgainSeconds - 0.02) << Index;
            EXPECT_LT(Gap, AskAgainSeconds + 0.2) << Index;
        }
    }
}
