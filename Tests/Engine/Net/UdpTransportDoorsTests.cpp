#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/NetClient.h"
#include "Engine/Net/Transport/Transport.h"
#include "Support/Engine/BareClients.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
constexpr uint32 MadeRoom = 3;

// A listening transport whose 320 slots are held, in this order, by connections from one address of 127.2.0.0/24
// and two of 127.1.0.0/24, as many as one address may hold, and by 80 more from 127.3.0.0/24.
class FullTransport : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(Server->Listen(0, Error)) << Error;
        for (const char* Address : {"127.2.0.2", "127.1.0.2", "127.1.0.3", "127.3.0.2"})
        {
            Crowds.push_back(std::make_unique<FBareClients>(Address, SlotsPerAddress, ""));
            // As many at once as an address may be joining; each address in before the next, so that the oldest
            // is known.
            for (int32 Count = 0; Count < SlotsPerAddress; Count += HandshakesAtOnce)
            {
                for (int32 Batch = 0; Batch < HandshakesAtOnce; ++Batch)
                    Crowds.back()->Connect(Server->GetLocalPort(), "");
                const int32 Expected = Num(Peers) + HandshakesAtOnce;
                ASSERT_TRUE(PumpUntil([&] { return Num(Peers) == Expected; })) << Address;
            }
        }
    }

    bool PumpUntil(const std::function<bool()>& IsDone)
    {
        for (const double Deadline = FPlatformTime::RealSeconds() + 30;
             !IsDone() && FPlatformTime::RealSeconds() < Deadline;)
            Pump();
        return IsDone();
    }

    void Pump()
    {
        std::vector<FTransportEvent> Events;
        Server->Poll(Events);
        for (const FTransportEvent& Event : Events)
            if (Event.Type == FTransportEvent::EType::Connected)
                Peers.push_back(Event.Peer);
            else if (Event.Type == FTransportEvent::EType::Disconnected)
                LetGo[Event.Peer] = Event.Farewell;
        for (const auto& Crowd : Crowds)
            Crowd->Service(0);
        if (Client)
            Client->Receive(), Client->Send();
    }

    void Connect()
    {
        Client = std::make_unique<FNetClient>(MakeUdpTransport(),
                                              *FURL::Parse(Printf("127.0.0.1:%d", Server->GetLocalPort())), "");
        std::string Error;
        ASSERT_TRUE(Client->Connect(Error)) << Error;
    }

    static constexpr int32 SlotsPerAddress = 80;
    static constexpr int32 HandshakesAtOnce = 8;
    const std::unique_ptr<INetTransport> Server = MakeUdpTransport();
    std::vector<std::unique_ptr<FBareClients>> Crowds;
    // In the order in which they came in.
    std::vector<FPeerId> Peers;
    std::map<FPeerId, EFarewell> LetGo;
    std::unique_ptr<FNetClient> Client;
};
} // namespace

TEST_F(FullTransport, ANewcomerTakesTheSlotOfTheLongestJoiningOfTheBusiestNetwork)
{
    Connect();
    ASSERT_TRUE(PumpUntil([&] { return Client->GetServerConnection() || Client->GetFailure(); }));
    EXPECT_FALSE(Client->GetFailure()) << Client->GetFailure()->Text;

    // One of the first batch of 127.1.0.0/24, which holds twice as many as the others, not of the first of all.
    const auto Closed = [](const FBareClients& Crowd) {
        std::vector<int32> Indices;
        for (int32 Index = 0; Index < Num(Crowd.GetClients()); ++Index)
            if (Crowd.GetClients()[Index].bClosed)
                Indices.push_back(Index);
        return Indices;
    };
    ASSERT_TRUE(PumpUntil([&] { return !Closed(*Crowds[1]).empty(); }));
    const std::vector<int32> Evicted = Closed(*Crowds[1]);
    ASSERT_EQ(Num(Evicted), 1);
    EXPECT_LT(Evicted[0], HandshakesAtOnce);
    EXPECT_EQ(Crowds[1]->GetClients()[Evicted[0]].Farewell, MadeRoom);
    ASSERT_EQ(Num(LetGo), 1);
    EXPECT_EQ(LetGo.begin()->second, EFarewell::MadeRoom);
    const auto At = std::ranges::find(Peers, LetGo.begin()->first) - Peers.begin();
    EXPECT_TRUE(At >= SlotsPerAddress && At < SlotsPerAddress + HandshakesAtOnce) << At;
    EXPECT_EQ(Server->GetCounters().MadeRoom, 1u);
    for (const int32 Other : {0, 2, 3})
        EXPECT_TRUE(Closed(*Crowds[Other]).empty()) << Other;
}

TEST_F(FullTransport, ANewcomerWhenEverySlotHoldsAPlayerHearsThatTheServerIsBusy)
{
    for (const FPeerId Peer : Peers)
        Server->MarkJoined(Peer);
    Connect();
    ASSERT_TRUE(PumpUntil([&] { return Client->GetFailure().has_value(); }));
    EXPECT_EQ(Client->GetFailure()->Text, "The server is busy");
    EXPECT_EQ(Client->GetFailure()->Type, ENetworkFailure::FailureReceived);
    EXPECT_TRUE(LetGo.empty());
    EXPECT_EQ(Server->GetCounters().TurnedAwayBusy, 1u);
}
