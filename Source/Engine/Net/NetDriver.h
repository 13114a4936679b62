#pragma once

#include "Engine/Net/NetConnection.h"

enum class ENetMessage : uint8;

// Bytes on the wire in one direction.
struct FNetTraffic
{
    uint64 TotalBytes = 0;
    // Over the last whole second.
    double BytesPerSecond = 0;
};

// What a server and a client have in common: a transport, its connections, time-outs and counters.
class FNetDriver : FNonCopyable
{
public:
    explicit FNetDriver(std::unique_ptr<INetTransport> InTransport);
    virtual ~FNetDriver();

    // The start and the end of the frame.
    void Receive();
    void Send();

    virtual bool IsServer() const = 0;
    // A server's clients; on a client, the one to its server.
    const std::vector<std::unique_ptr<FNetConnection>>& GetConnections() const { return Connections; }
    const FNetTraffic& GetIncoming() const { return Incoming; }
    const FNetTraffic& GetOutgoing() const { return Outgoing; }
    // What the transport has turned away before any connection.
    FTransportCounters GetTransportCounters() const { return Transport->GetCounters(); }

protected:
    virtual void OnConnected(FNetConnection& Connection) = 0;
    // False when the message is nonsense, which closes the connection.
    virtual bool OnMessage(FNetConnection& Connection, ENetMessage Type, std::span<const uint8> Fields) = 0;
    virtual void OnPacketEnd() {}

    // Sends what is queued, then frees the connection.
    void Remove(FNetConnection& Connection);

    const std::unique_ptr<INetTransport> Transport;

private:
    void HandleEvent(const FTransportEvent& Event);
    void CloseIfUnresponsive(FNetConnection& Connection) const;
    void UpdateRates();

    std::vector<std::unique_ptr<FNetConnection>> Connections;
    FNetTraffic Incoming, Outgoing;
    double RateStartTime;
    uint64 IncomingAtRateStart = 0;
    uint64 OutgoingAtRateStart = 0;
};
