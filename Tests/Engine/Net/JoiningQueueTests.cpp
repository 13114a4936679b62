#include "Engine/Net/Transport/JoiningQueue.h"
#include "Engine/Net/Transport/RoomAllowance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr uint32 A = 1, B = 2, C = 3;
constexpr double SettledSeconds = 2, OldSeconds = 10;

// A slot taken by a connection of a block at a time, or, without a block, freed: it joined or left.
struct FStep
{
    uint32 Slot;
    std::optional<uint32> Block;
    double Since = 0;
};

struct FGivingWayCase
{
    std::string Name;
    std::vector<FStep> Steps;
    uint32 NewcomersBlock;
    double Now;
    std::optional<uint32> GivesWay;
};
} // namespace

TEST(JoiningQueue, GivesWayLongestJoiningOfTheBusiestNetworkFirst)
{
    const std::vector<FGivingWayCase> Cases = {
        {"nobody is joining", {}, C, 100, std::nullopt},
        {"the busiest network's longest joining", {{0, A, 0}, {1, B, 1}, {2, B, 2}, {3, B, 3}}, C, 5, 1},
        {"of two as busy, the one whose longest joining came first",
         {{0, B, 1}, {1, A, 0}, {2, B, 2}, {3, A, 3}},
         C,
         5,
         1},
        {"to a network that holds none, one that holds one after two seconds", {{0, A, 0}, {1, B, 1}}, C, 5, 0},
        {"to a network that holds none, not one that holds one sooner", {{0, A, 4}, {1, B, 4.5}}, C, 5, std::nullopt},
        {"to one that holds one, not a network that holds two", {{0, A, 0}, {1, B, 1}, {2, B, 2}}, A, 5, std::nullopt},
        {"to one that holds one, a network that holds three", {{0, A, 0}, {1, B, 1}, {2, B, 2}, {3, B, 3}}, A, 5, 1},
        {"after ten seconds to anyone, its own network too", {{0, A, 0}, {1, B, 1}, {2, B, 2}}, A, 10.5, 0},
        {"the old one of a quiet network before the young of a busy one",
         {{0, A, 0}, {1, B, 9}, {2, B, 9.5}},
         B,
         11,
         0},
        {"not the ones that left", {{0, B, 0}, {1, B, 1}, {2, B, 2}, {3, A, 3}, {0, {}}, {1, {}}}, C, 5, 2},
        {"a network's next once its longest joining has joined",
         {{0, B, 0}, {1, B, 1}, {2, A, 2}, {3, A, 3}, {4, A, 4}, {2, {}}, {0, {}}},
         C,
         5,
         3},
        {"a slot taken again is the youngest of its new network", {{0, A, 0}, {1, B, 1}, {0, B, 5}}, C, 6, 1},
        {"a network that has joined holds none", {{0, A, 0}, {1, B, 1}, {0, {}}}, A, 5, 1},
    };
    for (const FGivingWayCase& Case : Cases)
    {
        FJoiningQueue Queue(8, SettledSeconds, OldSeconds);
        for (const FStep& Step : Case.Steps)
            if (Step.Block)
                Queue.Add(Step.Slot, *Step.Block, Step.Since);
            else
                Queue.Remove(Step.Slot);
        EXPECT_EQ(Queue.FindGivingWay(Case.NewcomersBlock, Case.Now), Case.GivesWay) << Case.Name;
    }
}

TEST(JoiningQueue, CountsEachNetworksJoiningConnections)
{
    FJoiningQueue Queue(4, SettledSeconds, OldSeconds);
    Queue.Add(0, A, 0);
    Queue.Add(1, A, 1);
    Queue.Add(2, B, 2);
    Queue.Add(1, B, 3);
    Queue.Remove(3);
    EXPECT_EQ(Queue.CountOf(A), 1u);
    EXPECT_EQ(Queue.CountOf(B), 2u);
    EXPECT_EQ(Queue.CountOf(C), 0u);
    Queue.Remove(0);
    EXPECT_FALSE(Queue.Contains(0));
    EXPECT_TRUE(Queue.Contains(1));
    EXPECT_EQ(Queue.CountOf(A), 0u);
}

