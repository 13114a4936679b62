#pragma once

#include "Engine/Core/Types.h"

#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

// The connections that hold a slot and have not joined, in the order in which they give way to a newcomer: the
// longest joining of the network block (an IPv4 /24) that holds the most of them first. Finding who gives way costs
// about the same however many are joining.
class FJoiningQueue
{
public:
    // A connection gives way to anyone once it has been joining OldSeconds; younger, to a newcomer whose block holds at
    // least two fewer; and to one whose block holds none once it has been joining SettledSeconds.
    FJoiningQueue(size_t SlotCount, double InSettledSeconds, double InOldSeconds);

    // Appends the slot to its block's line, as that block's youngest. Since is when it was first seen, no earlier than
    // that of the block's slots added before. A slot that is in already leaves its old place first.
    void Add(uint32 Slot, uint32 Block, double Since);
    void Remove(uint32 Slot);
    bool Contains(uint32 Slot) const { return Entries[Slot].bQueued; }
    size_t CountOf(uint32 Block) const;

    // The slot that gives way to a newcomer of that block, if any. Two fewer, so that the two blocks do not trade
    // places for ever; none, so that a newcomer gets in while more blocks than there are slots hold one each, and
    // after a while, so that he is not let go as soon as the next comes.
    std::optional<uint32> FindGivingWay(uint32 NewcomersBlock, double Now) const;

private:
    struct FEntry
    {
        uint32 Block = 0;
        double Since = 0;
        // Within the block's line, from its oldest to its youngest.
        uint32 Older = NoSlot, Younger = NoSlot;
        bool bQueued = false;
    };
    struct FLine
    {
        size_t Count = 0;
        uint32 Oldest = NoSlot, Youngest = NoSlot;
    };
    // Blocks by the most held first, then by the longest joining.
    struct FRank
    {
        size_t Count;
        double OldestSince;
        uint32 Block;
        bool operator<(const FRank& Other) const
        {
            if (Count != Other.Count)
                return Count > Other.Count;
            if (OldestSince != Other.OldestSince)
                return OldestSince < Other.OldestSince;
            return Block < Other.Block;
        }
    };
    static constexpr uint32 NoSlot = ~uint32(0);

    FRank RankOf(uint32 Block, const FLine& Line) const { return {Line.Count, Entries[Line.Oldest].Since, Block}; }

    const double SettledSeconds, OldSeconds;
    std::vector<FEntry> Entries;
    std::unordered_map<uint32, FLine> Lines;
    std::set<FRank> Ranks;
};
