#include "Engine/Net/Transport/ChallengeBudget.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 PerPoll = FChallengeBudget::AnswersPerPoll;
constexpr int32 AtOnce = static_cast<int32>(FChallengeBudget::AnswersPerBlockAtOnce);
constexpr int32 PerSecond = static_cast<int32>(FChallengeBudget::AnswersPerBlockPerSecond);

// Requests from the blocks First to First + Blocks - 1, Each from every one of them in turn, in one poll at that time.
struct FArrivals
{
    double Seconds;
    uint32 First;
    int32 Blocks;
    int32 Each;
    int32 Answered;
};

struct FBudgetCase
{
    const char* Name;
    std::vector<FArrivals> Polls;
};

// Polls of new blocks until the budget remembers as many as it may; then more new blocks, soon and a second later.
std::vector<FArrivals> FillMemory()
{
    std::vector<FArrivals> Polls;
    for (uint32 Poll = 0; Poll < FChallengeBudget::MaxBlocks / PerPoll; ++Poll)
        Polls.push_back({0.001 * Poll, Poll * PerPoll, PerPoll, 1, PerPoll});
    Polls.push_back({0.5, 1u << 20, PerPoll, 1, 0});
    Polls.push_back({0.1 + AtOnce / PerSecond, 1u << 21, PerPoll, 1, PerPoll});
    return Polls;
}

} // namespace

TEST(ChallengeBudget, AnswersNoMoreThanThePollAndEachBlockMay)
{
    const FBudgetCase Cases[] = {
        {"one client is answered every time", {{0, 7, 1, 1, 1}, {0.5, 7, 1, 1, 1}, {1.5, 7, 1, 1, 1}}},
        {"a flooded block gets its allowance and no more",
         {{0, 7, 1, 1000, AtOnce}, {1.0 / PerSecond, 7, 1, 1000, 1}, {1.0 / PerSecond, 7, 1, 1000, 0}}},
        {"a block earns its allowance back as time goes on",
         {{0, 7, 1, 1000, AtOnce}, {1, 7, 1, 1000, PerSecond}, {10, 7, 1, 1000, AtOnce}}},
        {"many blocks share the poll's answers",
         {{0, 1, 1000, 1, PerPoll}, {0, 1, 1000, 1, PerPoll}, {0.02, 5000, 1000, 1, PerPoll}}},
        {"a flooded block leaves the others their answers",
         {{0, 7, 1, 1000, AtOnce}, {0.01, 7, 1, 1000, 0}, {0.01, 8, 1, 1, 1}, {0.01, 9, 1, 1, 1}}},
        {"new blocks wait while all that it remembers asked within the second", FillMemory()},
    };
    for (const FBudgetCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FChallengeBudget Budget;
        for (size_t Index = 0; Index < Case.Polls.size(); ++Index)
        {
            const FArrivals& Poll = Case.Polls[Index];
            Budget.BeginPoll();
            int32 Answered = 0, Foreseen = 0;
            for (int32 Round = 0; Round < Poll.Each; ++Round)
                for (int32 Block = 0; Block < Poll.Blocks; ++Block)
                {
                    const bool bMay = Budget.MayAnswer(Poll.First + Block, Poll.Seconds);
                    const bool bAnswered = Budget.TryAnswer(Poll.First + Block, Poll.Seconds);
                    Answered += bAnswered;
                    Foreseen += bMay == bAnswered;
                }
            EXPECT_EQ(Answered, Poll.Answered) << "poll " << Index;
            EXPECT_EQ(Foreseen, Poll.Each * Poll.Blocks) << "poll " << Index;
        }
    }
}
