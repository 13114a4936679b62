/*
 * Drives all connections once a frame. Receive polls the transport, routes each event to its
 * connection and closes those that are silent or clogged; Send flushes what they have queued and
 * updates the traffic rates. A closed connection stays listed with its reason until Remove flushes
 * and frees it. What messages mean is left to the derived class.
 */
#include "Engine/Net/NetDriver.h"

#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Net/Protocol.h"

#include <utility>

namespace
{
// Long enough for a slow machine to load a map.
FConsoleVariable CVarTimeout("net.Timeout", 30, "Seconds of silence after which a connection is given up");

// A peer that stops acknowledging must not make this process grow.
constexpr size_t MaxBacklogBytes = 2 * 1024 * 1024;

FNetFailure DescribeFarewell(EFarewell Farewell)
{
    switch (Farewell)
    {
    case EFarewell::Busy: return {ENetworkFailure::FailureReceived, "The server is busy"};
    case EFarewell::MadeRoom:
        return {ENetworkFailure::FailureReceived, "Joining took too long: the server needed the place"};
    case EFarewell::None: break;
    }
    return {ENetworkFailure::ConnectionLost, "The connection was closed"};
}
} // namespace

// The clock is read through the member, since InTransport is empty by then; Transport must stay
// declared before RateStartTime.
FNetDriver::FNetDriver(std::unique_ptr<INetTransport> InTransport)
    : Transport(std::move(InTransport)), RateStartTime(Transport->GetSeconds())
{
}

FNetDriver::~FNetDriver()
{
    // Remove flushes first, so farewells queued by a derived destructor still leave.
    while (!Connections.empty())
        Remove(*Connections.back());
}

void FNetDriver::Receive()
{
    std::vector<FTransportEvent> Events;
    Transport->Poll(Events);
    for (const FTransportEvent& Event : Events)
        HandleEvent(Event);
    // Silence is judged after the events are handled, so packets that waited while this process
    // was busy count as heard.
    for (const auto& Connection : Connections)
        CloseIfUnresponsive(*Connection);
}

void FNetDriver::Send()
{
    for (const auto& Connection : Connections)
        Outgoing.TotalBytes += Connection->Flush();
    Transport->Flush();
    UpdateRates();
}

void FNetDriver::Remove(FNetConnection& Connection)
{
    Outgoing.TotalBytes += Connection.Flush();
    Transport->Disconnect(Connection.GetPeer());
    // This destroys the connection, so the reference is dead afterwards and the peer had to be
    // read before.
    Connections.erase(std::ranges::find(Connections, &Connection, &std::unique_ptr<FNetConnection>::get));
}

void FNetDriver::HandleEvent(const FTransportEvent& Event)
{
    // OnConnected may remove the new connection again, so nothing here touches it afterwards.
    if (Event.Type == FTransportEvent::EType::Connected)
        return OnConnected(
            *Connections.emplace_back(std::make_unique<FNetConnection>(*Transport, Event.Peer, Event.bOldPeer)));

    const auto Found = std::ranges::find(Connections, Event.Peer, &FNetConnection::GetPeer);
    // One poll can bring further events for a peer whose connection an earlier event removed.
    if (Found == Connections.end())
        return;
    FNetConnection& Connection = **Found;
    if (Event.Type == FTransportEvent::EType::Disconnected)
        return Connection.Close(DescribeFarewell(Event.Farewell));

    Incoming.TotalBytes += Connection.ReceivePacket(Event, [&](uint8 Type, std::span<const uint8> Fields) {
        return OnMessage(Connection, static_cast<ENetMessage>(Type), Fields);
    });
    OnPacketEnd();
}

void FNetDriver::CloseIfUnresponsive(FNetConnection& Connection) const
{
    if (Connection.GetSecondsSinceLastPacket() > CVarTimeout.GetDouble())
        Connection.Close({ENetworkFailure::ConnectionTimeout, "The connection timed out"});
    else if (Transport->GetBacklogBytes(Connection.GetPeer()) > MaxBacklogBytes)
        Connection.Close({ENetworkFailure::ConnectionTimeout, "The connection cannot keep up"});
}

void FNetDriver::UpdateRates()
{
    const double Elapsed = Transport->GetSeconds() - RateStartTime;
    if (Elapsed < 1)
        return;
    // The exchange stores the present total as the next start and returns the old one: going from
    // 10000 to 16000 bytes in 1.5 s gives 4000 a second.
    Incoming.BytesPerSecond = (Incoming.TotalBytes - std::exchange(IncomingAtRateStart, Incoming.TotalBytes)) / Elapsed;
    Outgoing.BytesPerSecond = (Outgoing.TotalBytes - std::exchange(OutgoingAtRateStart, Outgoing.TotalBytes)) / Elapsed;
    RateStartTime += Elapsed;
}
