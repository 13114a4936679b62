// For the server and client targets, an input is a packet. Its messages go straight to the replicator, because over
// the connection the first bad one would end the match; only a match's last input takes that way too.

#include "Engine/Net/ClientReplicator.h"
#include "Engine/Net/NetDriver.h"
#include "Engine/Net/Protocol.h"
#include "Engine/Net/ServerReplicator.h"
#include "Engine/Net/Transport/Handshake.h"
#include "Fuzz/FuzzTarget.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <cstring>

#include <set>
#include <typeindex>
#include <utility>

namespace
{
// More than any call's arguments take when they are all zero.
constexpr size_t ZeroArgumentBytes = 48;
// A frame costs far more than a packet.
constexpr int32 PacketsPerFrame = 16;

// Keeps the first call of each name that a world sends.
class FCallRecorder final : public INetDriver, public INetActorMap
{
public:
    explicit FCallRecorder(UWorld& InWorld) : World(InWorld), Driver(*std::exchange(World.NetDriver, this)) {}
    ~FCallRecorder() { World.NetDriver = &Driver; }

    void OnActorSpawned(AActor& Actor) override { Driver.OnActorSpawned(Actor); }
    void OnActorDestroyed(AActor& Actor) override { Driver.OnActorDestroyed(Actor); }
    uint32 GetNetId(const AActor* Actor) override { return Actor->NetId; }
    AActor* FindActor(uint32) override { return nullptr; }

    void SendCall(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments) override
    {
        Record(Call, WriteArguments);
        Driver.SendCall(Call, WriteArguments);
    }

    void Record(const FRemoteCall& Call, const std::function<void(FNetArchive&)>& WriteArguments)
    {
        if (FBytes& Message = Messages[Call.Name]; Message.empty())
            WriteCall(Message, Call, *this, WriteArguments);
    }

    std::map<std::string, FBytes> Messages;

private:
    UWorld& World;
    INetDriver& Driver;
};

class FNetTarget : public FMatchTarget
{
public:
    void Run(std::span<const uint8> Input) override
    {
        for (FNetArchive Ar = FNetArchive::Reader(Input); Ar.GetBytesLeft() > 0 && IsUsable();)
        {
            ENetMessage Type{};
            Ar(Type);
            Receive(Type, ReadBlock(Ar));
        }
        EndPacket();
        if (PacketCount++ % PacketsPerFrame == 0)
            Step();
    }

    void Finish(std::span<const uint8> Input) override
    {
        for (const auto& Connection : GetSender().GetEngine().GetNetDriver()->GetConnections())
            Connection->Queue(EPacketChannel::Reliable, Input);
        Match.Session.Run(0.1);
    }

protected:
    virtual FTestMachine& GetSender() const = 0;
    virtual void Receive(ENetMessage Type, std::span<const uint8> Fields) = 0;
    virtual void EndPacket() {}

    // What the sender calls while Anna plays, and with zeros for arguments every other call that it may make.
    std::vector<FBytes> MakeCallSeeds()
    {
        FCallRecorder Recorder(GetSender().GetWorld());
        AVornCharacter& Body = *Anna.Character();
        Anna.Controller().Say("Hello", false);
        Body.ServerAttack(Body.GetActorLocation(), {0.6, 0, -0.8}, false, Match.Server->GetWorld().GetTimeSeconds());
        for (int32 Frame = 0; Frame < 10; ++Frame)
        {
            Body.AddMovementInput({1, 0, 0});
            Step();
        }

        const bool bToServer = &GetSender() != Match.Server;
        for (const AActor* Actor : std::initializer_list<AActor*>{&Body, &Anna.Controller(), &Anna.GameState()})
            for (const FRemoteCall* Call : Actor->GetRemoteCalls())
                if ((Call->Target == ERemoteTarget::Server) == bToServer)
                    Recorder.Record(*Call, [](FNetArchive& Ar) { Ar.WriteBytes(FBytes(ZeroArgumentBytes)); });

        std::vector<FBytes> Seeds;
        for (const auto& [Name, Message] : Recorder.Messages)
            Seeds.push_back(Message);
        return Seeds;
    }

private:
    int32 PacketCount = 0;
};

class FServerTarget final : public FNetTarget
{
    std::vector<FBytes> MakeSeeds() override { return MakeCallSeeds(); }
    FTestMachine& GetSender() const override { return Anna.Machine; }

    void Receive(ENetMessage Type, std::span<const uint8> Fields) override
    {
        auto& Replicator = static_cast<FServerReplicator&>(*Match.Server->GetWorld().NetDriver);
        if (Type == ENetMessage::Call)
            Replicator.ReceiveCall(*AnnaOnServer->GetNetConnection(), Fields);
    }
};

class FClientTarget final : public FNetTarget
{
    std::vector<FBytes> MakeSeeds() override
    {
        std::vector<FBytes> Seeds = MakeCallSeeds();
        std::set<std::type_index> Classes;
        for (AActor* Actor : Match.Server->GetWorld().GetActors<AActor>())
            if (Anna.Machine.Find(Actor) && Classes.insert(typeid(*Actor)).second)
                AddActorSeeds(Seeds, *Actor);
        return Seeds;
    }

