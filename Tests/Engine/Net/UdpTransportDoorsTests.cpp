#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/NetClient.h"
#include "Engine/Net/Transport/Transport.h"
#include "Support/Engine/BareClients.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <span>
#include <thread>

namespace
{
constexpr uint32 Busy = 2;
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
    // It has been joining for less than ten seconds: it gives way to a quieter network, and hears only that the server
    // is busy, not that it took too long.
    EXPECT_EQ(Crowds[1]->GetClients()[Evicted[0]].Farewell, Busy);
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

// Four networks that hold nothing send a few hundred valid requests at once, far more than clients would: each is given
// room once, the rest go unanswered, and a newcomer after them still gets in.
TEST_F(FullTransport, NetworksThatAskForRoomTooOftenAreAnsweredFromAnAllowanceAndANewcomerStillGetsIn)
{
    constexpr int32 Networks = 4, RequestsEach = 50;
    for (int32 Network = 0; Network < Networks; ++Network)
    {
        Crowds.push_back(std::make_unique<FBareClients>(Printf("127.8%d.0.2", Network), RequestsEach + 1, ""));
        Crowds.back()->AskForChallenge(Server->GetLocalPort());
    }
    const std::span Flooders(Crowds.end() - Networks, Crowds.end());
    ASSERT_TRUE(PumpUntil(
        [&] { return std::ranges::all_of(Flooders, [](const auto& Flooder) { return Flooder->HasAnswer(); }); }));
    const FTransportCounters Before = Server->GetCounters();
    for (const auto& Flooder : Flooders)
        Flooder->AbandonHandshakes(Server->GetLocalPort(), RequestsEach, FBareClients::EHandshake::Answered);
    const auto HeardAll = [&] {
        return Server->GetCounters().AnsweredRequests - Before.AnsweredRequests == uint64(Networks * RequestsEach);
    };
    ASSERT_TRUE(PumpUntil(HeardAll));

    const FTransportCounters After = Server->GetCounters();
    // One ask each at once; one more a network in seven seconds, however slowly this machine runs.
    const uint64 Given = (After.MadeRoom - Before.MadeRoom) + (After.TurnedAwayBusy - Before.TurnedAwayBusy);
    EXPECT_GE(Given, uint64(Networks));
    EXPECT_LE(Given, uint64(Networks * 2));
    EXPECT_EQ(After.OverAllowance - Before.OverAllowance, uint64(Networks * RequestsEach) - Given);

    Connect();
    ASSERT_TRUE(PumpUntil([&] { return Client->GetServerConnection() || Client->GetFailure(); }));
    EXPECT_FALSE(Client->GetFailure()) << Client->GetFailure()->Text;
    EXPECT_EQ(Server->GetCounters().MadeRoom, After.MadeRoom + 1);
}

namespace
{
struct FListener
{
    FListener()
    {
        std::string Error;
        EXPECT_TRUE(Transport->Listen(0, Error)) << Error;
    }

    // Polls until each has the answer to the challenge.
    bool Challenge(const std::vector<FBareClients*>& Clients)
    {
        for (FBareClients* Client : Clients)
            Client->AskForChallenge(Transport->GetLocalPort());
        const auto AllAnswered = [&] { return std::ranges::all_of(Clients, &FBareClients::HasAnswer); };
        for (const double End = FPlatformTime::RealSeconds() + 10;
             !AllAnswered() && FPlatformTime::RealSeconds() < End;)
        {
            Poll();
            for (FBareClients* Client : Clients)
                Client->Service(0);
        }
        return AllAnswered();
    }

    void Poll(double Seconds = 0)
    {
        const double End = FPlatformTime::RealSeconds() + Seconds;
        do
            Transport->Poll(Events);
        while (FPlatformTime::RealSeconds() < End);
    }

    std::vector<FTransportEvent> Connected() const
    {
        std::vector<FTransportEvent> Found;
        std::ranges::copy_if(Events, std::back_inserter(Found), [](const FTransportEvent& Event) {
            return Event.Type == FTransportEvent::EType::Connected;
        });
        return Found;
    }

