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
