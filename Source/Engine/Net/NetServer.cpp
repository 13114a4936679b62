#include "Engine/Net/NetServer.h"

#include "Engine/Core/Log.h"
#include "Engine/Net/Protocol.h"
#include "Engine/Net/ServerReplicator.h"

#include <algorithm>
#include <utility>

namespace
{
// A peer that only answers pings must not hold a slot for ever.
constexpr double HelloTimeoutSeconds = 10;
constexpr double LoadTimeoutSeconds = 120;
// Connections from one address that have not yet joined: a household that comes in together needs a few, a program
// that opens one after another to hold the slots many.
constexpr int32 MaxLoginsPerAddress = 8;
// The same for a network block (an IPv4 /24): as many as the largest server has players, so that a LAN party of one
// network fills a server in one go, while holding all the slots that way takes five blocks (and the transport lets the
// busiest network's longest joining go first).
constexpr int32 MaxLoginsPerBlock = 64;
constexpr double LogPeriodSeconds = 60;
// Of the connections that leave before they have joined, the log names the hosts of the first so many a minute; the
// departures from any others are counted in one line at the minute's end.
constexpr int32 MaxDepartingHostsNamed = 10;

// "host:port" without the port.
std::string_view GetHost(std::string_view Address)
{
    return Address.substr(0, Address.rfind(':'));
}

// "a.b.c.d:port" without the last byte and the port.
std::string_view GetBlock(std::string_view Address)
{
    const std::string_view Host = GetHost(Address);
    return Host.substr(0, Host.rfind('.'));
}

void LogTurnedAway(const FTransportCounters& Now, const FTransportCounters& Before)
{
    const FTransportCounters Change{.RefusedRequests = Now.RefusedRequests - Before.RefusedRequests,
                                    .RefusedBytes = Now.RefusedBytes - Before.RefusedBytes,
                                    .ChallengesAnswered = Now.ChallengesAnswered - Before.ChallengesAnswered,
                                    .ChallengesDropped = Now.ChallengesDropped - Before.ChallengesDropped,
                                    .ChallengesDroppedBytes =
                                        Now.ChallengesDroppedBytes - Before.ChallengesDroppedBytes,
                                    .AnsweredRequests = Now.AnsweredRequests - Before.AnsweredRequests,
                                    .OverAllowance = Now.OverAllowance - Before.OverAllowance,
                                    .TurnedAwayBusy = Now.TurnedAwayBusy - Before.TurnedAwayBusy,
                                    .MadeRoom = Now.MadeRoom - Before.MadeRoom,
                                    .DroppedHandshakes = Now.DroppedHandshakes - Before.DroppedHandshakes};
    // A challenge that comes back is a newcomer; the line is for the minutes in which something was turned away.
    if (Change.RefusedRequests + Change.ChallengesDropped + Change.OverAllowance + Change.TurnedAwayBusy +
                Change.MadeRoom + Change.DroppedHandshakes ==
            0 &&
        Change.ChallengesAnswered <= Change.AnsweredRequests)
        return;
    Log::Info("[net] in the last minute: %d connection requests refused (%d bytes), %d challenges answered and %d "
              "answers heard (%d of them left unanswered: their networks asked a full server for room too often), %d "
              "challenges left unanswered (%d bytes), %d newcomers turned away busy, %d connections made room for "
              "newcomers, %d unfinished handshakes dropped",
              Change.RefusedRequests, Change.RefusedBytes, Change.ChallengesAnswered, Change.AnsweredRequests,
              Change.OverAllowance, Change.ChallengesDropped, Change.ChallengesDroppedBytes, Change.TurnedAwayBusy,
              Change.MadeRoom, Change.DroppedHandshakes);
}
} // namespace

FNetServer::FNetServer(std::unique_ptr<INetTransport> InTransport, ILoginHandler& InHandler, std::string InGameVersion)
    : FNetDriver(std::move(InTransport)), Handler(InHandler), GameVersion(std::move(InGameVersion)),
      Departures(LogPeriodSeconds, MaxDepartingHostsNamed, "other hosts"),
      NextCountersLog(Transport->GetSeconds() + LogPeriodSeconds)
{
}

FNetServer::~FNetServer()
{
    for (const auto& Connection : GetConnections())
        Connection->CloseAndExplain({ENetworkFailure::FailureReceived, "The server has shut down"});
}

bool FNetServer::Listen(int32 Port, std::string& OutError)
{
    return Transport->Listen(Port, OutError);
}

void FNetServer::AttachWorld(UWorld& World, std::string InLevelName)
{
    // Net ids run on, so that a call still on its way from the last level finds no actor in this one.
    Replicator = std::make_unique<FServerReplicator>(World, Replicator ? Replicator->GetLastNetId() : 0);
    LevelName = std::move(InLevelName);
    ++LevelNumber;
}

void FNetServer::WelcomeClients()
{
    for (const auto& Connection : GetConnections())
        if (FLogin& Login = Logins[Connection->GetPeer()]; Login.Stage == EStage::AwaitingLevel)
            Welcome(*Connection, Login);
}

void FNetServer::DismissClients()
{
    for (const auto& Connection : GetConnections())
    {
        Replicator->RemoveClient(*Connection);
        if (FLogin& Login = Logins[Connection->GetPeer()]; Login.Stage != EStage::AwaitingHello)
            Login.Stage = EStage::AwaitingLevel;
    }
}

void FNetServer::Replicate()
{
    Replicator->Update();
}

