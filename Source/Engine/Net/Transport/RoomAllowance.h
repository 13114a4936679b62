#pragma once

#include "Engine/Core/Types.h"

#include <list>
#include <unordered_map>

// How often each network block (an IPv4 /24) may ask a full server for room: once, and then once in each of its
// periods. A client asks once, and again when its request goes unanswered; a network that asks faster is flooding.
// Each block's periods begin at a moment of its own, and the blocks are spread evenly over the period in the order in
// which they are first seen, so that blocks that are turned away or let go together do not come back together: however
// they time their asks, no more of them are answered in any stretch of the period than have their turn in it. It also
// remembers when a block's connection was last let go for a newcomer, and how many handshakes the block began lately,
// each counting less as it ages, down to a third after HandshakeSeconds. The blocks that asked least lately are
// forgotten first, which gives them their ask again, as they would have by now.
class FRoomAllowance
{
public:
    FRoomAllowance(double InPeriodSeconds, size_t InMaxBlocks, double InHandshakeSeconds);

    // True, and the block's ask for this period spent, when it has not asked in it yet.
    bool Take(uint32 Block, double Now);
    // The block asked while there was room: its ask for this period is spent, though it was not needed.
    void Spend(uint32 Block, double Now);
    // A connection of the block was let go for a newcomer: it waits for its next turn, and is known to come back.
    void SeeLetGo(uint32 Block, double Now);
    // A connection of the block was let go within that many seconds.
    bool WasLetGo(uint32 Block, double Now, double Seconds) const;
    // The block asks to begin a handshake: how many it has begun lately, this one among them.
    double SeeHandshake(uint32 Block, double Now);
    double CountHandshakes(uint32 Block, double Now) const;

private:
    struct FBucket
    {
        uint32 Block;
        // Where the block's periods begin, within the period.
        double Phase;
        // The last period in which it asked.
        double Asked;
        double LetGo;
        // As they were counted at HandshakesSeen.
        double Handshakes;
        double HandshakesSeen;
    };

    FBucket& Find(uint32 Block);
    double GetPeriod(const FBucket& Bucket, double Now) const;
    double GetHandshakes(const FBucket& Bucket, double Now) const;

    const double PeriodSeconds;
    const size_t MaxBlocks;
    const double HandshakeSeconds;
    // How many blocks were first seen (or seen again after being forgotten), which places the next one.
    uint64 BlocksSeen = 0;
    // From the least lately asked to the latest.
    std::list<FBucket> Buckets;
    std::unordered_map<uint32, std::list<FBucket>::iterator> ByBlock;
};
