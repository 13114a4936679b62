/*
 * Checks the connection handshake from the hash up to a live ENet client. The cookie tests call
 * MakeCookie and IsValidCookie directly, while the tests of Judge feed it genuine connection
 * requests: FConnectingClient makes ENet send one and FCatcher receives it on a loopback socket.
 * The last test closes the circle by sending Judge's answer back to the client. A catcher replies
 * to whoever it last heard from, so Receive has to come before Answer.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Net/Transport/Handshake.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

using namespace Handshake;

namespace
{
const FCookieKey Key{0x0123456789abcdef, 0xfedcba9876543210};
// Host and Port are the source that the tests claim to Judge. They are not the address the caught
// requests really come from, which does not matter as Judge is told the source by its caller.
const uint32 Host = inet_addr("127.0.3.4");
constexpr uint16 Port = 40000;
// Two seconds past a whole number of windows, so that adding or taking away CookieWindowSeconds
// lands exactly one window on or back, well clear of the boundary's rounding.
constexpr double Now = 1000 * CookieWindowSeconds + 2;

// A UDP socket on loopback that catches what an ENet client sends it, and answers in its place.
class FCatcher : FNonCopyable
{
public:
    FCatcher()
    {
        sockaddr_in Own{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
        socklen_t Size = sizeof(Own);
        // Port 0 lets the system choose, and getsockname then tells which port it chose.
        bind(Socket, reinterpret_cast<sockaddr*>(&Own), Size);
        getsockname(Socket, reinterpret_cast<sockaddr*>(&Own), &Size);
        Port = ntohs(Own.sin_port);
        // A request that does not come makes Receive return after five seconds with nothing,
        // instead of hanging the test.
        const timeval Wait{5, 0};
        setsockopt(Socket, SOL_SOCKET, SO_RCVTIMEO, &Wait, sizeof(Wait));
    }
    ~FCatcher() { close(Socket); }

    std::vector<uint8> Receive()
    {
        std::vector<uint8> Bytes(2048);
        socklen_t Size = sizeof(From);
        const ssize_t Read = recvfrom(Socket, Bytes.data(), Bytes.size(), 0, reinterpret_cast<sockaddr*>(&From), &Size);
        // A timeout or an error gives -1, which becomes an empty vector; callers check for that.
        Bytes.resize(Read > 0 ? Read : 0);
        return Bytes;
    }

    void Answer(std::span<const uint8> Bytes) const
    {
        sendto(Socket, Bytes.data(), Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&From), sizeof(From));
    }

    uint16 Port = 0;

private:
    const int Socket = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in From{};
};

// An ENet client, as the game's transport sets it up, asking the catcher for a connection.
struct FConnectingClient : FNonCopyable
{
    FConnectingClient(const FCatcher& Catcher, uint32 Data)
    {
        [[maybe_unused]] static const int Initialized = enet_initialize();
        Host = enet_host_create(nullptr, 1, 2, 0, 0);
        // ENet adds the checksum as it sends, so this has to be set before the flush below.
        Host->checksum = enet_crc32;
        ENetAddress To{0, Catcher.Port};
        enet_address_set_host_ip(&To, "127.0.0.1");
        enet_host_connect(Host, &To, 2, Data);
        // Connecting only queues the request; the flush sends it without waiting for a call to the
        // host's service.
        enet_host_flush(Host);
    }
    ~FConnectingClient() { enet_host_destroy(Host); }

    // What ends the handshake, if anything does within a while.
    std::optional<uint32> HearDisconnection() const
    {
        // Serves the host in steps of up to 10 ms for about five seconds. Events other than a
        // disconnection are passed over, and the data of the disconnection is returned.
        const double Deadline = FPlatformTime::RealSeconds() + 5;
        for (ENetEvent Event; FPlatformTime::RealSeconds() < Deadline;)
            if (enet_host_service(Host, &Event, 10) > 0 && Event.type == ENET_EVENT_TYPE_DISCONNECT)
                return Event.data;
        return std::nullopt;
    }

    ENetHost* Host;
};

std::vector<uint8> CatchRequest(uint32 Data)
{
    // The client sends before anyone reads, which works because the catcher's socket is already
    // bound and the kernel keeps the datagram.
    FCatcher Catcher;
    const FConnectingClient Client(Catcher, Data);
    return Catcher.Receive();
}
} // namespace

// The reference implementation's vector for a key and a message of the bytes 0 to 15.
TEST(Handshake, HashesAsSipHash24)
{
    // The bytes 0 to 15 taken as two little-endian words: bytes 0 to 7 make 0x0706050403020100,
    // with byte 0 lowest.
    const FCookieKey Counting{0x0706050403020100, 0x0f0e0d0c0b0a0908};
    EXPECT_EQ(SipHash24(Counting, 0x0706050403020100, 0x0f0e0d0c0b0a0908), 0x3f2acc7f57c29bdbu);
}

TEST(Handshake, ACookieHoldsForItsAddressPortAndTwoWindows)
{
    const uint32 Cookie = MakeCookie(Key, Host, Port, Now);
    EXPECT_TRUE(Cookie & CookieBit);
    // Nearly every row changes one thing from the first, so a failure names the part of the check
    // that broke. Together the times say that a cookie holds in its own window and the next, but
    // not two windows on or one before.
    const struct
    {
        const char* Case;
        uint32 Cookie, Host;
        uint16 Port;
        double Seconds;
        bool bValid;
    } Cases[] = {
        {"right", Cookie, Host, Port, Now, true},
        {"in the next window", Cookie, Host, Port, Now + CookieWindowSeconds, true},
        {"stale", Cookie, Host, Port, Now + 2 * CookieWindowSeconds, false},
        {"before it was made", Cookie, Host, Port, Now - CookieWindowSeconds, false},
        {"other port", Cookie, Host, Port + 1, Now, false},
        {"other address", Cookie, inet_addr("127.0.3.5"), Port, Now, false},
        {"other key", MakeCookie({1, 2}, Host, Port, Now), Host, Port, Now, false},
        {"garbage", 0x9e3779b9, Host, Port, Now, false},
        {"without its mark", Cookie & ~CookieBit, Host, Port, Now, false},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(IsValidCookie(Key, Case.Cookie, Case.Host, Case.Port, Case.Seconds), Case.bValid) << Case.Case;
}

TEST(Handshake, ARequestIsChallengedAdmittedOrDroppedByWhatItCarries)
{
    const uint32 Cookie = MakeCookie(Key, Host, Port, Now);
    // The data is the number that the client passes when it connects. A cookie with one bit wrong
    // earns a new challenge, while an arbitrary number is dropped.
    const struct
    {
        const char* Case;
        uint32 Data;
        EVerdict Verdict;
    } Cases[] = {
        {"asks for a challenge", ChallengeMe, EVerdict::Challenge},
        {"answers it", Cookie, EVerdict::Admit},
        {"answers it wrongly", Cookie ^ 1, EVerdict::Challenge},
        {"predates the challenge", 0, EVerdict::AdmitOldClient},
        {"carries anything else", 12345, EVerdict::Drop},
    };
    for (const auto& Case : Cases)
    {
        const std::vector<uint8> Request = CatchRequest(Case.Data);
        ASSERT_FALSE(Request.empty()) << Case.Case;
        const FJudgement Judgement = Judge(Request, Key, Host, Port, Now);
        EXPECT_EQ(Judgement.Verdict, Case.Verdict) << Case.Case;
        if (Judgement.Verdict == EVerdict::Challenge)
        {
            // The answer must be shorter than the request, so that challenging a made-up source
            // sends it less than was received.
            EXPECT_LT(Judgement.Answer.size(), Request.size()) << Case.Case;
        }
    }

    const std::vector<uint8> Request = CatchRequest(Cookie);
    // Every proper prefix, from nothing to one byte short, must fall short of admission. Which
    // other verdict it gets is left open.
    for (size_t Length = 0; Length < Request.size(); ++Length)
        EXPECT_NE(Judge(std::span(Request).first(Length), Key, Host, Port, Now).Verdict, EVerdict::Admit) << Length;
    for (size_t Byte = 0; Byte < Request.size(); ++Byte)
    {
        std::vector<uint8> Damaged = Request;
        // Flips one bit in each byte in turn, so no part of the request may be changed without
        // losing its admission.
        Damaged[Byte] ^= 0x10;
        EXPECT_NE(Judge(Damaged, Key, Host, Port, Now).Verdict, EVerdict::Admit) << Byte;
    }
    // A datagram of a connection that exists is not a request.
    std::vector<uint8> OfPeer = Request;
    // An ENet datagram begins with the number of the peer it is for, high byte first. Clearing
    // that byte makes it name an ordinary slot instead of the value that marks a connection
    // request. The checksum is not renewed, so the verdict must not depend on it.
    OfPeer[0] = 0;
    EXPECT_EQ(Judge(OfPeer, Key, Host, Port, Now).Verdict, EVerdict::PassOn);
}

// The client's transport must take the answer, sent from no slot, as the end of its handshake, and read the cookie.
TEST(Handshake, TheChallengeReachesTheClientAsTheEndOfItsHandshake)
{
    FCatcher Catcher;
    const FConnectingClient Client(Catcher, ChallengeMe);
    const std::vector<uint8> Request = Catcher.Receive();
    const FJudgement Judgement = Judge(Request, Key, Host, Port, Now);
    ASSERT_EQ(Judgement.Verdict, EVerdict::Challenge);
    Catcher.Answer(Judgement.Answer);
    // The cookie follows from its inputs alone, so making it again with the same key, source and
    // time gives the value that the client should have heard.
    EXPECT_EQ(Client.HearDisconnection(), MakeCookie(Key, Host, Port, Now));
}
