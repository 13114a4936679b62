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
    FAllowance& Allowance = Found->second;
    Allowance.Answers = GetAnswers(Allowance, Seconds) - 1;
    Allowance.Since = Seconds;
    return true;
}

bool FChallengeBudget::MayAnswer(uint32 Block, double Seconds) const
{
    if (AnsweredThisPoll >= AnswersPerPoll)
        return false;
    const auto Found = Blocks.find(Block);
    return Found == Blocks.end() || GetAnswers(Found->second, Seconds) >= 1;
}

double FChallengeBudget::GetAnswers(const FAllowance& Allowance, double Seconds) const
{
    const double Earned = std::max(Seconds - Allowance.Since, 0.0) * AnswersPerBlockPerSecond;
    return std::min(Allowance.Answers + Earned, AnswersPerBlockAtOnce);
}