void FNetServer::RemoveClosedConnections()
{
    CloseLateLogins();
    for (size_t Index = 0; Index < GetConnections().size();)
    {
        FNetConnection& Connection = *GetConnections()[Index];
        if (!Connection.GetCloseReason())
        {
            ++Index;
            continue;
        }
        const std::string Line =
            Printf("[net] %s left: %s", Connection.GetAddress(), Connection.GetCloseReason()->Text);
        Replicator->RemoveClient(Connection);
        if (Logins.extract(Connection.GetPeer()).mapped().Stage == EStage::Playing)
        {
            Log::Info(Line);
            Handler.OnPlayerLeft(Connection);
        }
        else
        {
            // Who is turned away may come back a thousand times a second, and from many addresses.
            Departures.Write(ELogLevel::Info, std::string(GetHost(Connection.GetAddress())), Line,
                             Transport->GetSeconds());
        }
        Remove(Connection);
    }
    Departures.Flush(Transport->GetSeconds());
    if (Transport->GetSeconds() >= NextCountersLog)
    {
        NextCountersLog = Transport->GetSeconds() + LogPeriodSeconds;
        LogTurnedAway(Transport->GetCounters(), std::exchange(LoggedCounters, Transport->GetCounters()));
    }
}

void FNetServer::OnConnected(FNetConnection& Connection)
{
    Logins[Connection.GetPeer()].Deadline = Transport->GetSeconds() + HelloTimeoutSeconds;
    const std::string_view Host = GetHost(Connection.GetAddress()), Block = GetBlock(Connection.GetAddress());
    int32 FromHost = 0, FromBlock = 0;
    for (const auto& Other : GetConnections())
    {
        if (Other->GetCloseReason() || Logins[Other->GetPeer()].Stage == EStage::Playing ||
            GetBlock(Other->GetAddress()) != Block)
            continue;
        ++FromBlock;
        FromHost += GetHost(Other->GetAddress()) == Host;
    }
    if (FromHost > MaxLoginsPerAddress)
        Connection.CloseAndExplain(
            {ENetworkFailure::FailureReceived, "Too many connections from your address are still joining"});
    else if (FromBlock > MaxLoginsPerBlock)
        Connection.CloseAndExplain(
            {ENetworkFailure::FailureReceived, "Too many connections from your network are still joining"});
}

bool FNetServer::OnMessage(FNetConnection& Connection, ENetMessage Type, std::span<const uint8> Fields)
{
    FLogin& Login = Logins[Connection.GetPeer()];
    switch (Type)
    {
    case ENetMessage::Hello: return ReceiveHello(Connection, Login, FNetArchive::Reader(Fields));
    case ENetMessage::Join: return ReceiveJoin(Connection, Login, FNetArchive::Reader(Fields));
    case ENetMessage::Call: return Login.Stage != EStage::Playing || Replicator->ReceiveCall(Connection, Fields);
    default: return false;
    }
}

bool FNetServer::ReceiveHello(FNetConnection& Connection, FLogin& Login, FNetArchive Ar)
{
    uint32 ClientProtocol = 0;
    std::string ClientVersion;
    if (Login.Stage != EStage::AwaitingHello)
        return false;
    Ar(ClientProtocol, ClientVersion, Login.Options);
    if (Ar.HasFailed())
        return false;

    // A client whose transport does not answer the challenge is older than either number, whatever it says.
    if (Connection.IsOldPeer() || ClientProtocol != NetProtocolVersion || ClientVersion != GameVersion)
        Connection.CloseAndExplain(
            {ENetworkFailure::VersionMismatch, Printf("The server runs an incompatible version (%s)", GameVersion)});
    else
        Welcome(Connection, Login);
    return true;
}

bool FNetServer::ReceiveJoin(FNetConnection& Connection, FLogin& Login, FNetArchive Ar)
{
    uint32 LoadedLevel = 0;
    Ar(LoadedLevel);
    if (Ar.HasFailed() || Login.Stage != EStage::Loading)
        return false;
    // The map may have changed again while the client was loading.
    if (LoadedLevel != LevelNumber || !Approve(Connection, Login))
        return true;

    Log::Info("[net] %s joined", Connection.GetAddress());
    Login.Stage = EStage::Playing;
    Transport->MarkJoined(Connection.GetPeer());
    Replicator->AddClient(Connection);
    Handler.OnPlayerJoined(Connection, Login.Options);
    return true;
}

bool FNetServer::Approve(FNetConnection& Connection, const FLogin& Login)
{
    const std::string Refusal = Handler.ApproveLogin(Connection, Login.Options);
    if (!Refusal.empty())
        Connection.CloseAndExplain({ENetworkFailure::FailureReceived, Refusal});
    return Refusal.empty();
}

void FNetServer::Welcome(FNetConnection& Connection, FLogin& Login)
{
    if (!Approve(Connection, Login))
        return;
    Login.Stage = EStage::Loading;
    Login.Deadline = Transport->GetSeconds() + LoadTimeoutSeconds;
    Connection.Queue(EPacketChannel::Reliable, MakeMessage(ENetMessage::Welcome, LevelNumber, LevelName));
}

void FNetServer::CloseLateLogins()
{
    for (const auto& Connection : GetConnections())
    {
        const FLogin& Login = Logins[Connection->GetPeer()];
        if (Login.Stage != EStage::Playing && Transport->GetSeconds() > Login.Deadline)
            Connection->CloseAndExplain({ENetworkFailure::FailureReceived, "Joining took too long"});
    }
}
