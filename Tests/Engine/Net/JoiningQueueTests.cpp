#include "Engine/Net/Transport/JoiningQueue.h"
#include "Engine/Net/Transport/RoomAllowance.h"

#include <gtest/gtest.h>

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

TEST(RoomAllowance, GivesANetworkAFewAsksAndThenOneInTenSeconds)
{
    struct FAsk
    {
        uint32 Block;
        double Time;
        bool bAllowed;
    };
    FRoomAllowance Allowance(3, 0.1, 3);
    const std::vector<FAsk> Asks = {
        {A, 0, true},  {A, 0, true},    {A, 0.5, true}, {A, 1, false}, {B, 1, true},
        {A, 9, false}, {A, 10.6, true}, {A, 11, false}, {B, 12, true}, {C, 13, true},
    };
    for (size_t Index = 0; Index < Asks.size(); ++Index)
        EXPECT_EQ(Allowance.Take(Asks[Index].Block, Asks[Index].Time), Asks[Index].bAllowed) << Index;
}

TEST(RoomAllowance, ForgetsTheNetworkThatAskedLeastLatelyWhenFull)
{
    FRoomAllowance Allowance(1, 0.001, 2);
    EXPECT_TRUE(Allowance.Take(A, 0));
    EXPECT_TRUE(Allowance.Take(B, 1));
    EXPECT_FALSE(Allowance.Take(A, 2));
    // A asked later than B: B is forgotten for C, and has its ask again.
    EXPECT_TRUE(Allowance.Take(C, 3));
    EXPECT_FALSE(Allowance.Take(A, 4));
    EXPECT_TRUE(Allowance.Take(B, 5));
}
