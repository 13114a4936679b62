#include "Engine/Net/Transport/ChallengeBudget.h"

#include <algorithm>

namespace
{
// A block's allowance is whole again this long after it last asked.
constexpr double RefillSeconds = FChallengeBudget::AnswersPerBlockAtOnce / FChallengeBudget::AnswersPerBlockPerSecond;
} // namespace

bool FChallengeBudget::TryAnswer(uint32 Block, double Seconds)
{
    if (!MayAnswer(Block, Seconds))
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

bool FChallengeBudget::MayAnswer(uint32 Block, double Seconds) const
{
    if (AnsweredThisPoll >= AnswersPerPoll)
        return false;
    if (HasSpare(Seconds))
        return true;
    const auto Found = Blocks.find(Block);
    return Found == Blocks.end() || Found->second.Get(Seconds, AnswersPerBlockAtOnce, AnswersPerBlockPerSecond) >= 1;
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
