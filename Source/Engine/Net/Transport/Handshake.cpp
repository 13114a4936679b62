/*
 * Sorts datagrams that try to open a connection, before any slot is involved: bytes are parsed
 * into a request, the request is judged, and a challenge verdict carries its finished reply.
 * Nothing is kept between calls. A cookie is checked by computing it again from key, address, port
 * and time window, so making and checking need the same key and the same clock.
 */
#include "Engine/Net/Transport/Handshake.h"

#include <enet/enet.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace Handshake
{
namespace
{
constexpr size_t ConnectCommandBytes = sizeof(ENetProtocolConnect);
// Serves both as the mask for the id bits of the header and, compared whole, as the id that means
// no connection yet; the bits above it are flags and session.
constexpr uint16 PeerIdMask = ENET_PROTOCOL_MAXIMUM_PEER_ID;

uint16 ReadBigEndian16(const uint8* Bytes)
{
    return static_cast<uint16>(Bytes[0] << 8 | Bytes[1]);
}

uint32 ReadBigEndian32(const uint8* Bytes)
{
    return uint32(Bytes[0]) << 24 | uint32(Bytes[1]) << 16 | uint32(Bytes[2]) << 8 | Bytes[3];
}

// Writes the low Count bytes, highest first: 0x0102 with a Count of 2 gives 01, 02. Count may be
// at most 4, the size of Value.
void WriteBigEndian(uint8* Bytes, uint32 Value, size_t Count)
{
    for (size_t Index = 0; Index < Count; ++Index)
        Bytes[Index] = static_cast<uint8>(Value >> (8 * (Count - 1 - Index)));
}

// The port sits above the 32 address bits, so no two senders share a first word. Forcing the top
// bit leaves 31 bits of hash and keeps a cookie from ever equalling 0 or ChallengeMe, whose top
// bits are clear.
uint32 MakeCookieOfWindow(const FCookieKey& Key, uint32 Host, uint16 Port, int64 Window)
{
    return static_cast<uint32>(SipHash24(Key, uint64(Host) | uint64(Port) << 32, uint64(Window))) | CookieBit;
}

// Two header bytes come first, then two of sent time if flagged. The checksum is thus at 2 or 4,
// and the command four bytes later, at 6 or 8.
size_t GetChecksumAt(uint16 Header)
{
    return Header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME ? 4 : 2;
}

// The connection request that a datagram that names no connection carries, unchecked.
const uint8* FindConnectCommand(std::span<const uint8> Datagram)
{
    if (Datagram.size() < sizeof(uint16))
        return nullptr;
    const uint16 Header = ReadBigEndian16(Datagram.data());
    const size_t CommandAt = GetChecksumAt(Header) + sizeof(uint32);
    // A compressed body can't be read in place, so it is refused. The size test covers the whole
    // connect command, which lets callers read its fields without checking again.
    if ((Header & PeerIdMask) != ENET_PROTOCOL_MAXIMUM_PEER_ID || Header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED ||
        Datagram.size() < CommandAt + ConnectCommandBytes)
        return nullptr;
    const uint8* Command = Datagram.data() + CommandAt;
    return (Command[0] & ENET_PROTOCOL_COMMAND_MASK) == ENET_PROTOCOL_COMMAND_CONNECT ? Command : nullptr;
}

// Rounds down, so that windows are equally long on both sides of zero: 25 seconds falls in window
// 2, and -5 in window -1, where a plain cast would give 0.
int64 GetWindow(double Seconds)
{
    return static_cast<int64>(std::floor(Seconds / CookieWindowSeconds));
}
} // namespace

uint64 SipHash24(const FCookieKey& Key, uint64 First, uint64 Second)
{
    uint64 V0 = Key.K0 ^ 0x736f6d6570736575, V1 = Key.K1 ^ 0x646f72616e646f6d;
    uint64 V2 = Key.K0 ^ 0x6c7967656e657261, V3 = Key.K1 ^ 0x7465646279746573;
    const auto Rounds = [&](int32 Count) {
        for (int32 Round = 0; Round < Count; ++Round)
        {
            V0 += V1, V1 = std::rotl(V1, 13), V1 ^= V0, V0 = std::rotl(V0, 32);
            V2 += V3, V3 = std::rotl(V3, 16), V3 ^= V2;
            V0 += V3, V3 = std::rotl(V3, 21), V3 ^= V0;
            V2 += V1, V1 = std::rotl(V1, 17), V1 ^= V2, V2 = std::rotl(V2, 32);
        }
    };
    // The message is exactly 16 bytes, so its last block holds no data, just the length in the top
    // byte.
    constexpr uint64 LengthWord = uint64(16) << 56;
    for (const uint64 Word : {First, Second, LengthWord})
    {
        V3 ^= Word;
        Rounds(2);
        V0 ^= Word;
    }
    V2 ^= 0xff;
    Rounds(4);
    return V0 ^ V1 ^ V2 ^ V3;
}

FCookieKey MakeRandomKey()
{
    std::random_device Device;
    const auto Draw = [&] { return uint64(Device()) << 32 | Device(); };
    return {Draw(), Draw()};
}

uint32 MakeCookie(const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds)
{
    return MakeCookieOfWindow(Key, Host, Port, GetWindow(Seconds));
}

bool IsValidCookie(const FCookieKey& Key, uint32 Cookie, uint32 Host, uint16 Port, double Seconds)
{
    // The previous window counts too, or a cookie made just before a boundary would expire at
    // once. One made at 19 seconds (window 1) is good until 30, one made at 10 also until 30: a
    // life of 10 to 20 seconds.
    const int64 Window = GetWindow(Seconds);
    return Cookie == MakeCookieOfWindow(Key, Host, Port, Window) ||
           Cookie == MakeCookieOfWindow(Key, Host, Port, Window - 1);
}

FConnectRequest ReadConnectRequest(std::span<const uint8> Datagram)
{
    // Too short to hold a peer id, it counts as NotARequest and is passed on, as is a datagram
    // that names an existing connection.
    if (Datagram.size() < sizeof(uint16))
        return {};
    const uint16 Header = ReadBigEndian16(Datagram.data());
    if ((Header & PeerIdMask) != ENET_PROTOCOL_MAXIMUM_PEER_ID)
        return {};

    // From here on the datagram claims to open a connection, so an early return means Malformed,
    // which Judge drops.
    FConnectRequest Request{ERequest::Malformed};
    const size_t ChecksumAt = GetChecksumAt(Header);
    const size_t CommandAt = ChecksumAt + sizeof(uint32);
    const uint8* Command = FindConnectCommand(Datagram);
    if (!Command)
        return Request;

    // The checksum of a datagram that names no connection is taken with zero in its place.
    const uint32 Zero = 0;
    // Three pieces summed as one stream, with zero standing in for the received checksum. The
    // casts are there because ENetBuffer holds a plain pointer; the sum only reads.
    const ENetBuffer Parts[] = {{const_cast<uint8*>(Datagram.data()), ChecksumAt},
                                {const_cast<uint32*>(&Zero), sizeof(Zero)},
                                {const_cast<uint8*>(Command), Datagram.size() - CommandAt}};
    uint32 Checksum = 0;
    // Copied without swapping bytes, since enet_crc32 returns its sum in network order; memcpy
    // also copes with an unaligned position.
    std::memcpy(&Checksum, Datagram.data() + ChecksumAt, sizeof(Checksum));
    if (enet_crc32(Parts, std::size(Parts)) != Checksum)
        return Request;

    Request.ReplyPeer = ReadBigEndian16(Command + offsetof(ENetProtocolConnect, outgoingPeerID)) & PeerIdMask;
    // Kept as raw bytes, because MakeRawDisconnect puts them back into a checksum unchanged.
    std::memcpy(&Request.ConnectId, Command + offsetof(ENetProtocolConnect, connectID), sizeof(uint32));
    Request.Data = ReadBigEndian32(Command + offsetof(ENetProtocolConnect, data));
    // Data that matches none of the three cases, such as 5, leaves the request Malformed even
    // though its checksum was right.
    if (Request.Data == ChallengeMe)
        Request.Kind = ERequest::ChallengeMe;
    else if (Request.Data & CookieBit)
        Request.Kind = ERequest::Cookie;
    else if (Request.Data == 0)
        Request.Kind = ERequest::OldClient;
    return Request;
}

// Can be true for a datagram that ReadConnectRequest then calls Malformed, as a wrong checksum
// goes unnoticed here.
bool AsksForChallenge(std::span<const uint8> Datagram)
{
    const uint8* Command = FindConnectCommand(Datagram);
    return Command && ReadBigEndian32(Command + offsetof(ENetProtocolConnect, data)) == ChallengeMe;
}

// Layout: peer id at 0, checksum at 2, command at 6, channel at 7, sequence number at 8 (left
// zero), data at 10. ReplyPeer must be within PeerIdMask, for higher bits would be read as header
// flags.
FRawDisconnect MakeRawDisconnect(uint16 ReplyPeer, uint32 ConnectId, uint32 Data)
{
    FRawDisconnect Bytes{};
    WriteBigEndian(&Bytes[0], ReplyPeer, sizeof(uint16));
    // The other side checks the sum with its connection's id in the checksum's place.
    std::memcpy(&Bytes[2], &ConnectId, sizeof(ConnectId));
    Bytes[6] = uint8(ENET_PROTOCOL_COMMAND_DISCONNECT) | uint8(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED);
    Bytes[7] = 0xFF;
    WriteBigEndian(&Bytes[10], Data, sizeof(uint32));
    const ENetBuffer Whole{Bytes.data(), Bytes.size()};
    // Must come after all other fields are written, as it covers all 14 bytes, and before the id
    // at 2 is overwritten with the result.
    const uint32 Checksum = enet_crc32(&Whole, 1);
    std::memcpy(&Bytes[2], &Checksum, sizeof(Checksum));
    return Bytes;
}

FJudgement Judge(const FConnectRequest& Request, const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds)
{
    FJudgement Result{EVerdict::Drop, Request};
    switch (Request.Kind)
    {
    case ERequest::NotARequest: Result.Verdict = EVerdict::PassOn; break;
    case ERequest::OldClient: Result.Verdict = EVerdict::AdmitOldClient; break;
    case ERequest::Cookie:
        if (IsValidCookie(Key, Request.Data, Host, Port, Seconds))
        {
            Result.Verdict = EVerdict::Admit;
            break;
        }
        // A cookie that is out of date or made for another address earns a new challenge, not a
        // drop, so a slow client can carry on with a fresh one.
        [[fallthrough]];
    case ERequest::ChallengeMe:
        Result.Verdict = EVerdict::Challenge;
        Result.Answer = MakeRawDisconnect(Request.ReplyPeer, Request.ConnectId, MakeCookie(Key, Host, Port, Seconds));
        break;
    case ERequest::Malformed: break;
    }
    return Result;
}

FJudgement Judge(std::span<const uint8> Datagram, const FCookieKey& Key, uint32 Host, uint16 Port, double Seconds)
{
    return Judge(ReadConnectRequest(Datagram), Key, Host, Port, Seconds);
}
} // namespace Handshake
