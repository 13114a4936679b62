/*
 * Runs the client's side of joining. Connect starts the transport, the first connection is greeted
 * with Hello, and the server's Welcome names a level to load. JoinLevel then creates the
 * replicator and reports the level as loaded. Before the first JoinLevel, messages other than
 * Failure and Welcome count as nonsense; afterwards they go to the replicator.
 */
#include "Engine/Net/NetClient.h"

#include "Engine/Net/ClientReplicator.h"
#include "Engine/Net/Protocol.h"

namespace
{
bool ReceiveFailure(FNetConnection& Connection, FNetArchive Ar)
{
    FNetFailure Failure;
    Ar(Failure.Type, Failure.Text);
    if (Ar.HasFailed())
        return false;
    // Any other type the server names becomes FailureReceived, so it cannot be mistaken for
    // something this side found out itself, such as a time-out.
    if (Failure.Type != ENetworkFailure::VersionMismatch)
        Failure.Type = ENetworkFailure::FailureReceived;
    Connection.Close(Failure);
    return true;
}
} // namespace

FNetClient::FNetClient(std::unique_ptr<INetTransport> InTransport, FURL InUrl, std::string InGameVersion)
    : FNetDriver(std::move(InTransport)), Url(std::move(InUrl)), GameVersion(std::move(InGameVersion))
{
}

FNetClient::~FNetClient() = default;

bool FNetClient::Connect(std::string& OutError)
{
    const bool bStarted = Transport->Connect(Url.Host, Url.Port, OutError);
    ConnectDeadline = Transport->GetSeconds() + ConnectTimeoutSeconds;
    return bStarted;
}

FNetConnection* FNetClient::GetServerConnection() const
{
    return GetConnections().empty() ? nullptr : GetConnections().front().get();
}

void FNetClient::JoinLevel(UWorld& World, FOwnedActorHandler OnOwnedActor)
{
    LevelToLoad.reset();
    Replicator = std::make_unique<FClientReplicator>(World, *GetServerConnection(), std::move(OnOwnedActor));
    // The number from the Welcome goes back, so that the server can ignore a join for a level it
    // has since left.
    GetServerConnection()->Queue(EPacketChannel::Reliable, MakeMessage(ENetMessage::Join, LevelNumber));
}

std::optional<FNetFailure> FNetClient::GetFailure() const
{
    if (const FNetConnection* Connection = GetServerConnection())
        return Connection->GetCloseReason();
    if (Transport->GetSeconds() > ConnectDeadline)
        return FNetFailure{ENetworkFailure::PendingConnectionFailure, "The server does not answer"};
    return std::nullopt;
}

void FNetClient::OnConnected(FNetConnection& Connection)
{
    // The base class lists a connection before this call, so the first one is already at the front
    // and any further one is dropped.
    if (&Connection != GetServerConnection())
        return Remove(Connection);
    Connection.Queue(EPacketChannel::Reliable,
                     MakeMessage(ENetMessage::Hello, NetProtocolVersion, GameVersion, Url.Options));
}

bool FNetClient::OnMessage(FNetConnection& Connection, ENetMessage Type, std::span<const uint8> Fields)
{
    switch (Type)
    {
    case ENetMessage::Failure: return ReceiveFailure(Connection, FNetArchive::Reader(Fields));
    case ENetMessage::Welcome: return ReceiveWelcome(FNetArchive::Reader(Fields));
    default: return Replicator && Replicator->Receive(Type, Fields);
    }
}

void FNetClient::OnPacketEnd()
{
    // A connection closed in mid-packet leaves the batch incomplete, so its notifies and BeginPlay
    // do not run.
    if (Replicator && !GetFailure())
        Replicator->FinishBatch();
}

bool FNetClient::ReceiveWelcome(FNetArchive Ar)
{
    std::string Level;
    Ar(LevelNumber, Level);
    LevelToLoad = Level;
    return !Ar.HasFailed();
}
