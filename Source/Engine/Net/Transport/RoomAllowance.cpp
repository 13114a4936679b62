/*
 * Keeps a record for each block in a list ordered by last use, with a map to find its place. The
 * calls that record something go through Find, which creates a missing record or moves a known one
 * to the end; the const queries leave the order alone.
 */
#include "Engine/Net/Transport/RoomAllowance.h"

#include <cmath>
#include <limits>

namespace
{
// Each block is placed this fraction of the period after the one seen before it: however many are seen in a row, they
// fall nearly evenly over the period, the gaps between neighbours differing by no more than a factor of about 2.6.
constexpr double GoldenFraction = 0.6180339887498949;
} // namespace

FRoomAllowance::FRoomAllowance(double InPeriodSeconds, size_t InMaxBlocks, double InHandshakeSeconds)
    : PeriodSeconds(InPeriodSeconds), MaxBlocks(InMaxBlocks), HandshakeSeconds(InHandshakeSeconds)
{
}

bool FRoomAllowance::Take(uint32 Block, double Now)
{
    FBucket& Bucket = Find(Block);
    const double Period = GetPeriod(Bucket, Now);
    // Periods are whole numbers that grow with time, so a second ask in the same period compares
    // equal and is refused.
    if (Period <= Bucket.Asked)
        return false;
    Bucket.Asked = Period;
    return true;
}

void FRoomAllowance::Spend(uint32 Block, double Now)
{
    FBucket& Bucket = Find(Block);
    Bucket.Asked = GetPeriod(Bucket, Now);
}

void FRoomAllowance::SeeLetGo(uint32 Block, double Now)
{
    FBucket& Bucket = Find(Block);
    Bucket.Asked = GetPeriod(Bucket, Now);
    Bucket.LetGo = Now;
}

bool FRoomAllowance::WasLetGo(uint32 Block, double Now, double Seconds) const
{
    const auto Found = ByBlock.find(Block);
    return Found != ByBlock.end() && Now - Found->second->LetGo < Seconds;
}

double FRoomAllowance::SeeHandshake(uint32 Block, double Now)
{
    FBucket& Bucket = Find(Block);
    // The old count is aged to Now before one is added: 3 handshakes seen HandshakeSeconds ago
    // weigh about 1.1, giving 2.1.
    Bucket.Handshakes = GetHandshakes(Bucket, Now) + 1;
    Bucket.HandshakesSeen = Now;
    return Bucket.Handshakes;
}

double FRoomAllowance::CountHandshakes(uint32 Block, double Now) const
{
    const auto Found = ByBlock.find(Block);
    return Found == ByBlock.end() ? 0 : GetHandshakes(*Found->second, Now);
}

FRoomAllowance::FBucket& FRoomAllowance::Find(uint32 Block)
{
    if (const auto Found = ByBlock.find(Block); Found != ByBlock.end())
    {
        // Splicing moves the node without invalidating the iterator held in ByBlock.
        Buckets.splice(Buckets.end(), Buckets, Found->second);
        return *Found->second;
    }
    if (ByBlock.size() >= MaxBlocks)
    {
        // Goes first, as it reads the block from the record that the next line destroys.
        ByBlock.erase(Buckets.front().Block);
        Buckets.pop_front();
    }
    // With a period of 10, the first three blocks get phases 0, 6.18 and 2.36.
    const double Phase = std::fmod(double(BlocksSeen++) * GoldenFraction, 1.0) * PeriodSeconds;
    // Minus infinity lets a new block's first Take succeed and makes WasLetGo false for any finite
    // span.
    constexpr double Never = -std::numeric_limits<double>::infinity();
    Buckets.push_back({Block, Phase, Never, Never, 0, 0});
    ByBlock.emplace(Block, std::prev(Buckets.end()));
    return Buckets.back();
}

double FRoomAllowance::GetPeriod(const FBucket& Bucket, double Now) const
{
    // With phase 6.18 and period 10, time 5 is in period -1 and time 7 in period 0.
    return std::floor((Now - Bucket.Phase) / PeriodSeconds);
}

double FRoomAllowance::GetHandshakes(const FBucket& Bucket, double Now) const
{
    return Bucket.Handshakes * std::exp(-(Now - Bucket.HandshakesSeen) / HandshakeSeconds);
}
