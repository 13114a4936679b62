#include "Engine/Net/Transport/RoomAllowance.h"

#include <algorithm>

FRoomAllowance::FRoomAllowance(double InBurst, double InPerSecond, size_t InMaxBlocks)
    : Burst(InBurst), PerSecond(InPerSecond), MaxBlocks(InMaxBlocks)
{
}

bool FRoomAllowance::Take(uint32 Block, double Now)
{
    auto Found = ByBlock.find(Block);
    if (Found == ByBlock.end())
    {
        if (ByBlock.size() >= MaxBlocks)
        {
            ByBlock.erase(Buckets.front().Block);
            Buckets.pop_front();
        }
        Buckets.push_back({Block, Burst, Now});
        Found = ByBlock.emplace(Block, std::prev(Buckets.end())).first;
    }
    else
    {
        Buckets.splice(Buckets.end(), Buckets, Found->second);
    }
    FBucket& Bucket = *Found->second;
    Bucket.Asks = std::min(Burst, Bucket.Asks + (Now - Bucket.Time) * PerSecond);
    Bucket.Time = Now;
    if (Bucket.Asks < 1)
        return false;
    Bucket.Asks -= 1;
    return true;
}
