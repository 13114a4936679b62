#include "Engine/Net/Transport/ChallengeBudget.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int32 PerPoll = FChallengeBudget::AnswersPerPoll;
constexpr int32 AtOnce = static_cast<int32>(FChallengeBudget::AnswersPerBlockAtOnce);
constexpr int32 PerSecond = static_cast<int32>(FChallengeBudget::AnswersPerBlockPerSecond);
constexpr int32 Spare = static_cast<int32>(FChallengeBudget::SpareAnswersAtOnce);
// What a block that floods one poll after another gets of its allowance once the spare answers are spent.
constexpr int32 LastOfAllowance = AtOnce + Spare - 2 * PerPoll;

// Requests from the blocks First to First + Blocks - 1, Each from every one of them in turn, in one poll at that time.
// A poll that draws for its answers gives about as many as the row says: at most Slack more or fewer.
struct FArrivals
{
    double Seconds;
    uint32 First;
    int32 Blocks;
    int32 Each;
    int32 Answered;
    int32 Slack = 0;
};

// First requests are looked at before their checksum and answered after it; a stale cookie is answered without the
// first look.
enum class ERequests
{
    First,
    StaleCookies
};

struct FBudgetCase
{
    const char* Name;
    std::vector<FArrivals> Polls;
    ERequests Requests = ERequests::First;
};

// A block that has spent its allowance, then polls of new blocks until the budget remembers as many as it may: the
// spent one is still held back, one that it cannot remember shares only the polls' answers, and after a sweep new
// blocks are remembered again. Each poll's first few are spare answers, which remember no block.
std::vector<FArrivals> FillMemory()
{
    std::vector<FArrivals> Polls{{0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, LastOfAllowance}};
    // The flood pauses for a few polls, so that the budget stops drawing.
    Polls.insert(Polls.end(), 4, {0, 7, 1, 0, 0});
    for (uint32 Poll = 0; Poll < FChallengeBudget::MaxBlocks / PerPoll + 8; ++Poll)
        Polls.push_back({0.001 * (Poll + 1), (Poll + 1) * PerPoll, PerPoll, 1, PerPoll});
    Polls.push_back({3.0 / PerSecond, 7, 1, 1000, Spare + 3});
    for (int32 Poll = 0; Poll < 3; ++Poll)
        Polls.push_back({0.5, 1u << 20, 1, 1000, PerPoll});
    Polls.insert(Polls.end(), 4, {20, 7, 1, 0, 0});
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
        {"stale cookies are charged to the poll and to their block",
         {{0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, PerPoll}, {0, 7, 1, 1000, LastOfAllowance}, {0, 7, 1, 1000, 0}},
         ERequests::StaleCookies},
    };
    for (const FBudgetCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FChallengeBudget Budget(1);
        for (size_t Index = 0; Index < Case.Polls.size(); ++Index)
        {
            const FArrivals& Poll = Case.Polls[Index];
            Budget.BeginPoll();
            int32 Answered = 0, Foreseen = 0;
            for (int32 Round = 0; Round < Poll.Each; ++Round)
                for (int32 Block = 0; Block < Poll.Blocks; ++Block)
                {
                    // A first request that may be answered is, once its checksum holds.
                    const bool bMay =
                        Case.Requests == ERequests::StaleCookies || Budget.MayAnswer(Poll.First + Block, Poll.Seconds);
                    const bool bAnswered = bMay && Budget.TryAnswer(Poll.First + Block, Poll.Seconds);
                    Answered += bAnswered;
                    Foreseen += bMay == bAnswered;
                }
            EXPECT_NEAR(Answered, Poll.Answered, Poll.Slack) << "poll " << Index;
            if (Case.Requests == ERequests::First)
            {
                EXPECT_EQ(Foreseen, Poll.Each * Poll.Blocks) << "poll " << Index;
            }
            // The polls after one that went wrong tell nothing more.
            if (std::abs(Answered - Poll.Answered) > Poll.Slack ||
                (Case.Requests == ERequests::First && Foreseen != Poll.Each * Poll.Blocks))
                break;
        }
    }
}

namespace
{
// A steady flood of Flood first requests a poll from many blocks, none near its allowance (about 100,000 a second from
// 20,000 blocks), at 60 polls a second, with a client of a block of its own at one place in every poll's arrivals.
struct FSteadyFlood
{
    int32 Flood;
    int32 Polls = 600;
    std::vector<int32> AnsweredAt = std::vector<int32>(Flood + 1);
    int32 MostInAPoll = 0;

