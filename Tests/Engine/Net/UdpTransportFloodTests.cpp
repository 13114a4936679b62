#include "Engine/Core/Clock.h"
#include "Engine/Net/Transport/ChallengeBudget.h"
#include "Engine/Net/Transport/Transport.h"
#include "Support/Engine/BareClients.h"
#include "Support/Engine/ChallengeFlood.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int32 PerPoll = FChallengeBudget::AnswersPerPoll;
constexpr double AtOnce = FChallengeBudget::AnswersPerBlockAtOnce;
constexpr double PerSecond = FChallengeBudget::AnswersPerBlockPerSecond;

// The most answers that a flood from so many networks can get in that time.
double GetMostAnswers(int32 Networks, double Seconds)
{
    return Networks * (AtOnce + PerSecond * Seconds) + FChallengeBudget::SpareAnswersAtOnce +
           FChallengeBudget::SpareAnswersPerSecond * Seconds;
}

std::unique_ptr<INetTransport> ListenAnywhere()
{
    std::unique_ptr<INetTransport> Server = MakeUdpTransport();
    std::string Error;
    EXPECT_TRUE(Server->Listen(0, Error)) << Error;
    return Server;
}

void Poll(INetTransport& Server)
{
    std::vector<FTransportEvent> Events;
    Server.Poll(Events);
}
} // namespace

TEST(UdpTransportFlood, OnePollAnswersNoMoreFirstRequestsThanItsBudgetAndCountsEveryByte)
{
    const std::unique_ptr<INetTransport> Server = ListenAnywhere();
    // Eight networks, which may have more answers at once than one poll gives.
    FChallengeFlood Flood(MakeFloodAddresses(90, 8, 2), Server->GetLocalPort());
    constexpr int32 Sent = 1000;
    Flood.Send(Sent);
    ASSERT_EQ(Flood.GetSent(), Sent);
    Poll(*Server);

    const FTransportCounters Counters = Server->GetCounters();
    EXPECT_EQ(Counters.ChallengesAnswered, PerPoll);
    EXPECT_EQ(Counters.ChallengesDropped, Sent - PerPoll);
    EXPECT_EQ(Counters.ChallengesDroppedBytes, (Sent - PerPoll) * FChallengeFlood::DatagramBytes);
    EXPECT_EQ(Counters.RefusedRequests, 0);
    EXPECT_EQ(Counters.BytesIn, Sent * FChallengeFlood::DatagramBytes);
    EXPECT_GE(Counters.BytesOut, PerPoll * sizeof(uint32));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Flood.CountAnswers(), PerPoll);
}

TEST(UdpTransportFlood, AClientConnectsWhileNetworksFloodTheServerWithFirstRequests)
{
    const std::unique_ptr<INetTransport> Server = ListenAnywhere();
    constexpr int32 Networks = 8;
    FChallengeFlood Flood(MakeFloodAddresses(90, Networks, 8), Server->GetLocalPort());
    FBareClients Client("127.0.0.1", 1, "");
    constexpr double Seconds = 3;
    const double Start = FPlatformTime::RealSeconds();
    bool bAsked = false;
    const auto IsConnected = [&] { return bAsked && Client.GetClients()[0].bConnected; };
    while (FPlatformTime::RealSeconds() < Start + Seconds && !IsConnected())
    {
        Flood.SendAtRate(50000);
        Poll(*Server);
        if (!bAsked && FPlatformTime::RealSeconds() > Start + 0.5)
            bAsked = true, Client.Connect(Server->GetLocalPort(), "");
        if (bAsked)
            Client.Service(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(bAsked);
    EXPECT_TRUE(IsConnected()) << Client.GetClients()[0].Failure;

    const double Elapsed = FPlatformTime::RealSeconds() - Start;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Poll(*Server);
    const FTransportCounters Counters = Server->GetCounters();
    EXPECT_GT(Flood.GetSent(), 10000);
    // The spare answers, and each network its allowance, which it has whole at the start and earns again as it goes.
    EXPECT_LE(Flood.CountAnswers(), GetMostAnswers(Networks, Elapsed));
    EXPECT_LE(Counters.ChallengesAnswered, GetMostAnswers(Networks, Elapsed) + 2);
    // A loaded machine may keep the poll waiting until the socket overflows.
    const uint64 Judged = Counters.ChallengesAnswered + Counters.ChallengesDropped;
    EXPECT_GE(Judged, Flood.GetSent() / 2);
    EXPECT_GE(Counters.BytesIn, Judged * FChallengeFlood::DatagramBytes);
}

TEST(UdpTransportFlood, AClientWhoseFirstRequestWentUnansweredGetsInWhenItAsksAgain)
{
    const std::unique_ptr<INetTransport> Server = ListenAnywhere();
    FChallengeFlood Flood(MakeFloodAddresses(90, 8, 2), Server->GetLocalPort());
    FBareClients Client("127.0.0.1", 1, "");
    // The poll's answers go to the flood that came first.
    Flood.Send(1000);
    Client.Connect(Server->GetLocalPort(), "");
    Client.Service(0);
    const double Start = FPlatformTime::RealSeconds();
    Poll(*Server);
    EXPECT_EQ(Server->GetCounters().ChallengesDropped, 1001 - PerPoll);

    while (!Client.GetClients()[0].bConnected && FPlatformTime::RealSeconds() < Start + 10)
    {
        Poll(*Server);
        Client.Service(0.005);
    }
    EXPECT_TRUE(Client.GetClients()[0].bConnected) << Client.GetClients()[0].Failure;
    // Not at once: the transport asks again after half a second or more.
    EXPECT_GE(FPlatformTime::RealSeconds() - Start, 0.3);
    std::printf("connected after %.2f s\n", FPlatformTime::RealSeconds() - Start);
}

// Made-up first requests from other addresses of a newcomer's own network, a few a second, each frame's before his:
// the server has answers to spare, so they cost him nothing, even after a burst has spent the network's allowance.
TEST(UdpTransportFlood, AFewMadeUpFirstRequestsFromANewcomersNetworkDoNotKeepHimOut)
{
    for (const double Rate : {50.0, 200.0})
    {
        SCOPED_TRACE(Rate);
        const std::unique_ptr<INetTransport> Server = ListenAnywhere();
        FChallengeFlood Flood(MakeFloodAddresses(0, 1, 8), Server->GetLocalPort());
        for (int32 Burst = 0; Burst < 3; ++Burst)
        {
            Flood.Send(2 * PerPoll);
            Poll(*Server);
        }
        Flood.SendAtRate(Rate);

        FBareClients Client("127.0.0.1", 1, "");
        Client.Connect(Server->GetLocalPort(), "");
        const double Start = FPlatformTime::RealSeconds();
        for (double Frame = Start; !Client.GetClients()[0].bConnected && Frame < Start + 5; Frame += 1.0 / 60)
        {
            Poll(*Server);
            Flood.SendAtRate(Rate);
            Client.Service(0);
            std::this_thread::sleep_for(std::chrono::duration<double>(Frame + 1.0 / 60 - FPlatformTime::RealSeconds()));
        }
        const double Joined = FPlatformTime::RealSeconds() - Start;
        EXPECT_TRUE(Client.GetClients()[0].bConnected) << Client.GetClients()[0].Failure;
        EXPECT_LT(Joined, 1.0);
        std::printf("at %.0f made-up requests a second: connected after %.2f s\n", Rate, Joined);
    }
}
