#include "Backend/VornVersion.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Url.h"
#include "Engine/World/World.h"
#include "Support/Engine/BareClients.h"
#include "Support/Engine/Program.h"
#include "UdpClient.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::StartsWith;
using EHandshake = FBareClients::EHandshake;

namespace
{
int32 GetPort(FProgram& Server)
{
    return FURL::Parse(Server.WaitForAddress())->Port;
}

// Connections from many networks, one address of each, that say hello and never join, each address keeping as many as
// it may be joining at once (or fewer), and opening another as soon as one is let go.
class FDoorHolders
{
public:
    FDoorHolders(int32 InPort, int32 Networks, int32 InPerAddress) : Port(InPort), PerAddress(InPerAddress)
    {
        for (int32 Network = 0; Network < Networks; ++Network)
        {
            Crowds.push_back(std::make_unique<FBareClients>(Printf("127.%d.%d.2", 10 + Network / 256, Network % 256),
                                                            2 * PerAddress, VornGetProjectVersion()));
            Crowds.back()->bJoinWhenWelcomed = false;
        }
    }

    void Service()
    {
        for (const auto& Crowd : Crowds)
        {
            const auto IsOpen = [](const FBareClients::FClient& Client) { return !Client.bClosed; };
            for (auto Open = std::ranges::count_if(Crowd->GetClients(), IsOpen); Open < PerAddress; ++Open)
                Crowd->Connect(Port, "?VornName=Holder");
            Crowd->Service(0);
        }
    }

    int32 CountHeld() const
    {
        return Count([](const FBareClients::FClient& Client) { return Client.bConnected && !Client.bClosed; });
    }

    int32 Count(const std::function<bool(const FBareClients::FClient&)>& Predicate) const
    {
        int32 Found = 0;
        for (const auto& Crowd : Crowds)
            Found += static_cast<int32>(std::ranges::count_if(Crowd->GetClients(), Predicate));
        return Found;
    }

private:
    const int32 Port;
    const int32 PerAddress;
    std::vector<std::unique_ptr<FBareClients>> Crowds;
};

// Ticks the client, and the others between its frames, until it plays or fails. The seconds that it took.
double JoinMeanwhile(FUdpClient& Newcomer, const std::function<void()>& Meanwhile)
{
    const double Start = FPlatformTime::RealSeconds();
    while (Newcomer.Failure.empty() && !Newcomer.World().LocalPlayerController.IsValid() &&
           FPlatformTime::RealSeconds() < Start + FProgram::PatienceSeconds)
    {
        Newcomer.Tick();
        Meanwhile();
    }
    return FPlatformTime::RealSeconds() - Start;
}
} // namespace

namespace
{
// Newcomers, each from a network of its own, that come one after another at even intervals while the others go on,
// and each must join: the seconds that each took.
std::vector<double> JoinOneAfterAnother(int32 Port, int32 Count, double IntervalSeconds,
                                        const std::function<void()>& Meanwhile)
{
    std::vector<std::unique_ptr<FBareClients>> Newcomers;
    std::vector<double> Started, Took(Count, -1);
    const double Start = FPlatformTime::RealSeconds();
    const auto IsSettled = [](const FBareClients& Newcomer) {
        return Newcomer.GetClients()[0].bJoined || Newcomer.GetClients()[0].bClosed;
    };
    while (
        FPlatformTime::RealSeconds() < Start + Count * IntervalSeconds + FProgram::PatienceSeconds &&
        (Num(Newcomers) < Count || !std::ranges::all_of(Newcomers, [&](const auto& New) { return IsSettled(*New); })))
    {
        const double Now = FPlatformTime::RealSeconds();
        if (Num(Newcomers) < Count && Now >= Start + Num(Newcomers) * IntervalSeconds)
        {
            Newcomers.push_back(
                std::make_unique<FBareClients>(Printf("127.1.%d.1", Num(Newcomers)), 1, VornGetProjectVersion()));
            Newcomers.back()->Connect(Port, Printf("?VornName=Newcomer%d", Num(Newcomers)));
            Started.push_back(Now);
        }
        Meanwhile();
        for (int32 Index = 0; Index < Num(Newcomers); ++Index)
        {
            Newcomers[Index]->Service(0);
            if (Took[Index] < 0 && IsSettled(*Newcomers[Index]))
                Took[Index] = FPlatformTime::RealSeconds() - Started[Index];
        }
    }
    EXPECT_EQ(Num(Newcomers), Count);
    for (int32 Index = 0; Index < Num(Newcomers); ++Index)
    {
        const FBareClients::FClient& Newcomer = Newcomers[Index]->GetClients()[0];
        EXPECT_TRUE(Newcomer.bJoined) << "newcomer " << Index << " heard " << Newcomer.Farewell;
        EXPECT_EQ(Newcomer.Failure, "") << "newcomer " << Index;
        std::printf("newcomer %d, %.2f s after the first, took %.2f s\n", Index, Started[Index] - Start, Took[Index]);
    }
    return Took;
}

// Starts a server, lets the holders take every slot of its transport, however long a loaded machine takes to hand them
// out, and for some seconds more, and joins a newcomer while they go on. They are returned for a look at what they
// heard. Before him, so many others join one after another at the interval.
std::unique_ptr<FDoorHolders> JoinWhileHeld(int32 Networks, int32 PerAddress, double HeldSeconds = 0,
                                            int32 OthersBefore = 0, double IntervalSeconds = 0)
{
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    auto Holders = std::make_unique<FDoorHolders>(FURL::Parse(Address)->Port, Networks, PerAddress);
    for (const double End = FPlatformTime::RealSeconds() + 60;
         Holders->CountHeld() < 310 && FPlatformTime::RealSeconds() < End;)
        Holders->Service();
    EXPECT_GE(Holders->CountHeld(), 310);
    for (const double End = FPlatformTime::RealSeconds() + HeldSeconds; FPlatformTime::RealSeconds() < End;)
        Holders->Service();
    JoinOneAfterAnother(FURL::Parse(Address)->Port, OthersBefore, IntervalSeconds, [&] { Holders->Service(); });

    FUdpClient Newcomer(Address + "?VornName=Newcomer");
    const double Seconds = JoinMeanwhile(Newcomer, [&] { Holders->Service(); });
    EXPECT_TRUE(Newcomer.World().LocalPlayerController.IsValid()) << Newcomer.Failure;
    EXPECT_EQ(Newcomer.Failure, "");
    std::printf("the newcomer took %.2f s while %d connections of %d networks were held\n", Seconds,
                Holders->CountHeld(), Networks);
    EXPECT_TRUE(Newcomer.HearsFromServer()) << Newcomer.Failure;
    return Holders;
}
} // namespace

