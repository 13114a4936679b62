#include "Engine/Net/Transport/ChallengeBudget.h"

#include <algorithm>
#include <random>

namespace
{
// A block's allowance is whole again this long after it last asked.
constexpr double RefillSeconds = FChallengeBudget::AnswersPerBlockAtOnce / FChallengeBudget::AnswersPerBlockPerSecond;
constexpr uint64 EveryDraw = uint64{1} << 32;
} // namespace

FChallengeBudget::FChallengeBudget() : FChallengeBudget((uint64{std::random_device{}()} << 32) | std::random_device{}())
{
}

// A state of zero would draw zeros for ever.
FChallengeBudget::FChallengeBudget(uint64 Seed) : DrawState(Seed | 1) {}

void FChallengeBudget::BeginPoll()
{
    AnsweredThisPoll = 0;
    AnswerablePerPoll = (AnswerablePerPoll + AnswerableThisPoll) / 2;
    AnswerableThisPoll = 0;
    // A server that gets no more than its answers answers every request.
    Threshold = AnswerablePerPoll <= AnswersPerPoll
                    ? EveryDraw
                    : static_cast<uint64>(static_cast<double>(EveryDraw) * DrawnPerPoll / AnswerablePerPoll);
}

bool FChallengeBudget::TryAnswer(uint32 Block, double Seconds)
{
    if (AnsweredThisPoll >= AnswersPerPoll || !BlockMayBeAnswered(Block, Seconds))
        return false;
    ++AnsweredThisPoll;
    // A spare answer leaves the block's allowance whole, for when the spare ones run out.
    if (HasSpare(Seconds))
    {
        Spare.Spend(Seconds, SpareAnswersAtOnce, SpareAnswersPerSecond);
        return true;
    }
    auto Found = Blocks.find(Block);
    if (Found == Blocks.end())
    {
        if (Blocks.size() >= MaxBlocks && Seconds - LastSweep >= RefillSeconds)
        {
            LastSweep = Seconds;
            std::erase_if(Blocks, [&](const auto& Entry) { return Seconds - Entry.second.Since >= RefillSeconds; });
        }
        if (Blocks.size() >= MaxBlocks)
            return true;
        Found = Blocks.emplace(Block, FAllowance{AnswersPerBlockAtOnce, Seconds}).first;
    }
    Found->second.Spend(Seconds, AnswersPerBlockAtOnce, AnswersPerBlockPerSecond);
    return true;
}

bool FChallengeBudget::MayAnswer(uint32 Block, double Seconds)
{
    // A request that its block's allowance refuses is no part of the sample, however many come.
    if (!BlockMayBeAnswered(Block, Seconds))
        return false;
    ++AnswerableThisPoll;
    return AnsweredThisPoll < AnswersPerPoll && (Threshold == EveryDraw || Draw());
}

bool FChallengeBudget::BlockMayBeAnswered(uint32 Block, double Seconds) const
{
    if (HasSpare(Seconds))
        return true;
    const auto Found = Blocks.find(Block);
    return Found == Blocks.end() || Found->second.Get(Seconds, AnswersPerBlockAtOnce, AnswersPerBlockPerSecond) >= 1;
}

// Xorshift: a few instructions for each request of a flood, and no state per request.
bool FChallengeBudget::Draw()
{
    DrawState ^= DrawState << 13;
    DrawState ^= DrawState >> 7;
    DrawState ^= DrawState << 17;
    return (DrawState >> 32) < Threshold;
}

bool FChallengeBudget::HasSpare(double Seconds) const
{
    return Spare.Get(Seconds, SpareAnswersAtOnce, SpareAnswersPerSecond) >= 1;
}

double FChallengeBudget::FAllowance::Get(double Seconds, double AtOnce, double PerSecond) const
{
    const double Earned = std::max(Seconds - Since, 0.0) * PerSecond;
    return std::min(Answers + Earned, AtOnce);
}

void FChallengeBudget::FAllowance::Spend(double Seconds, double AtOnce, double PerSecond)
{
    Answers = Get(Seconds, AtOnce, PerSecond) - 1;
    Since = Seconds;
}
