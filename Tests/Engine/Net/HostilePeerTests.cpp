/*
 * Plays peers that break the protocol and checks that they lose their own connection while the
 * others keep theirs. Most tests put hand-made bytes straight into the queue of a controller's
 * connection, let the session run so that they arrive, and then look at the player count, the
 * connections or the client's failures. The last two use bare transports that connect and then say
 * nothing. Several tests join a bystander first, who must still be there at the end, and make a
 * new client for every case so that no damage carries over.
 */
#include "Engine/Net/ClientReplicator.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/Net/Protocol.h"
#include "Probe.h"

#include <random>

namespace
{
using FBytes = std::vector<uint8>;

struct HostilePeer : FProbeTest
{
    // Queues the bytes as they are, so the server can be sent things that the client's own calls
    // would not write.
    static void Send(const FTestMachine& Client, const FBytes& Bytes)
    {
        Client.GetController()->GetNetConnection()->Queue(EPacketChannel::Reliable, Bytes);
    }

    // A well-framed message of any type whose first field is often the actor's id, followed by small numbers.
    FBytes MakeNoise(uint32 NetId)
    {
        FBytes Message;
        // Draws from twelve type numbers without regard to which of them this direction allows.
        WriteMessage(Message, static_cast<ENetMessage>(Random() % 12), nullptr, [&](FNetArchive& Ar) {
            if (Random() % 4 != 0)
                Ar(NetId);
            // Adds 0 to 47 bytes. About half are below 8, which look like plausible indices,
            // counts and flags and so get further into the parsing; the rest are any byte.
            for (uint32 Count = Random() % 48; Count > 0; --Count)
                Message.push_back(static_cast<uint8>(Random() % (Random() % 2 ? 8 : 256)));
        });
        return Message;
    }

    // The fixed seed makes the noise the same in every run, so a failure can be repeated. Each
    // test has its own fixture and starts the sequence afresh.
    std::mt19937 Random{1};
};
} // namespace

TEST_F(HostilePeer, AClientThatSendsNonsenseIsDroppedAlone)
{
    const FTestMachine& Bystander = Session.Join();
    using enum ENetMessage;
    const struct
    {
        const char* What;
        // Takes the probe because its id and the indices of its calls are known only once it has
        // been spawned.
        FBytes (*Make)(const AProbe&);
    } Cases[] = {
        {"unknown type",
         [](const AProbe&) {
             return FBytes{200, 0};
         }},
        {"length beyond the packet",
         [](const AProbe&) {
             // The length promises 100 bytes, but one follows.
             return FBytes{uint8(Call), 100, 1};
         }},
        {"a server's message", [](const AProbe& P) { return MakeMessage(Destroy, P.NetId); }},
        {"second hello", [](const AProbe&) { return MakeMessage(Hello, 1u, std::string("1.0"), std::string()); }},
        {"second join", [](const AProbe&) { return MakeMessage(Join, 1u); }},
        {"no such call", [](const AProbe& P) { return MakeMessage(Call, P.NetId, 99u); }},
        {"a multicast", [](const AProbe& P) { return MakeMessage(Call, P.NetId, P.MulticastSay.Index, 1); }},
        {"missing argument", [](const AProbe& P) { return MakeMessage(Call, P.NetId, P.ServerSay.Index); }},
        {"number too wide", [](const AProbe& P) { return MakeMessage(Call, P.NetId, P.ServerSay.Index, INT64_MAX); }},
        {"endless text",
         [](const AProbe& P) { return MakeMessage(Call, P.NetId, P.ServerAim.Index, 1.f, UINT32_MAX); }},
        {"not a number",
         [](const AProbe& P) {
             // Four bytes of 0xFF fill the 32 bits of a float, which is a NaN, in the place where
             // the row above sends 1.f. The text after it is well formed, so the number is the one
             // thing wrong.
             constexpr uint8 Ones = 0xFF;
             return MakeMessage(Call, P.NetId, P.ServerAim.Index, Ones, Ones, Ones, Ones, std::string("x"));
         }},
    };
    for (const auto& Case : Cases)
    {
        FTestMachine& Client = Session.Join();
        const AProbe* Probe = SpawnProbe(&Client);
        Send(Client, Case.Make(*Probe));
        Session.Run(0.1);
        // The one player left is the bystander. The diary must hold its first entry and nothing
        // more, which shows that the bad message was refused before any call ran.
        EXPECT_EQ(Server.GetGameMode()->GetNumPlayers(), 1) << Case.What;
        EXPECT_THAT(*Probe->Diary, testing::ElementsAre("begin 0")) << Case.What;
        Session.Quit(Client);
    }
    EXPECT_TRUE(Bystander.HasJoined());
}

