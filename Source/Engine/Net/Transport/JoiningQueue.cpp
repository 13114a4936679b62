/*
 * Links the slots of each block into a line threaded through an array indexed by slot, and ranks
 * the lines in an ordered set. A rank is a copied key, so a change to a line first erases the rank
 * made from its old state and then inserts the new one; done the other way round, the erase would
 * miss and leave a stale rank.
 */
#include "Engine/Net/Transport/JoiningQueue.h"

FJoiningQueue::FJoiningQueue(size_t SlotCount, double InSettledSeconds, double InOldSeconds)
    : SettledSeconds(InSettledSeconds), OldSeconds(InOldSeconds), Entries(SlotCount)
{
}

void FJoiningQueue::Add(uint32 Slot, uint32 Block, double Since)
{
    if (Entries[Slot].bQueued)
        Remove(Slot);
    FLine& Line = Lines[Block];
    // An empty line has no rank, and its Oldest is NoSlot, which RankOf can't use as an index.
    if (Line.Count > 0)
        Ranks.erase(RankOf(Block, Line));
    Entries[Slot] = {Block, Since, Line.Youngest, NoSlot, true};
    if (Line.Youngest != NoSlot)
        Entries[Line.Youngest].Younger = Slot;
    else
        Line.Oldest = Slot;
    Line.Youngest = Slot;
    ++Line.Count;
    Ranks.insert(RankOf(Block, Line));
}

void FJoiningQueue::Remove(uint32 Slot)
{
    FEntry& Entry = Entries[Slot];
    if (!Entry.bQueued)
        return;
    const auto Found = Lines.find(Entry.Block);
    FLine& Line = Found->second;
    Ranks.erase(RankOf(Entry.Block, Line));
    (Entry.Older != NoSlot ? Entries[Entry.Older].Younger : Line.Oldest) = Entry.Younger;
    (Entry.Younger != NoSlot ? Entries[Entry.Younger].Older : Line.Youngest) = Entry.Older;
    // Clears Entry.Block as well, so the block is taken from Found afterwards.
    Entry = {};
    if (--Line.Count > 0)
        Ranks.insert(RankOf(Found->first, Line));
    else
        Lines.erase(Found);
}

size_t FJoiningQueue::CountOf(uint32 Block) const
{
    const auto Found = Lines.find(Block);
    return Found == Lines.end() ? 0 : Found->second.Count;
}

std::optional<uint32> FJoiningQueue::FindGivingWay(uint32 NewcomersBlock, double Now) const
{
    // With one slot held by the newcomer's block, a block of three gives way at once, a block of
    // two only after OldSeconds.
    const size_t OfNewcomers = CountOf(NewcomersBlock);
    const auto MayGiveWay = [&](const FRank& Rank) {
        const double Seconds = Now - Rank.OldestSince;
        return Rank.Count >= OfNewcomers + 2 || (OfNewcomers == 0 && Seconds >= SettledSeconds) ||
               Seconds >= OldSeconds;
    };
    // The first block whose oldest may give way holds the most of those that may; a block's oldest is its only
    // candidate, for if it is too young, so are the others.
    for (const FRank& Rank : Ranks)
        if (MayGiveWay(Rank))
            return Lines.at(Rank.Block).Oldest;
    return std::nullopt;
}