TEST(HostileNetwork, ANewcomerJoinsWhileFortyFourNetworksHoldTheConnectionsThatTheyMay)
{
    JoinWhileHeld(44, 8);
}

// Three times as many networks as the transport has slots each hold one joining connection, and come back at once when
// let go: a newcomer whose network holds none gets in whenever he comes, once they have held theirs a few seconds.
// Were the networks all to have their turn to ask for room at once, every slot would change hands in one wave, and
// for two seconds after each no one could be let go for him; newcomers a second and a half apart for six seconds
// would meet at least one of those.
TEST(HostileNetwork, ANewcomerJoinsWhileMoreNetworksThanSlotsHoldAJoiningConnectionEach)
{
    const auto Holders = JoinWhileHeld(1000, 1, 3, 5, 1.5);
    // A holder gave way to him, within ten seconds of coming, and heard that the server is busy.
    EXPECT_GE(Holders->Count([](const FBareClients::FClient& Client) { return Client.Farewell == 2; }), 1);
}

TEST(HostileNetwork, ANewcomerJoinsWhileTenAddressesAbandonThousandsOfHandshakesASecond)
{
    FProgram Server("KevraServer", {});
    const std::string Address = Server.WaitForAddress();
    const int32 Port = FURL::Parse(Address)->Port;
    // Two addresses in each of five networks.
    std::vector<std::unique_ptr<FBareClients>> Abandoners;
    for (int32 Index = 0; Index < 10; ++Index)
        Abandoners.push_back(
            std::make_unique<FBareClients>(Printf("127.%d.0.%d", 60 + Index / 2, 2 + Index % 2), 64, ""));

    // About 4,000 answered requests a second and 1,000 forged ones, however slowly the newcomer's frames go.
    constexpr double AnsweredPerSecond = 4000, ForgedPerSecond = 1000;
    const double Start = FPlatformTime::RealSeconds();
    int64 Answered = 0, Forged = 0;
    const auto Flood = [&] {
        const double Elapsed = FPlatformTime::RealSeconds() - Start;
        const int32 DueAnswered = static_cast<int32>((AnsweredPerSecond * Elapsed - Answered) / Num(Abandoners));
        const int32 DueForged = static_cast<int32>((ForgedPerSecond * Elapsed - Forged) / Num(Abandoners));
        for (const auto& Abandoner : Abandoners)
        {
            Abandoner->AbandonHandshakes(Port, DueAnswered, EHandshake::Answered);
            Abandoner->AbandonHandshakes(Port, DueForged, EHandshake::Forged);
            Abandoner->Service(0);
        }
        Answered += int64(DueAnswered) * Num(Abandoners);
        Forged += int64(DueForged) * Num(Abandoners);
    };
    for (const double End = Start + 2; FPlatformTime::RealSeconds() < End;)
        Flood();

    FUdpClient Newcomer(Address + "?VornName=Newcomer");
    const double Seconds = JoinMeanwhile(Newcomer, Flood);
    EXPECT_TRUE(Newcomer.World().LocalPlayerController.IsValid()) << Newcomer.Failure;
    EXPECT_EQ(Newcomer.Failure, "");
    const double Elapsed = FPlatformTime::RealSeconds() - Start;
    std::printf("the newcomer joined in %.2f s, while %.0f answered and %.0f forged requests a second were abandoned\n",
                Seconds, Answered / Elapsed, Forged / Elapsed);
    EXPECT_GT(Answered / Elapsed, 0.75 * AnsweredPerSecond);
    EXPECT_TRUE(Newcomer.HearsFromServer()) << Newcomer.Failure;
}