TEST_F(HostilePeer, NoiseInEitherDirectionHarmsNoOneElse)
{
    const FTestMachine& Bystander = Session.Join();
    for (int32 Round = 0; Round < 300; ++Round)
    {
        FTestMachine& Client = Session.Join();
        AProbe* Probe = SpawnProbe(&Client);
        Session.Step();
        // Odd rounds send noise from the client to the server; even rounds use the server's
        // controller for that client, so the noise goes the other way.
        const APlayerController* Sender = Round % 2 ? Client.GetController() : Server.Find(Client.GetController());
        for (int32 Count = 0; Count < 4; ++Count)
            Sender->GetNetConnection()->Queue(EPacketChannel::Reliable, MakeNoise(Probe->NetId));
        Session.Run(0.05);
        // Clearing up after each round leaves the bystander as the one connection, which the count
        // at the end relies on.
        Probe->Destroy();
        Session.Quit(Client);
    }
    Session.Run(0.1);
    EXPECT_TRUE(Bystander.HasJoined());
    EXPECT_EQ(Num(Server.GetEngine().GetNetDriver()->GetConnections()), 1);
}

TEST_F(HostilePeer, AServerCannotMakeAClientSpawnAnUnreplicatedClass)
{
    const FTestMachine& Client = Session.Join();
    // The class named is that of the server's game mode, and the client must take the message as a
    // violation instead of spawning it.
    Server.Find(Client.GetController())
        ->GetNetConnection()
        ->Queue(EPacketChannel::Reliable,
                MakeMessage(ENetMessage::Spawn, 999u, ObjectClasses::GetId(*Server.GetGameMode()), false, FVector(),
                            FRotator(), FVector(1, 1, 1)));
    Session.Run(0.1);
    ASSERT_EQ(Num(Client.Failures), 1);
    EXPECT_EQ(Client.Failures[0].Type, ENetworkFailure::ProtocolViolation);
}