    explicit FSteadyFlood(int32 InFlood, int32 Place, uint64 Seed) : Flood(InFlood)
    {
        FChallengeBudget Budget(Seed);
        uint32 Next = 0;
        for (int32 Poll = 0; Poll < Polls; ++Poll)
        {
            Budget.BeginPoll();
            int32 Answered = 0;
            for (int32 Arrival = 0; Arrival <= Flood; ++Arrival)
            {
                const uint32 Block = Arrival == Place ? 1u << 30 : 1 + Next++ % 20000;
                const double Seconds = Poll / 60.0;
                if (Budget.MayAnswer(Block, Seconds) && Budget.TryAnswer(Block, Seconds))
                {
                    ++Answered;
                    ++AnsweredAt[Arrival];
                }
            }
            MostInAPoll = std::max(MostInAPoll, Answered);
        }
    }

    int32 AnsweredAmong(int32 From, int32 To) const
    {
        int32 Sum = 0;
        for (int32 Arrival = From; Arrival < To; ++Arrival)
            Sum += AnsweredAt[Arrival];
        return Sum;
    }
};
} // namespace

// The poll answers a fair sample of what came, wherever a request stands among the poll's arrivals: a client that asks
// at the same moment of every frame is answered about as often first as last, and a flood sent just after each read
// takes no more than its share.
TEST(ChallengeBudget, AFloodedPollAnswersAFairSampleOfItsArrivals)
{
    constexpr int32 Flood = 1666;
    for (const int32 Place : {0, 64, Flood / 2, Flood})
    {
        SCOPED_TRACE(Place);
        const FSteadyFlood Run(Flood, Place, 7 + Place);
        EXPECT_LE(Run.MostInAPoll, PerPoll);
        // About the aim of each poll's draw, over the polls after the first.
        const double Expected = static_cast<double>(FChallengeBudget::DrawnPerPoll) / (Flood + 1) * Run.Polls;
        EXPECT_GT(Run.AnsweredAt[Place], Expected * 0.5);
        EXPECT_LT(Run.AnsweredAt[Place], Expected * 1.6);
        // The first arrivals of a poll get about their share of its answers, and the last ones as much.
        const int32 All = Run.AnsweredAmong(0, Flood + 1);
        EXPECT_LT(Run.AnsweredAmong(0, PerPoll), All / 4);
        EXPECT_GT(Run.AnsweredAmong(Flood + 1 - PerPoll, Flood + 1), All * PerPoll / (Flood + 1) / 2);
    }
}

// A quiet server answers every first request, and a newcomer of a block that floods nothing is answered at once while
// made-up sources in a few blocks flood far beyond their allowances: their refused requests do not thin his chance.
TEST(ChallengeBudget, AnswersQuietServersAndCleanBlocksAtOnce)
{
    struct FCase
    {
        const char* Name;
        int32 FloodBlocks;
        int32 FloodEachPoll;
    };
    const FCase Cases[] = {
        {"a quiet server", 0, 0},
        {"a few honest clients at once", 40, 1},
        {"150,000 a second from 64 blocks", 64, 2500},
        {"150,000 a second from one block", 1, 2500},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FChallengeBudget Budget(3);
        int32 Newcomers = 0, Answered = 0;
        for (int32 Poll = 0; Poll < 30 * 60; ++Poll)
        {
            const double Seconds = Poll / 60.0;
            Budget.BeginPoll();
            for (int32 Arrival = 0; Arrival < Case.FloodEachPoll; ++Arrival)
            {
                const uint32 Block = 1 + Arrival % Case.FloodBlocks;
                if (Budget.MayAnswer(Block, Seconds))
                    Budget.TryAnswer(Block, Seconds);
            }
            // A newcomer of a new block every half second, last in its poll, once the flooding blocks have spent
            // their allowances (while they have some, their requests are as answerable as his).
            if (Poll >= 10 * 60 && Poll % 30 == 29)
            {
                const uint32 Block = 100000 + Poll;
                ++Newcomers;
                Answered += Budget.MayAnswer(Block, Seconds) && Budget.TryAnswer(Block, Seconds);
            }
        }
        EXPECT_EQ(Answered, Newcomers);
    }
}