TEST(RoomAllowance, GivesANetworkOneAskAtOnceAndThenOneInEachOfItsOwnPeriods)
{
    struct FAsk
    {
        uint32 Block;
        double Time;
        bool bAllowed;
    };
    // A's periods begin at 0, 10, ...; B's, the next block seen, 6.18 s later; C's, 2.36 s after A's.
    FRoomAllowance Allowance(10, 3, 5);
    const std::vector<FAsk> Asks = {
        {A, 0, true},    {A, 0, false},    {B, 1, true},    {B, 6.1, false},  {B, 6.3, true},
        {A, 9.9, false}, {A, 10.1, true},  {C, 12, true},   {C, 12.3, false}, {C, 12.4, true},
        {A, 15, false},  {B, 16.1, false}, {A, 20.2, true}, {B, 36.3, true},
    };
    for (size_t Index = 0; Index < Asks.size(); ++Index)
        EXPECT_EQ(Allowance.Take(Asks[Index].Block, Asks[Index].Time), Asks[Index].bAllowed) << Index;
}

TEST(RoomAllowance, ANetworkThatCameWhileThereWasRoomWaitsForItsTurnWhenItAsksAgain)
{
    FRoomAllowance Allowance(10, 3, 5);
    Allowance.Spend(A, 0);
    EXPECT_FALSE(Allowance.Take(A, 3));
    EXPECT_TRUE(Allowance.Take(A, 10));
}

TEST(RoomAllowance, ANetworkLetGoWaitsForItsNextTurnAndIsKnownToComeBackForAWhile)
{
    FRoomAllowance Allowance(10, 3, 5);
    // A's turns begin at 0, 10, ...: it came at 0 and is let go at 12, in a turn that it has not used.
    EXPECT_TRUE(Allowance.Take(A, 0));
    Allowance.SeeLetGo(A, 12);
    EXPECT_FALSE(Allowance.Take(A, 12));
    EXPECT_TRUE(Allowance.Take(A, 20));
    EXPECT_FALSE(Allowance.WasLetGo(B, 20, 60));
    EXPECT_TRUE(Allowance.WasLetGo(A, 71, 60));
    EXPECT_FALSE(Allowance.WasLetGo(A, 72, 60));
}

// A thousand networks are turned away or let go together and ask again and again: however they time it, no more are
// answered in any two seconds than have their turn in them, about two in seven, so the slots never all change hands
// at once.
TEST(RoomAllowance, NetworksAskingTogetherGetTheirTurnsSpreadOverThePeriod)
{
    constexpr int32 Networks = 1000;
    constexpr double Period = 7, Step = 0.01;
    FRoomAllowance Allowance(Period, 16384, 5);
    for (uint32 Block = 0; Block < Networks; ++Block)
        EXPECT_TRUE(Allowance.Take(Block, 0));
    std::vector<int32> AnsweredInStep;
    for (double Now = Step; Now < 3 * Period; Now += Step)
    {
        int32 Answered = 0;
        for (uint32 Block = 0; Block < Networks; ++Block)
            Answered += Allowance.Take(Block, Now);
        AnsweredInStep.push_back(Answered);
    }
    const int32 Window = int32(2 / Step);
    int32 Most = 0, Least = Networks;
    for (size_t End = Window; End <= AnsweredInStep.size(); ++End)
    {
        const int32 InWindow = std::accumulate(AnsweredInStep.begin() + End - Window, AnsweredInStep.begin() + End, 0);
        Most = std::max(Most, InWindow);
        Least = std::min(Least, InWindow);
    }
    // 1000 * 2 / 7 is 286: a slot of 320 that changed hands in none of them is old enough to give way.
    EXPECT_LE(Most, 290);
    EXPECT_GE(Least, 280);
}

TEST(RoomAllowance, ForgetsTheNetworkThatAskedLeastLatelyWhenFull)
{
    FRoomAllowance Allowance(1000, 2, 5);
    EXPECT_TRUE(Allowance.Take(A, 0));
    EXPECT_TRUE(Allowance.Take(B, 1));
    EXPECT_FALSE(Allowance.Take(A, 2));
    // A asked later than B: B is forgotten for C, and has its ask again.
    EXPECT_TRUE(Allowance.Take(C, 3));
    EXPECT_FALSE(Allowance.Take(A, 4));
    EXPECT_TRUE(Allowance.Take(B, 5));
}
