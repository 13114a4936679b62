#pragma once

#include "Engine/Core/Types.h"

#include <list>
#include <unordered_map>

// How often each network block (an IPv4 /24) may ask a full server for room: a bucket of a few asks that fills again
// slowly. A client asks once, and again when its request goes unanswered; a network that asks faster is flooding. The
// blocks that asked least lately are forgotten first, which gives them a full bucket, as they would have by now.
class FRoomAllowance
{
public:
    FRoomAllowance(double InBurst, double InPerSecond, size_t InMaxBlocks);

    // True, and one ask spent, when the block has one left.
    bool Take(uint32 Block, double Now);

private:
    struct FBucket
    {
        uint32 Block;
        double Asks;
        double Time;
    };

    const double Burst, PerSecond;
    const size_t MaxBlocks;
    // From the least lately asked to the latest.
    std::list<FBucket> Buckets;
    std::unordered_map<uint32, std::list<FBucket>::iterator> ByBlock;
};
