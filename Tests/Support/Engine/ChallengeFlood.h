#pragma once

#include "Engine/Core/Types.h"

#include <string>
#include <vector>

// First requests ("challenge me") as a program sends them that makes up its sources: each a valid, checksummed
// connection request of the transport's protocol, from UDP sockets bound to addresses of the loopback network. It
// never answers; it only counts what comes back.
class FChallengeFlood : FNonCopyable
{
public:
    FChallengeFlood(const std::vector<std::string>& Addresses, int32 ServerPort);
    ~FChallengeFlood();

    // Spread over the sources in turn, in batches.
    void Send(int32 Count);
    // Sends what is due at this rate since the first call, however seldom it is called.
    void SendAtRate(double PerSecond);
    // Reads what the server sent back so far, and gives how many datagrams that has been in all.
    int64 CountAnswers();

    int64 GetSent() const { return Sent; }
    static constexpr size_t DatagramBytes = 56;

private:
    std::vector<int> Sockets;
    int32 Port = 0;
    size_t NextSocket = 0;
    int64 Sent = 0;
    int64 Answers = 0;
    double RateStart = 0;
    int64 SentAtRateStart = 0;
    uint32 Seed = 1;
};

// The addresses 127.First.0.2 to 127.(First + Networks - 1).0.(1 + PerNetwork): many sources in several /24s.
std::vector<std::string> MakeFloodAddresses(int32 First, int32 Networks, int32 PerNetwork);
