#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// Names the other end of a connection. A transport never uses an id twice.
using FPeerId = uint32;

enum class EPacketChannel : uint8
{
    Reliable,  // every packet arrives, in order
    Sequenced, // packets may be lost; none arrives after a newer one
};

// The largest packet that a transport accepts from a peer.
constexpr size_t MaxPacketBytes = 128 * 1024;

// What the server said when it let a connection go on its own.
enum class EFarewell : uint8
{
    None,
    // No slot could be had.
    Busy,
    // The connection had not joined, and gave its slot to a newcomer.
    MadeRoom,
};

struct FTransportEvent
{
    enum class EType
    {
        Connected,
        Received,
        Disconnected,
    };

    EType Type = EType::Received;
    FPeerId Peer = 0;
    EPacketChannel Channel = EPacketChannel::Reliable;
    std::vector<uint8> Data;
    // Of a disconnection.
    EFarewell Farewell = EFarewell::None;
    // Of a connection: the peer's transport is older than the challenge, and so is its game.
    bool bOldPeer = false;
};

// What a listening transport has turned away or let go, and what it has carried, since it began.
struct FTransportCounters
{
    // Connection requests without a valid answer to the challenge, or over a cap.
    uint64 RefusedRequests = 0;
    uint64 RefusedBytes = 0;
    uint64 ChallengesAnswered = 0;
    // First requests left unanswered, over the challenges' budget.
    uint64 ChallengesDropped = 0;
    uint64 ChallengesDroppedBytes = 0;
    // Every datagram's bytes, as they leave and reach the socket.
    uint64 BytesIn = 0;
    uint64 BytesOut = 0;
    // Requests that carried a valid answer.
    uint64 AnsweredRequests = 0;
    // Of those, requests for room at a full server beyond what their network may ask, dropped unanswered.
    uint64 OverAllowance = 0;
    // Newcomers told that no slot could be had.
    uint64 TurnedAwayBusy = 0;
    // Connections that had not joined and gave their slots to newcomers.
    uint64 MadeRoom = 0;
    // Handshakes that were not finished in time, or were crowded out.
    uint64 DroppedHandshakes = 0;
};

// Carries packets between programs. Destroying it closes its connections, after what is still queued for them.
// How long a client waits for the server to let it in; its transport asks again for as long.
inline constexpr double ConnectTimeoutSeconds = 15;

class INetTransport
{
public:
    virtual ~INetTransport() = default;

    // Call one of these two, once. Port 0 listens on any free port.
    virtual bool Listen(int32 Port, std::string& OutError) = 0;
    virtual bool Connect(const std::string& Host, int32 Port, std::string& OutError) = 0;

    // Appends what has happened since the last call. Never blocks.
    virtual void Poll(std::vector<FTransportEvent>& OutEvents) = 0;

    virtual void Send(FPeerId Peer, EPacketChannel Channel, std::span<const uint8> Data) = 0;
    virtual void Flush() = 0;

    // Closes the connection once the reliable packets sent so far have arrived. Later events that name the peer mean
    // nothing.
    virtual void Disconnect(FPeerId Peer) = 0;

    virtual int32 GetLocalPort() const = 0;
    // "host:port"
    virtual std::string GetPeerAddress(FPeerId Peer) const = 0;
    // Reliable bytes that the peer has not yet acknowledged.
    virtual size_t GetBacklogBytes(FPeerId Peer) const = 0;

    // The peer has joined: a newcomer may no longer take its slot.
    virtual void MarkJoined(FPeerId) {}
    virtual FTransportCounters GetCounters() const { return {}; }

    // The clock for pings and time-outs. A real network lives in real time even when the game's clock is stepped.
    virtual double GetSeconds() const = 0;
};

using FTransportFactory = std::function<std::unique_ptr<INetTransport>()>;

std::unique_ptr<INetTransport> MakeUdpTransport();

struct FLinkConditions
{
    double LagMs = 0;       // added to the round trip
    double LossPercent = 0; // in each direction
};

// Makes the link behind a transport slow and lossy. Conditions is read on every packet and must outlive the result.
std::unique_ptr<INetTransport> MakeSimulatedTransport(std::unique_ptr<INetTransport> Inner,
                                                      const FLinkConditions& Conditions, uint32 Seed);