    const std::unique_ptr<INetTransport> Transport = MakeUdpTransport();
    std::vector<FTransportEvent> Events;
};
} // namespace

// Ten addresses of five networks start more handshakes than the transport keeps after one from a sixth network has
// begun his: the busiest networks give theirs up, and his is kept until he finishes it.
TEST(UdpTransportDoors, AnUnfinishedHandshakeOfAQuietNetworkOutlastsTheFloodOfBusyOnes)
{
    FListener Server;
    const int32 Port = Server.Transport->GetLocalPort();
    std::vector<std::unique_ptr<FBareClients>> Abandoners;
    std::vector<FBareClients*> ToChallenge;
    for (int32 Index = 0; Index < 10; ++Index)
    {
        Abandoners.push_back(
            std::make_unique<FBareClients>(Printf("127.%d.0.%d", 60 + Index / 2, 2 + Index % 2), 16, ""));
        ToChallenge.push_back(Abandoners.back().get());
    }
    ASSERT_TRUE(Server.Challenge(ToChallenge));

    FBareClients Newcomer("127.9.0.2", 1, "");
    Newcomer.Connect(Port, "");
    Newcomer.Service(0.05);
    Server.Poll(0.05);
    // He hears the challenge and asks again; the server answers, and he waits.
    Newcomer.Service(0.05);
    Server.Poll(0.05);
    ASSERT_EQ(Server.Transport->GetCounters().AnsweredRequests, 1u);
    for (const auto& Abandoner : Abandoners)
        Abandoner->AbandonHandshakes(Port, 8, FBareClients::EHandshake::Answered);
    Server.Poll(0.2);
    // 81 handshakes, of which 72 are kept.
    EXPECT_EQ(Server.Transport->GetCounters().DroppedHandshakes, 9u);

    for (const double End = FPlatformTime::RealSeconds() + 10;
         Server.Connected().empty() && FPlatformTime::RealSeconds() < End;)
    {
        Newcomer.Service(0);
        Server.Poll();
    }
    ASSERT_EQ(Num(Server.Connected()), 1);
    EXPECT_TRUE(Server.Transport->GetPeerAddress(Server.Connected()[0].Peer).starts_with("127.9.0.2:"));
    EXPECT_FALSE(Newcomer.GetClients()[0].bClosed);
}

// Networks that begin handshakes with valid answers at a high rate, each with a new connection, and never finish one,
// for four seconds at 60 polls a second: newcomers from quiet networks, one every half second, each get in at once or
// on the transport's repeat of his request, and stay in.
TEST(UdpTransportDoors, NewcomersGetInWhileManyNetworksBeginHandshakesThatTheyNeverFinish)
{
    struct FCase
    {
        int32 Networks;
        double PerSecond;
    };
    for (const FCase Case : {FCase{100, 41000}, FCase{80, 20000}, FCase{300, 41000}})
    {
        SCOPED_TRACE(Printf("%d networks, %.0f requests a second", Case.Networks, Case.PerSecond));
        FListener Server;
        const int32 Port = Server.Transport->GetLocalPort();
        std::vector<std::unique_ptr<FBareClients>> Flood;
        std::vector<FBareClients*> ToChallenge;
        for (int32 Index = 0; Index < Case.Networks; ++Index)
        {
            Flood.push_back(
                std::make_unique<FBareClients>(Printf("127.%d.%d.2", 100 + Index / 256, Index % 256), 16, ""));
            ToChallenge.push_back(Flood.back().get());
        }
        ASSERT_TRUE(Server.Challenge(ToChallenge));

        constexpr int32 NewcomerCount = 4;
        std::vector<std::unique_ptr<FBareClients>> Newcomers;
        std::vector<double> Asked, JoinSeconds(NewcomerCount, -1);
        const double Start = FPlatformTime::RealSeconds();
        double Sent = 0;
        // A network whose answer is getting old asks for a new one instead, which does not wait for this server.
        std::vector<double> AskedAt(Case.Networks, 0);
        const auto SendFlood = [&](int32 Each) {
            for (int32 Index = 0; Index < Case.Networks; ++Index)
            {
                FBareClients& Network = *Flood[Index];
                if (Network.HasAnswer())
                {
                    Network.AbandonHandshakes(Port, Each, FBareClients::EHandshake::Answered);
                    Sent += Each;
                    continue;
                }
                if (FPlatformTime::RealSeconds() > AskedAt[Index] + 0.5)
                    Network.AskForChallenge(Port), AskedAt[Index] = FPlatformTime::RealSeconds();
                Network.Service(0);
            }
        };
        for (double Now = Start; Now < Start + 4; Now = FPlatformTime::RealSeconds())
        {
            // The newcomers' datagrams come amid those of the flood.
            const int32 Each = int32((Now - Start) * Case.PerSecond - Sent) / Case.Networks;
            SendFlood(Each / 2);
            if (Num(Newcomers) < NewcomerCount && Now >= Start + 1 + 0.5 * Num(Newcomers))
            {
                Newcomers.push_back(std::make_unique<FBareClients>(Printf("127.9.%d.2", Num(Newcomers)), 1, ""));
                Newcomers.back()->Connect(Port, "");
                Asked.push_back(Now);
            }
            for (int32 Index = 0; Index < Num(Newcomers); ++Index)
            {
                Newcomers[Index]->Service(0);
                if (JoinSeconds[Index] < 0 && Newcomers[Index]->GetClients()[0].bConnected)
                    JoinSeconds[Index] = FPlatformTime::RealSeconds() - Asked[Index];
            }
            SendFlood(Each - Each / 2);
            Server.Poll();
            if (const double Left = Now + 1.0 / 60 - FPlatformTime::RealSeconds(); Left > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(Left));
        }
        // However slowly this machine runs, at half the rate at least.
        EXPECT_GT(Sent, Case.PerSecond * 2);
        ASSERT_EQ(Num(Newcomers), NewcomerCount);
        for (int32 Index = 0; Index < NewcomerCount; ++Index)
        {
            const FBareClients::FClient& Newcomer = Newcomers[Index]->GetClients()[0];
            std::printf("newcomer %d in after %.2f s\n", Index, JoinSeconds[Index]);
            EXPECT_TRUE(Newcomer.bConnected && !Newcomer.bClosed) << Index << ": farewell " << Newcomer.Farewell;
        }
    }
}

TEST(UdpTransportDoors, ANetworkKeepsNoMoreThanSixteenHandshakesUnfinished)
{
    FListener Server;
    for (const char* Address : {"127.60.0.2", "127.60.0.3", "127.60.0.4"})
    {
        FBareClients Abandoner(Address, 16, "");
        ASSERT_TRUE(Server.Challenge({&Abandoner}));
        Abandoner.AbandonHandshakes(Server.Transport->GetLocalPort(), 8, FBareClients::EHandshake::Answered);
        Server.Poll(0.1);
    }
    // Beyond its share, a handshake is dropped once it has had time for a slow round trip.
    EXPECT_EQ(Server.Transport->GetCounters().DroppedHandshakes, 0u);
    Server.Poll(1.2);
    EXPECT_EQ(Server.Transport->GetCounters().DroppedHandshakes, 8u);
}

// They come in only to hear that they are too old, one a network at a time, and a few in all.
TEST(UdpTransportDoors, OldClientsComeInOneANetworkAtATime)
{
    FListener Server;
    FBareClients SameNetwork("127.40.0.2", 2, ""), Other("127.41.0.2", 1, ""), New("127.42.0.2", 1, "");
    SameNetwork.Connect(Server.Transport->GetLocalPort(), "", FBareClients::EHandshake::Old);
    SameNetwork.Connect(Server.Transport->GetLocalPort(), "", FBareClients::EHandshake::Old);
    Other.Connect(Server.Transport->GetLocalPort(), "", FBareClients::EHandshake::Old);
    New.Connect(Server.Transport->GetLocalPort(), "");
    for (const double End = FPlatformTime::RealSeconds() + 0.5; FPlatformTime::RealSeconds() < End;)
    {
        Server.Poll();
        for (FBareClients* Clients : {&SameNetwork, &Other, &New})
            Clients->Service(0);
    }
    std::map<std::string, bool> OldByNetwork;
    for (const FTransportEvent& Event : Server.Connected())
        OldByNetwork[Str::Split(Server.Transport->GetPeerAddress(Event.Peer), ".")[1]] = Event.bOldPeer;
    EXPECT_EQ(OldByNetwork, (std::map<std::string, bool>{{"40", true}, {"41", true}, {"42", false}}));
    EXPECT_EQ(Num(Server.Connected()), 3);
    EXPECT_GE(Server.Transport->GetCounters().RefusedRequests, 1u);
}