    void AddActorSeeds(std::vector<FBytes>& Seeds, AActor& Actor) const
    {
        constexpr uint32 UnusedNetId = 100;
        Seeds.push_back(MakeMessage(ENetMessage::Spawn, UnusedNetId, ObjectClasses::GetId(Actor), false, FVector(),
                                    FRotator(), FVector(1, 1, 1)));

        FCallRecorder Actors(Match.Server->GetWorld());
        FReplicationList List;
        Actor.DeclareReplication(List);
        for (uint32 Index = 0; Index < List.Entries.size(); ++Index)
            WriteMessage(Seeds.emplace_back(), ENetMessage::Properties, &Actors, [&](FNetArchive& Ar) {
                Ar(Actor.NetId, Index);
                List.Entries[Index].Serialize(Ar, List.Entries[Index].Value);
            });

        FBytes State;
        FNetArchive StateWriter = FNetArchive::Writer(State, &Actors);
        Actor.SerializeMovement(StateWriter);
        Seeds.push_back(MakeMessage(ENetMessage::Movement, int64(60000), Actor.NetId, State));
    }

    FTestMachine& GetSender() const override { return *Match.Server; }
    void Receive(ENetMessage Type, std::span<const uint8> Fields) override { GetReplicator().Receive(Type, Fields); }
    void EndPacket() override { GetReplicator().FinishBatch(); }

    FClientReplicator& GetReplicator() const
    {
        return static_cast<FClientReplicator&>(*Anna.Machine.GetWorld().NetDriver);
    }
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeServerTarget()
{
    return std::make_unique<FServerTarget>();
}

std::unique_ptr<IFuzzTarget> MakeClientTarget()
{
    return std::make_unique<FClientTarget>();
}

namespace
{
namespace Cookies = Handshake;

// An input is the first datagram of a connection, read as the server's transport reads it before it gives a slot.
// When the first byte is odd the datagram's checksum is put right first, so that the fuzzer reaches what lies
// behind it.
class FHandshakeTarget final : public IFuzzTarget
{
public:
    std::vector<FBytes> MakeSeeds() override
    {
        std::vector<FBytes> Seeds;
        for (const uint32 Data : {Cookies::ChallengeMe, Cookies::MakeCookie(Key, Host, Port, Seconds), 0u})
            Seeds.push_back(CatchRequest(Data));
        return Seeds;
    }

    void Run(std::span<const uint8> Input) override
    {
        FBytes Datagram(Input.begin(), Input.end());
        if (!Datagram.empty() && Datagram[0] & 1)
            PutChecksumRight(Datagram);
        const Cookies::FJudgement Judgement = Cookies::Judge(Datagram, Key, Host, Port, Seconds);
        using enum Cookies::EVerdict;
        // No amplification, and no slot without the cookie.
        if (Judgement.Verdict == Challenge && Judgement.Answer.size() >= Datagram.size())
            std::abort();
        if (Judgement.Verdict == Admit && !Cookies::IsValidCookie(Key, Judgement.Request.Data, Host, Port, Seconds))
            std::abort();
        // The quick look that lets most of a flood go unchecked sees every first request that the full reading does.
        if (Judgement.Request.Kind == Cookies::ERequest::ChallengeMe && !Cookies::AsksForChallenge(Datagram))
            std::abort();
    }

private:
    // What ENet's client sends first, caught on a socket of this process.
    static FBytes CatchRequest(uint32 Data)
    {
        [[maybe_unused]] static const int Initialized = enet_initialize();
        const int Socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in Own{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t Size = sizeof(Own);
        bind(Socket, reinterpret_cast<sockaddr*>(&Own), Size);
        getsockname(Socket, reinterpret_cast<sockaddr*>(&Own), &Size);
        ENetHost* Client = enet_host_create(nullptr, 1, 2, 0, 0);
        Client->checksum = enet_crc32;
        const ENetAddress To{Own.sin_addr.s_addr, ntohs(Own.sin_port)};
        enet_host_connect(Client, &To, 2, Data);
        enet_host_flush(Client);
        FBytes Bytes(2048);
        Bytes.resize(std::max<ssize_t>(recv(Socket, Bytes.data(), Bytes.size(), 0), 0));
        enet_host_destroy(Client);
        close(Socket);
        return Bytes;
    }

    // With zero in the checksum's place, as for a datagram that names no connection.
    static void PutChecksumRight(FBytes& Datagram)
    {
        const size_t At = Datagram.size() >= 2 && Datagram[0] & 0x80 ? 4 : 2;
        if (Datagram.size() < At + sizeof(uint32))
            return;
        std::fill_n(Datagram.begin() + At, sizeof(uint32), 0);
        const ENetBuffer Whole{Datagram.data(), Datagram.size()};
        const uint32 Checksum = enet_crc32(&Whole, 1);
        std::memcpy(Datagram.data() + At, &Checksum, sizeof(Checksum));
    }

    const Cookies::FCookieKey Key{1, 2};
    const uint32 Host = htonl(INADDR_LOOPBACK);
    static constexpr uint16 Port = 40000;
    static constexpr double Seconds = 1000;
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeHandshakeTarget()
{
    return std::make_unique<FHandshakeTarget>();
}