// A hundred networks, one address of each, begin some 40,000 handshakes a second with valid answers, each with a new
// connection, and never finish one: newcomers from other networks join one after another.
TEST(HostileNetwork, NewcomersJoinWhileAHundredNetworksBeginHandshakesThatTheyNeverFinish)
{
    FProgram Server("KevraServer", {});
    const int32 Port = GetPort(Server);
    std::vector<std::unique_ptr<FBareClients>> Flood;
    for (int32 Index = 0; Index < 100; ++Index)
        Flood.push_back(std::make_unique<FBareClients>(Printf("127.%d.%d.2", 100 + Index / 256, Index % 256), 64, ""));

    constexpr double PerSecond = 40000;
    const double Start = FPlatformTime::RealSeconds();
    int64 Sent = 0;
    const auto SendFlood = [&] {
        const int32 Each = static_cast<int32>(((FPlatformTime::RealSeconds() - Start) * PerSecond - Sent) / Num(Flood));
        for (const auto& Network : Flood)
        {
            Network->AbandonHandshakes(Port, Each, EHandshake::Answered);
            Network->Service(0);
        }
        Sent += int64(Each) * Num(Flood);
    };
    for (const double End = Start + 2; FPlatformTime::RealSeconds() < End;)
        SendFlood();
    JoinOneAfterAnother(Port, 6, 0.5, SendFlood);
    const double Elapsed = FPlatformTime::RealSeconds() - Start;
    std::printf("%.0f requests a second\n", Sent / Elapsed);
    EXPECT_GT(Sent / Elapsed, 0.75 * PerSecond);
}

TEST(HostileNetwork, AClientFromBeforeTheChallengeHearsThatItsVersionIsOld)
{
    FProgram Server("KevraServer", {});
    const int32 Port = GetPort(Server);
    // A few at once from one network, which share the old clients' lane one after another.
    FBareClients Old("127.0.0.1", 4, VornGetProjectVersion());
    for (int32 Count = 0; Count < 3; ++Count)
        Old.Connect(Port, "", EHandshake::Old);
    ASSERT_TRUE(Old.ServiceUntilSettled(30));
    std::vector<std::string> Failures;
    for (const FBareClients::FClient& Client : Old.GetClients())
        Failures.push_back(Client.Failure);
    EXPECT_THAT(Failures, Each(StartsWith("The server runs an incompatible version")));
}

TEST(HostileNetwork, ANetworkKeepsNoMoreThanSixtyFourConnectionsJoiningAtOnce)
{
    FProgram Server("KevraServer", {});
    const int32 Port = GetPort(Server);
    std::vector<std::unique_ptr<FBareClients>> Crowds;
    int32 Refused = 0;
    for (int32 Host = 2; Host <= 10; ++Host)
    {
        const std::string Address = Printf("127.70.0.%d", Host);
        Crowds.push_back(std::make_unique<FBareClients>(Address, 8, VornGetProjectVersion()));
        Crowds.back()->bJoinWhenWelcomed = false;
        for (int32 Count = 0; Count < 8; ++Count)
            Crowds.back()->Connect(Port, "");
        const auto HasConnectedOrClosed = [&] {
            return std::ranges::all_of(Crowds.back()->GetClients(), [](const FBareClients::FClient& Client) {
                return Client.bConnected || Client.bClosed;
            });
        };
        for (const double End = FPlatformTime::RealSeconds() + 30;
             !HasConnectedOrClosed() && FPlatformTime::RealSeconds() < End;)
            Crowds.back()->Service(0.01);
    }
    for (const auto& Crowd : Crowds)
        Crowd->Service(1);
    for (const auto& Crowd : Crowds)
        Refused += static_cast<int32>(std::ranges::count(
            Crowd->GetClients(), std::string("Too many connections from your network are still joining"),
            &FBareClients::FClient::Failure));
    EXPECT_EQ(Refused, 8);

    // Another network is not held back.
    FBareClients Player("127.71.0.2", 1, VornGetProjectVersion());
    Player.Connect(Port, "?VornName=Real");
    ASSERT_TRUE(Player.ServiceUntilSettled(20));
    EXPECT_EQ(Player.CountJoined(), 1) << Player.GetClients()[0].Failure;
}
