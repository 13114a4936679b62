/*
 * Checks the small rules for bots as plain calls on numbers, vectors and JSON, with no world or
 * match behind them.
 */
#include "Bots/VornBotRules.h"

#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

TEST(Bots, OnlySomebodyCloseAheadOrOnTopCountsAsBlocking)
{
    const std::pair<FVector, bool> Cases[] = {{{80, 0, 0}, true},   {{70, 30, 0}, true}, {{0, 0, 150}, true},
                                              {{-80, 0, 0}, false}, {{0, 80, 0}, false}, {{150, 0, 0}, false}};
    // The offset (70, 30) is about 76 away and blocks, while (0, 80) is within 90 too but lies to
    // the side. A player 150 overhead still counts.
    for (const auto& [Other, bBlocks] : Cases)
        EXPECT_EQ(VornBot::IsStuckBehindPlayer({}, {5, 0, 0}, {&Other, 1}, 90), bBlocks) << Other.X << " " << Other.Y;
    EXPECT_FALSE(VornBot::IsStuckBehindPlayer({}, {1, 0, 0}, {}, 90));
}

TEST(Bots, TheFillIsCappedAndRefusedWhenMissingOrNegative)
{
    // Fractions are cut off, so 6.9 gives 6. The cap must come before the conversion, because 1e30
    // does not fit an int32.
    const std::pair<const char*, std::optional<int32>> Cases[] = {
        {"{}", {}}, {R"({"fill":-0.5})", {}}, {R"({"fill":0})", 0}, {R"({"fill":6.9})", 6}, {R"({"fill":1e30})", 24}};
    for (const auto& [Json, Fill] : Cases)
        EXPECT_EQ(VornBot::ParseBotFill(FJson::Parse(Json)), Fill) << Json;
}

TEST(Bots, DropsStayBelowTheHeightThatHurts)
{
    const std::pair<float, float> Limits[] = {{200, 200}, {1000, 640.24f}, {0, 0}, {-50, 0}};
    for (const auto& [Wanted, Allowed] : Limits)
        EXPECT_FLOAT_EQ(VornBot::ClampBotDropHeight(Wanted, 256), Allowed);

    // The upper limit of 200 is itself allowed. NAN fails every ordered comparison, so it must not
    // slip through as neither too low nor too high.
    const std::pair<double, bool> Drops[] = {{50, true}, {200, true},  {250, false},
                                             {5, false}, {-40, false}, {NAN, false}};
    for (const auto& [Drop, bJumpable] : Drops)
        EXPECT_EQ(VornBot::IsJumpableDrop(Drop, 200, 20), bJumpable) << Drop;
    EXPECT_FALSE(VornBot::IsJumpableDrop(0, 0, 0));
}
