#pragma once

#include "Engine/Core/Types.h"

#include <array>
#include <span>

// The first datagram of a connection, read before the transport gives it a slot. A client first asks to be
// challenged; the server answers with a cookie, a keyed hash of the client's address, port and the time, that it can
// check again without keeping anything; only a request that carries a valid cookie may take a slot. So a request from
// an address that cannot receive there costs the server nothing.
namespace Handshake
{
// What a client's connection request carries. Old clients send 0; a cookie has its top bit set.
constexpr uint32 ChallengeMe = 0x2A1F0C37;
constexpr uint32 CookieBit = 0x80000000;

// What a disconnection that the server sends on its own says. A peer's ordinary disconnection says 0.
enum class EFarewell : uint32
{
    None = 0,
    // The server let go of a handshake that another crowded out, or that took too long.
    HandshakeIsOver = 1,
    // No slot can be had: every one is held by a player who has joined.
    Busy = 2,
    // The connection had not joined and gave its slot to a newcomer.
    MadeRoom = 3,
};

struct FCookieKey
{
    uint64 K0 = 0, K1 = 0;
};
FCookieKey MakeRandomKey();

// A cookie lasts for the window in which it was made and the next. Host is an IPv4 address in network order.
constexpr double CookieWindowSeconds = 10;
// SipHash-2-4 of a message of two little-endian words.
uint64 SipHash24(const FCookieKey& Key, uint64 First, uint64 Second);
uint32 MakeCookie(const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds);
bool IsValidCookie(const FCookieKey& Key, uint32 Cookie, uint32 Host, uint16 Port, double Seconds);

enum class ERequest : uint8
{
    // Not addressed to a new connection: the transport reads it as it always has.
    NotARequest,
    // A first datagram that cannot start a connection, or asks for one in a way that no client does.
    Malformed,
    ChallengeMe,
    Cookie,
    OldClient,
};

struct FConnectRequest
{
    ERequest Kind = ERequest::NotARequest;
    // Where the answer must go on the other side: its own id for the connection, as on the wire.
    uint16 ReplyPeer = 0;
    // As on the wire.
    uint32 ConnectId = 0;
    uint32 Data = 0;
};

// Reads a datagram as the transport's checksummed protocol frames it. Never reads past the end.
FConnectRequest ReadConnectRequest(std::span<const uint8> Datagram);
// Whether it is framed as a first request, without a look at the checksum: enough to drop it, not to answer it.
bool AsksForChallenge(std::span<const uint8> Datagram);

// A disconnection that the other side's transport takes as the end of its connection, built without a slot. Smaller
// than any request that it answers.
using FRawDisconnect = std::array<uint8, 14>;
FRawDisconnect MakeRawDisconnect(uint16 ReplyPeer, uint32 ConnectId, uint32 Data);

enum class EVerdict : uint8
{
    PassOn,
    // Send the answer and forget the datagram.
    Challenge,
    // A valid cookie: the request may take a slot if the caps allow.
    Admit,
    // A client from before the challenge: it may come in to hear that its version is too old.
    AdmitOldClient,
    Drop,
};

struct FJudgement
{
    EVerdict Verdict = EVerdict::PassOn;
    FConnectRequest Request;
    FRawDisconnect Answer{};
};

// All that the transport decides about a request before its slots are involved.
FJudgement Judge(const FConnectRequest& Request, const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds);
FJudgement Judge(std::span<const uint8> Datagram, const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds);
} // namespace Handshake