// Found by fuzzing: actors whose owners went round in a circle sent the client's every question about their
// connection round for ever, until its stack ran out.
TEST_F(HostilePeer, AServerCannotMakeActorsOwnEachOtherInACircle)
{
    // Stands in for the server's actor map while the messages are written. Writing needs just the
    // way from actor to id, with 0 for none, so the way back finds nothing.
    struct FIds final : INetActorMap
    {
        uint32 GetNetId(const AActor* Actor) override { return Actor ? Actor->NetId : 0; }
        AActor* FindActor(uint32) override { return nullptr; }
    } Ids;
    const struct
    {
        const char* What;
        // Pairs of indices into Probes: {0, 1}, {1, 0} makes probe 1 the owner of probe 0 and
        // probe 0 the owner of probe 1.
        std::vector<std::pair<int32, int32>> OwnedAndOwner;
        bool bThenNoSuchProperty = false;
    } Cases[] = {{"itself", {{0, 0}}},
                 {"each other", {{0, 1}, {1, 0}}},
                 {"three in a ring", {{0, 1}, {1, 2}, {2, 0}}},
                 {"each other, and then a property that is not there", {{0, 1}, {1, 0}}, true}};
    for (const auto& Case : Cases)
    {
        FTestMachine& Client = Session.Join();
        AProbe* const Probes[] = {SpawnProbe(), SpawnProbe(), SpawnProbe()};
        Session.Run(0.1);
        FBytes Bytes;
        // One message for each pair, all in one run of bytes, so the circle closes with the last
        // of them.
        for (const auto& [Owned, Owner] : Case.OwnedAndOwner)
            WriteMessage(Bytes, ENetMessage::Properties, &Ids, [&](FNetArchive& Ar) {
                // Index 0 is the property that carries the owner, and 999 is one that the probe
                // does not have.
                uint32 OwnerIndex = 0, NoSuchIndex = 999;
                AActor* OwnerActor = Probes[Owner];
                Ar(Probes[Owned]->NetId, OwnerIndex, OwnerActor);
                if (Case.bThenNoSuchProperty)
                    Ar(NoSuchIndex);
            });
        // Straight to the client's replicator first, whose world lives on after a bad message until the connection
        // has closed.
        auto& Replicator = static_cast<FClientReplicator&>(*Client.GetWorld().NetDriver);
        // Takes the bytes apart into a type and its block and hands them over one message at a
        // time, with no connection in between.
        for (FNetArchive Ar = FNetArchive::Reader(Bytes); Ar.GetBytesLeft() > 0;)
        {
            ENetMessage Type{};
            Ar(Type);
            Replicator.Receive(Type, ReadBlock(Ar));
        }
        // Asking for the connection follows the owners, so with a circle left in place this would
        // not return. Having no connection is the expected end.
        for (const AProbe* Probe : Probes)
            EXPECT_FALSE(Client.Find(Probe)->GetNetConnection()) << Case.What;

        // The same bytes again, now by way of the server's connection, where the client must
        // report the violation and not merely survive it.
        Server.Find(Client.GetController())->GetNetConnection()->Queue(EPacketChannel::Reliable, Bytes);
        Session.Run(0.1);
        ASSERT_EQ(Num(Client.Failures), 1) << Case.What;
        EXPECT_EQ(Client.Failures[0].Type, ENetworkFailure::ProtocolViolation) << Case.What;
        for (AProbe* Probe : Probes)
            Probe->Destroy();
        Session.Quit(Client);
    }
}

TEST_F(HostilePeer, APeerThatNeverSaysHelloOrStopsReadingLosesItsSlot)
{
    // A reference to the driver's own list, so the counts below follow the connections as they are
    // dropped.
    const auto& Connections = Server.GetEngine().GetNetDriver()->GetConnections();
    std::string Error;
    const std::unique_ptr<INetTransport> Mute = Session.GetNetwork().MakeTransport("10.9.9.9");
    ASSERT_TRUE(Mute->Connect(Server.Host, FURL::DefaultPort, Error));
    FTestMachine& Deaf = Session.Join();
    ASSERT_EQ(Num(Connections), 2);

    // Frozen only after it has joined, so it holds a full connection that no longer reads.
    Deaf.bFrozen = true;
    AProbe* Probe = SpawnProbe(&Deaf);
    // Queues 1000 pieces of 4000 bytes, four million in all, for a client that takes none of them.
    for (int32 Piece = 0; Piece < 1000; ++Piece)
        Probe->ClientChunk(FBytes(4000));
    Session.Run(1);
    // One of the two is gone within the first second, and the other by the end of the eleventh.
    EXPECT_EQ(Num(Connections), 1);
    Session.Run(10);
    EXPECT_EQ(Num(Connections), 0);
}

TEST_F(HostilePeer, OneHostHoldsOnlyAFewConnectionsThatHaveNotJoined)
{
    const auto& Connections = Server.GetEngine().GetNetDriver()->GetConnections();
    // Owns the transports for the whole test, so that connections lost below are lost by the
    // server's choice and not because a transport was destroyed.
    std::vector<std::unique_ptr<INetTransport>> Mute;
    for (int32 Count = 0; Count < 20; ++Count)
    {
        std::string Error;
        // All twenty connect without an error; the limit shows once the session has run, when
        // eight of them are left.
        ASSERT_TRUE(Mute.emplace_back(Session.GetNetwork().MakeTransport("10.9.9.9"))
                        ->Connect(Server.Host, FURL::DefaultPort, Error));
    }
    Session.Run(0.5);
    EXPECT_EQ(Num(Connections), 8);

    // Joins while those eight still hold their places, so the silent ones must not keep a real
    // player out.
    FTestMachine& Newcomer = Session.Join();
    EXPECT_TRUE(Newcomer.HasJoined());
}
