/*
 * Checks the mapping from XP to level and rank name, and the standing that command line switches
 * give a guest. A rank index counts 65 levels, 0 to 64, for each prestige.
 */
#include "Backend/VornRank.h"
#include "Engine/Core/CommandLine.h"
#include "Support/Engine/Sandbox.h"

#include <gtest/gtest.h>

TEST(Ranks, ALevelStartsAtItsThreshold)
{
    const struct
    {
        int32 Xp, Level;
        const char* Name;
    } Cases[] = {{30, 1, "Private I"}, {12000, 20, "Master Sergeant"}, {52200, 40, "Major"}, {148680, 64, "Commander"}};
    for (const auto& Case : Cases)
    {
        // One XP below the threshold must still give the level before: 29 is level 0, 30 is level
        // 1.
        EXPECT_EQ(VornRank::GetLevelForXp(Case.Xp - 1), Case.Level - 1);
        EXPECT_EQ(VornRank::GetLevelForXp(Case.Xp), Case.Level);
        EXPECT_STREQ(VornRank::GetRow(Case.Level).Name, Case.Name);
    }
    EXPECT_EQ(VornRank::GetLevelForXp(-5), 0);
    EXPECT_EQ(VornRank::GetLevelForXp(INT32_MAX), 64);
}

TEST(Ranks, TheTestRankIsForGuestsAndStaysInsideTheTable)
{
    const FSandbox Sandbox;
    EXPECT_EQ(VornRank::GetStanding(false, 120, 2).RankIndex, 0);

    CommandLine::Set({"-VornTestRank=5", "-VornTestPrestige=1"});
    // The switches leave a signed-in player alone: 2 * 65 + 1 = 131.
    EXPECT_EQ(VornRank::GetStanding(true, 30, 2).RankIndex, 131);
    const FVornStanding Guest = VornRank::GetStanding(false, 0, 0);
    // For the guest 1 * 65 + 5 = 70. That level lies past the last row, so GetRow must stop at row
    // 64.
    EXPECT_EQ(std::tie(Guest.Level, Guest.Prestige, Guest.RankIndex), std::tuple(70, 1, 70));
    EXPECT_STREQ(VornRank::GetRow(Guest.Level).Name, "Commander");
}
