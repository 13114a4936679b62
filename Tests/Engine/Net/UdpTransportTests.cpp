#include "Engine/Core/Clock.h"
#include "Engine/Net/Transport/Transport.h"

#include <gtest/gtest.h>

#include <thread>

TEST(UdpTransport, DeliversTheLargestPacketsInOrderBeforeItDisconnects)
{
    const std::unique_ptr<INetTransport> Server = MakeUdpTransport(), Client = MakeUdpTransport();
    std::string Error;
    ASSERT_TRUE(Server->Listen(0, Error) && Client->Connect("localhost", Server->GetLocalPort(), Error)) << Error;

    std::vector<FTransportEvent> AtServer, AtClient;
    const auto PumpUntil = [&](const std::function<bool()>& IsDone) {
        const double Deadline = FPlatformTime::RealSeconds() + 60;
        for (; !IsDone() && FPlatformTime::RealSeconds() < Deadline; std::this_thread::yield())
        {
            Server->Poll(AtServer);
            Client->Poll(AtClient);
        }
        return IsDone();
    };
    ASSERT_TRUE(PumpUntil([&] { return !AtServer.empty(); }));
    const FPeerId Peer = AtServer[0].Peer;
    EXPECT_TRUE(Server->GetPeerAddress(Peer).starts_with("127.0.0.1:"));

    const std::vector<uint8> First(MaxPacketBytes, 1), Last(MaxPacketBytes, 2);
    Server->Send(Peer, EPacketChannel::Reliable, First);
    EXPECT_EQ(Server->GetBacklogBytes(Peer), First.size());
    ASSERT_TRUE(PumpUntil([&] { return Server->GetBacklogBytes(Peer) == 0; }));

    Server->Send(Peer, EPacketChannel::Reliable, Last);
    Server->Disconnect(Peer);
    ASSERT_TRUE(PumpUntil([&] { return AtClient.back().Type == FTransportEvent::EType::Disconnected; }));
    ASSERT_EQ(Num(AtClient), 4);
    EXPECT_EQ(AtClient[1].Data, First);
    EXPECT_EQ(AtClient[2].Data, Last);
}

// A listening transport keeps only the slots up to the last one in use in sight: a peer behind freed slots must still
// be heard and answered, and a newcomer must still find a free slot.
TEST(UdpTransport, KeepsThePeerInTheLastSlotAndAdmitsANewcomerAfterOthersLeave)
{
    const std::unique_ptr<INetTransport> Server = MakeUdpTransport();
    std::string Error;
    ASSERT_TRUE(Server->Listen(0, Error)) << Error;

    struct FClient
    {
        std::unique_ptr<INetTransport> Transport = MakeUdpTransport();
        std::vector<FTransportEvent> Events;
        bool bStarted = false;
        FPeerId AtServer = 0, ToServer = 0;
    };
    std::vector<FClient> Clients(4);
    std::vector<FTransportEvent> AtServer;
    const auto PumpUntil = [&](const std::function<bool()>& IsDone) {
        const double Deadline = FPlatformTime::RealSeconds() + 60;
        for (; !IsDone() && FPlatformTime::RealSeconds() < Deadline; std::this_thread::yield())
        {
            Server->Poll(AtServer);
            for (FClient& Client : Clients)
                if (Client.bStarted)
                    Client.Transport->Poll(Client.Events);
        }
        return IsDone();
    };
    const auto Join = [&](FClient& Client) {
        AtServer.clear();
        Client.bStarted = Client.Transport->Connect("localhost", Server->GetLocalPort(), Error);
        if (!Client.bStarted || !PumpUntil([&] { return !AtServer.empty() && !Client.Events.empty(); }) ||
            AtServer[0].Type != FTransportEvent::EType::Connected)
            return false;
        Client.AtServer = AtServer[0].Peer;
        Client.ToServer = Client.Events[0].Peer;
        return true;
    };
    const auto HasLast = [](const std::vector<FTransportEvent>& Events, FTransportEvent::EType Type) {
        return !Events.empty() && Events.back().Type == Type;
    };
    // Each side's packet must leave on its own flush: the other side is not polled meanwhile, so nothing it says can
    // wake the sender.
    const auto Exchange = [&](FClient& Client, uint8 Mark) {
        const std::vector<uint8> Data{Mark};
        const auto Heard = [&](INetTransport& Transport, std::vector<FTransportEvent>& Events) {
            Events.clear();
            const double Deadline = FPlatformTime::RealSeconds() + 10;
            while (!HasLast(Events, FTransportEvent::EType::Received) && FPlatformTime::RealSeconds() < Deadline)
                Transport.Poll(Events);
            return HasLast(Events, FTransportEvent::EType::Received) && Events.back().Data == Data;
        };
        Server->Send(Client.AtServer, EPacketChannel::Reliable, Data);
        Server->Flush();
        if (!Heard(*Client.Transport, Client.Events))
            return false;
        Client.Transport->Send(Client.ToServer, EPacketChannel::Reliable, Data);
        Client.Transport->Flush();
        return Heard(*Server, AtServer) && AtServer.back().Peer == Client.AtServer;
    };

    for (int32 Index = 0; Index < 3; ++Index)
        ASSERT_TRUE(Join(Clients[Index])) << Index;
    for (int32 Index = 0; Index < 2; ++Index)
        Server->Disconnect(Clients[Index].AtServer);
    ASSERT_TRUE(PumpUntil([&] {
        return HasLast(Clients[0].Events, FTransportEvent::EType::Disconnected) &&
               HasLast(Clients[1].Events, FTransportEvent::EType::Disconnected);
    }));
    for (int32 Idle = 0; Idle < 20; ++Idle)
        Server->Poll(AtServer);

    EXPECT_TRUE(Exchange(Clients[2], 7));
    ASSERT_TRUE(Join(Clients[3]));
    EXPECT_TRUE(Exchange(Clients[3], 9));
    EXPECT_TRUE(Exchange(Clients[2], 11));
}

// Thirty players behind one router come to a free server at once, the server polling once a frame: their handshakes are
// all unfinished when the frame that began them ends, and each is kept for its answer.
TEST(UdpTransport, ThirtyClientsOfOneAddressWhoComeAtOnceAllGetIn)
{
    const std::unique_ptr<INetTransport> Server = MakeUdpTransport();
    std::string Error;
    ASSERT_TRUE(Server->Listen(0, Error)) << Error;
    std::vector<std::unique_ptr<INetTransport>> Clients;
    for (int32 Index = 0; Index < 30; ++Index)
    {
        Clients.push_back(MakeUdpTransport());
        ASSERT_TRUE(Clients.back()->Connect("127.0.0.1", Server->GetLocalPort(), Error)) << Error;
    }
    int32 Connected = 0, Disconnected = 0;
    std::vector<FTransportEvent> Events;
    for (const double Deadline = FPlatformTime::RealSeconds() + 5;
         Connected < 30 && FPlatformTime::RealSeconds() < Deadline;)
    {
        for (const std::unique_ptr<INetTransport>& Client : Clients)
        {
            Events.clear();
            Client->Poll(Events);
            for (const FTransportEvent& Event : Events)
                Disconnected += Event.Type == FTransportEvent::EType::Disconnected;
        }
        Events.clear();
        Server->Poll(Events);
        for (const FTransportEvent& Event : Events)
            Connected += Event.Type == FTransportEvent::EType::Connected;
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    EXPECT_EQ(Connected, 30);
    EXPECT_EQ(Disconnected, 0);
}
