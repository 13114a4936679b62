#include "Engine/Framework/GameStateBase.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Net/NetDriver.h"
#include "Probe.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
using Replication = FProbeTest;

struct Links : FProbeTest, testing::WithParamInterface<FLinkConditions>
{
    // Two seconds of changes and calls in both directions; then everyone must have heard the same, in order.
    void PlayAndCompare(const std::vector<FTestMachine*>& Clients)
    {
        AProbe* Probe = SpawnProbe(Clients[0]);
        ASSERT_TRUE(Session.RunUntil([&] { return Clients[0]->Find(Probe); }));

        std::vector<std::string> ToOwner, ToOthers, ToServer;
        for (int32 Frame = 1; Frame <= 120; ++Frame)
        {
            Probe->Count = Frame;
            Probe->Words.push_back(std::to_string(Frame));
            Probe->SetActorLocation({Frame * 10.0, -5, 0});
            Probe->MulticastSay(Frame);
            Probe->ClientSay(Frame);
            Clients[0]->Find(Probe)->ServerSay(Frame);
            Session.Step();

            for (auto* Expected : {&ToOwner, &ToOthers})
                Expected->insert(Expected->end(), {Printf("count %d", Frame), Printf("all %d", Frame)});
            ToOwner.push_back(Printf("client %d", Frame));
            ToServer.push_back(Printf("server %d", Frame));
        }
        Session.Run(8);

        for (const FTestMachine* Client : Clients)
        {
            const AProbe* Copy = Client->Find(Probe);
            ASSERT_TRUE(Copy);
            EXPECT_EQ(Copy->Words, Probe->Words);
            EXPECT_TRUE(Copy->GetActorLocation().Equals({1200, -5, 0}, 0.1));
            EXPECT_EQ(std::vector(Copy->Diary->begin() + 1, Copy->Diary->end()),
                      Client == Clients[0] ? ToOwner : ToOthers);
            EXPECT_EQ(Num(Client->GetWorld().GetActors<APlayerState>()), 3);
            EXPECT_EQ(Num(Client->GetWorld().GetActors<APlayerController>()), 1);
            EXPECT_THAT(Client->Failures, IsEmpty());
        }
        std::erase_if(*Probe->Diary, [](const std::string& Line) { return !Line.starts_with("server"); });
        EXPECT_EQ(*Probe->Diary, ToServer);
    }
};
} // namespace

TEST_P(Links, ThreeClientsAgreeWithTheServerBeforeAndAfterATravel)
{
    const std::vector Clients{&Session.Join("", GetParam()), &Session.Join("", GetParam()),
                              &Session.Join("", GetParam())};
    PlayAndCompare(Clients);

    Server.GetEngine().ServerTravel("/Game/Maps/Test?Round=2");
    Session.Run(15);
    EXPECT_EQ(Server.GetGameMode()->OptionsString, "?Round=2");
    for (const FTestMachine* Client : Clients)
        ASSERT_TRUE(Client->HasJoined() && !Client->GetWorld().FindActor<AProbe>());
    PlayAndCompare(Clients);
}

TEST_P(Links, PingLossAndClockAreMeasured)
{
    Session.Run(5);
    const FTestMachine& Client = Session.Join("", GetParam());
    Session.Run(10);

    EXPECT_NEAR(Client.GetController()->PlayerState->GetPingInMilliseconds(), GetParam().LagMs + 25, 26);
    // The clock goes out thirty times a second.
    EXPECT_NEAR(Client.GetController()->GetNetConnection()->GetLostPackets(), GetParam().LossPercent * 4,
                GetParam().LossPercent * 2);
    // The replicated time is half a round trip old when it lands, and the client adds half its ping back: its
    // estimate is the server's present, give or take the frames that the ping also counts.
    const double Behind = Server.GetWorld().GetTimeSeconds() -
                          Client.GetWorld().GetGameState<AGameStateBase>()->GetServerWorldTimeSeconds();
    EXPECT_NEAR(Behind, 0, 0.035);
}

INSTANTIATE_TEST_SUITE_P(Replication, Links,
                         testing::Values(FLinkConditions{0, 0}, FLinkConditions{150, 5}, FLinkConditions{400, 25}),
                         [](const auto& Info) { return Printf("%.0fms", Info.param.LagMs); });

TEST_F(Replication, ActorsThatNameEachOtherAreWholeBeforeNotifiesAndBeginPlay)
{
    const FTestMachine& Early = Session.Join();
    AProbe* First = SpawnProbe();
    AProbe* Second = SpawnProbe();
    First->Count = 1;
    Second->Count = 2;
    First->Friend = Second;
    Second->Friend = First;
    const FTestMachine& Late = Session.Join();

    for (const FTestMachine* Client : {&Early, &Late})
    {
        EXPECT_THAT(*Client->Find(First)->Diary, ElementsAre("count 1", "friend 2", "begin 1"));
        EXPECT_THAT(*Client->Find(Second)->Diary, ElementsAre("count 2", "friend 1", "begin 2"));
    }
    EXPECT_THAT(*First->Diary, ElementsAre("begin 0"));
}

TEST_F(Replication, ACallArrivesBehindEverythingElseOfItsFrame)
{
    const FTestMachine& Client = Session.Join();
    AProbe* Old = SpawnProbe();
    for (int32 Frame = 1; Frame <= 2; ++Frame)
    {
        Session.Step();
        AProbe* New = SpawnProbe();
        Old->MulticastPointAt(New);
        New->Count = Old->Count = Frame;
    }
    Session.Step();
    EXPECT_THAT(*Client.Find(Old)->Diary, ElementsAre("begin 0", "count 1", "point 1", "count 2", "point 2"));
}

