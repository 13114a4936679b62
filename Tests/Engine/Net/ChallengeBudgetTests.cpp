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

// A block that has spent its allowance, then polls of new blocks until the budget remembers as many as it may: the
// spent one is still held back, one that it cannot remember shares only the polls' answers, and after a sweep new
// blocks are remembered again.
std::vector<FArrivals> FillMemory()
{
    std::vector<FArrivals> Polls{{0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, PerPoll}};
    for (uint32 Poll = 0; Poll < FChallengeBudget::MaxBlocks / PerPoll; ++Poll)
        Polls.push_back({0.001 * (Poll + 1), (Poll + 1) * PerPoll, PerPoll, 1, PerPoll});
    Polls.push_back({3.0 / PerSecond, 7, 1, 1000, 3});
    for (int32 Poll = 0; Poll < 3; ++Poll)
        Polls.push_back({0.5, 1u << 20, 1, 1000, PerPoll});
    for (const int32 Answered : {PerPoll, PerPoll, 0})
        Polls.push_back({20, 1u << 21, 1, 1000, Answered});
    return Polls;
}
} // namespace

TEST(ChallengeBudget, AnswersNoMoreThanThePollAndEachBlockMay)
{
    const FBudgetCase Cases[] = {
        {"one client is answered every time", {{0, 7, 1, 1, 1}, {0.5, 7, 1, 1, 1}, {1.5, 7, 1, 1, 1}}},
        {"a flooded block gets its allowance and no more",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, AtOnce - PerPoll},
          {0, 7, 1, 1000, 0},
          {1.0 / PerSecond, 7, 1, 1000, 1},
          {1.0 / PerSecond, 7, 1, 1000, 0}}},
        {"a block earns its allowance back as time goes on",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, AtOnce - PerPoll},
          {1, 7, 1, 1000, PerSecond},
          {30, 7, 1, 1000, PerPoll},
          {30, 7, 1, 1000, AtOnce - PerPoll},
          {30, 7, 1, 1000, 0}}},
        {"many blocks share the poll's answers",
         {{0, 1, 1000, 1, PerPoll}, {0, 1, 1000, 1, PerPoll}, {0.02, 5000, 1000, 1, PerPoll}}},
        {"a flooded block leaves the others their answers",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, AtOnce - PerPoll},
          {0.01, 7, 1, 1000, 0},
          {0.01, 8, 1, 1, 1},
          {0.01, 9, 1, 1, 1}}},
        {"a full memory holds back the blocks that it remembers", FillMemory()},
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
