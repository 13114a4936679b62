/*
 * Turns XP and prestige into a level, a rank name and a rank index that runs on across prestiges.
 * The table of XP thresholds is built at compile time from the step formula and the names; lookups
 * by level or XP read that table. GetStanding joins the parts for a player with an account, and
 * otherwise takes the command line's test values.
 */
#include "Backend/VornRank.h"

#include "Engine/Core/CommandLine.h"

#include <algorithm>

namespace
{
// Keeps the rank index of any prestige from outside within an int32.
constexpr int32 MaxPrestige = 1'000'000;

// clang-format off
constexpr const char* RankNames[VornRank::LevelCount] = {
    "Private", "Private I", "Private II",
    "Private First Class", "Private First Class I", "Private First Class II",
    "Corporal", "Corporal I", "Corporal II",
    "Sergeant", "Sergeant I", "Sergeant II",
    "Staff Sergeant", "Staff Sergeant I", "Staff Sergeant II", "Staff Sergeant III",
    "Gunnery Sergeant", "Gunnery Sergeant I", "Gunnery Sergeant II", "Gunnery Sergeant III",
    "Master Sergeant", "Master Sergeant I", "Master Sergeant II", "Master Sergeant III",
    "Sergeant Major", "Sergeant Major I", "Sergeant Major II", "Sergeant Major III",
    "2nd Lieutenant", "2nd Lieutenant I", "2nd Lieutenant II", "2nd Lieutenant III",
    "1st Lieutenant", "1st Lieutenant I", "1st Lieutenant II", "1st Lieutenant III",
    "Captain", "Captain I", "Captain II", "Captain III",
    "Major", "Major I", "Major II", "Major III",
    "Lieutenant Colonel", "Lieutenant Colonel I", "Lieutenant Colonel II", "Lieutenant Colonel III",
    "Colonel", "Colonel I", "Colonel II", "Colonel III",
    "Brigadier General", "Brigadier General I", "Brigadier General II", "Brigadier General III",
    "Major General", "Major General I", "Major General II", "Major General III",
    "Lieutenant General", "Lieutenant General I", "Lieutenant General II", "Lieutenant General III",
    "Commander",
};
// clang-format on

constexpr int32 XpStepInto(int32 Level)
{
    // The step grows by 60, then 80, then 100 XP per level, and the pieces join up: level 20 costs
    // 1170, level 21 costs 1250, level 40 costs 2770 and level 41 costs 2870.
    if (Level <= 20)
        return 60 * Level - 30;
    return Level <= 40 ? 1170 + 80 * (Level - 20) : 2770 + 100 * (Level - 40);
}

constexpr std::array<FVornRankRow, VornRank::LevelCount> BuildRankTable()
{
    // Steps are positive, so the rows rise strictly in XP, which the search in GetLevelForXp
    // needs. The first starts are 0, 30 and 120; level 64 starts at 148680.
    std::array<FVornRankRow, VornRank::LevelCount> Table{{{0, RankNames[0]}}};
    for (int32 Level = 1; Level < VornRank::LevelCount; ++Level)
        Table[Level] = {Table[Level - 1].Xp + XpStepInto(Level), RankNames[Level]};
    return Table;
}

int32 ToRankIndex(int32 Level, int32 Prestige)
{
    // MaxPrestige is this file's 1'000'000, not the 15 of VornRank. Level 10 at prestige 2 gives
    // 10 + 65 * 2 = 140.
    return Level + VornRank::LevelCount * std::clamp(Prestige, 0, MaxPrestige);
}

FVornStanding GetTestStanding()
{
    const int32 Prestige = std::max(CommandLine::GetInt<"VornTestPrestige">().value_or(0), 0);
    const int32 Rank = std::clamp(CommandLine::GetInt<"VornTestRank">().value_or(0), 0, MaxPrestige);
    // Level carries the prestige too: rank 3 with prestige 1 gives 68 for both Level and
    // RankIndex.
    return {.Level = ToRankIndex(Rank, Prestige), .Prestige = Prestige, .RankIndex = ToRankIndex(Rank, Prestige)};
}
} // namespace

namespace VornRank
{
constinit const std::array<FVornRankRow, LevelCount> RankTable = BuildRankTable();

const FVornRankRow& GetRow(int32 Level)
{
    return RankTable[std::clamp(Level, 0, MaxLevel)];
}

int32 GetLevelForXp(int32 Xp)
{
    // The level is the row before the first one that starts above Xp: 119 gives level 1 and 120
    // gives level 2. Negative XP would give -1, hence the max.
    const auto FirstAbove = std::ranges::upper_bound(RankTable, Xp, {}, &FVornRankRow::Xp);
    return std::max(0, int32(FirstAbove - RankTable.begin()) - 1);
}

FVornStanding GetStanding(bool bHasAccount, int32 Xp, int32 Prestige)
{
    if (!bHasAccount)
        return GetTestStanding();
    const int32 Level = GetLevelForXp(Xp);
    return {.Level = Level, .Prestige = Prestige, .RankIndex = ToRankIndex(Level, Prestige)};
}
} // namespace VornRank
