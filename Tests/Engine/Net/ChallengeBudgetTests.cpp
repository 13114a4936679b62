#include "Engine/Net/Transport/ChallengeBudget.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 PerPoll = FChallengeBudget::AnswersPerPoll;
constexpr int32 AtOnce = static_cast<int32>(FChallengeBudget::AnswersPerBlockAtOnce);
constexpr int32 PerSecond = static_cast<int32>(FChallengeBudget::AnswersPerBlockPerSecond);
constexpr int32 Spare = static_cast<int32>(FChallengeBudget::SpareAnswersAtOnce);
// What a block that floods one poll after another gets of its allowance once the spare answers are spent.
constexpr int32 LastOfAllowance = AtOnce + Spare - 2 * PerPoll;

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
// blocks are remembered again. Each poll's first few are spare answers, which remember no block.
std::vector<FArrivals> FillMemory()
{
    std::vector<FArrivals> Polls{{0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, LastOfAllowance}};
    for (uint32 Poll = 0; Poll < FChallengeBudget::MaxBlocks / PerPoll + 8; ++Poll)
        Polls.push_back({0.001 * (Poll + 1), (Poll + 1) * PerPoll, PerPoll, 1, PerPoll});
    Polls.push_back({3.0 / PerSecond, 7, 1, 1000, Spare + 3});
    for (int32 Poll = 0; Poll < 3; ++Poll)
        Polls.push_back({0.5, 1u << 20, 1, 1000, PerPoll});
    for (const int32 Answered : {PerPoll, PerPoll, LastOfAllowance, 0})
        Polls.push_back({20, 1u << 21, 1, 1000, Answered});
    return Polls;
}

// Made-up requests from one block, a few in each of the server's frames for twenty seconds: far beyond the block's
// allowance, and every one answered, for the server had answers to spare.
std::vector<FArrivals> Trickle(int32 EachFrame)
{
    std::vector<FArrivals> Polls;
    for (int32 Frame = 0; Frame < 20 * 60; ++Frame)
        Polls.push_back({Frame / 60.0, 7, 1, EachFrame, EachFrame});
    return Polls;
}
} // namespace

TEST(ChallengeBudget, AnswersNoMoreThanThePollAndEachBlockMay)
{
    const FBudgetCase Cases[] = {
        {"one client is answered every time", {{0, 7, 1, 1, 1}, {0.5, 7, 1, 1, 1}, {1.5, 7, 1, 1, 1}}},
        {"a trickle from one block is answered beyond its allowance", Trickle(1)},
        {"a quick trickle from one block is answered beyond its allowance", Trickle(4)},
        {"a flooded block gets the spare answers and its allowance and no more",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, LastOfAllowance},
          {0, 7, 1, 1000, 0},
          {1.0 / PerSecond, 7, 1, 1000, Spare + 1},
          {1.0 / PerSecond, 7, 1, 1000, 0}}},
        {"a block earns its allowance back as time goes on",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, LastOfAllowance},
          {1, 7, 1, 1000, Spare + PerSecond},
          {30, 7, 1, 1000, PerPoll},
          {30, 7, 1, 1000, PerPoll},
          {30, 7, 1, 1000, LastOfAllowance},
          {30, 7, 1, 1000, 0}}},
        {"many blocks share the poll's answers",
         {{0, 1, 1000, 1, PerPoll}, {0, 1, 1000, 1, PerPoll}, {0.02, 5000, 1000, 1, PerPoll}}},
        {"a flooded block takes what is spare and leaves the others their allowances",
         {{0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, PerPoll},
          {0, 7, 1, 1000, LastOfAllowance},
          {0.01, 7, 1, 1000, static_cast<int32>(FChallengeBudget::SpareAnswersPerSecond * 0.01)},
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
            // The polls after one that went wrong tell nothing more.
            if (Answered != Poll.Answered || Foreseen != Poll.Each * Poll.Blocks)
                break;
        }
    }
}