TEST_F(Replication, NotifiesRunForNewsOnly)
{
    const FTestMachine& Client = Session.Join();
    AProbe* Probe = SpawnProbe();
    Probe->Friend = SpawnProbe();
    Session.Run(0.1);
    AProbe* Copy = Client.Find(Probe);
    Copy->Diary->clear();

    Copy->Count = Probe->Count = 7;
    Probe->Friend->Destroy();
    Session.Run(0.1);
    EXPECT_THAT(*Copy->Diary, ElementsAre("friend -1"));
}

TEST_F(Replication, ConditionsFollowTheOwner)
{
    const FTestMachine& Anna = Session.Join();
    const FTestMachine& Bert = Session.Join();
    AProbe* Probe = SpawnProbe(&Anna);
    const auto SeenBy = [&](const FTestMachine& Client) {
        return std::pair(Client.Find(Probe)->Secret, Client.Find(Probe)->Gossip);
    };

    for (const int32 Value : {1, 2})
    {
        Probe->Secret = Probe->Gossip = Value;
        Session.Run(0.1);
        EXPECT_EQ(SeenBy(Anna), std::pair(Value, 0));
        EXPECT_EQ(SeenBy(Bert), std::pair(0, Value));
    }

    Probe->SetOwner(Server.Find(Bert.GetController()));
    Session.Run(0.1);
    EXPECT_EQ(SeenBy(Anna), std::pair(2, 2));
    EXPECT_EQ(SeenBy(Bert), std::pair(2, 2));
    EXPECT_EQ(Anna.Find(Probe)->GetLocalRole(), ROLE_SimulatedProxy);
    EXPECT_EQ(Bert.Find(Probe)->GetLocalRole(), ROLE_AutonomousProxy);
}

TEST_F(Replication, CallsArriveBetweenCreationAndDestruction)
{
    const FTestMachine& Client = Session.Join("", {.LagMs = 100});
    AProbe* Probe = SpawnProbe();
    Probe->MulticastFlash();
    AProbe* Passing = SpawnProbe();
    Passing->Count = 5;
    Probe->MulticastPointAt(Passing);
    Passing->Destroy();
    Probe->MulticastPointAt(Passing);
    Probe->MulticastPointAt(Server.GetGameMode());
    Session.Run(0.5);

    const auto Diary = Client.Find(Probe)->Diary;
    Probe->MulticastFlash();
    Probe->Destroy();
    Session.Run(0.5);
    EXPECT_THAT(*Diary, ElementsAre("begin 0", "flash", "point 5", "point -1", "point -1", "flash", "end"));
    EXPECT_THAT(Client.GetWorld().GetActors<AProbe>(), IsEmpty());
}

TEST_F(Replication, ServerCallsCountOnlyFromTheOwner)
{
    const FTestMachine& Owner = Session.Join();
    const FTestMachine& Cheat = Session.Join();
    AProbe* Probe = SpawnProbe(&Owner);
    Session.Run(0.1);

    Cheat.Find(Probe)->SetOwner(Cheat.GetController());
    Cheat.Find(Probe)->ServerSay(1);
    Owner.Find(Probe)->ServerSay(2);
    Session.Run(0.1);
    EXPECT_THAT(*Probe->Diary, ElementsAre("begin 0", "server 2"));
}

TEST_F(Replication, ALargeReliableBurstPasses)
{
    const FTestMachine& Client = Session.Join("", {150, 5});
    AProbe* Probe = SpawnProbe(&Client);
    std::vector<uint8> Sent;
    for (uint8 Piece = 0; Piece < 200; ++Piece)
    {
        Probe->ClientChunk(std::vector<uint8>(1000, Piece));
        Sent.insert(Sent.end(), 1000, Piece);
    }
    Session.Run(3);
    EXPECT_EQ(Client.Find(Probe)->Bytes, Sent);
}

TEST_F(Replication, ARestingPlaceArrivesEvenWhenEveryMovementUpdateWasLost)
{
    FTestMachine& Client = Session.Join();
    AProbe* Probe = SpawnProbe();
    Session.Run(1);
    Client.Link.LossPercent = 100;
    Probe->SetActorLocation({100, 200, 300});
    Session.Run(2);
    EXPECT_TRUE(Client.Find(Probe)->GetActorLocation().Equals({100, 200, 300}, 0.1));
}

TEST_F(Replication, OnlyWhatMovesCostsBandwidth)
{
    const FTestMachine& Client = Session.Join();
    const FNetTraffic& Traffic = Client.GetEngine().GetNetDriver()->GetIncoming();
    std::vector<AProbe*> Probes(100);
    std::ranges::generate(Probes, [&] { return SpawnProbe(); });
    Session.Run(3);
    EXPECT_LT(Traffic.BytesPerSecond, 2600);

    for (int32 Frame = 0; Frame < 180; ++Frame)
    {
        for (AProbe* Probe : std::span(Probes).first(23))
            Probe->SetActorLocation({5000.0 + Frame, -5000, 300});
        Session.Step();
    }
    EXPECT_THAT(Traffic.BytesPerSecond, testing::AllOf(testing::Gt(10000), testing::Lt(14500)));
}
