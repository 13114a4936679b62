#pragma once

#include "Engine/Core/Types.h"

#include <array>

// Rights are a scale on which the backend may send any number, so they are held and compared as int32.
namespace EVornRights
{
enum : int32
{
    Guest = 0,
    Registered = 1,
    VIP = 2,
    Infantry = 10,
    Moderator = 20,
    Admin = 40,
    HighAdmin = 60,
    SuperAdmin = 80,
    Manager = 99,
    Owner = 100,
};
} // namespace EVornRights

struct FVornRankRow
{
    // The XP at which the level starts.
    int32 Xp;
    const char* Name;
};

// Where a player stands. The rank index counts on through every prestige.
struct FVornStanding
{
    // Passes MaxLevel under -VornTestRank: look it up with VornRank::GetRow.
    int32 Level = 0;
    int32 Prestige = 0;
    int32 RankIndex = 0;
};

namespace VornRank
{
constexpr int32 LevelCount = 65;
constexpr int32 MaxLevel = LevelCount - 1;
// XP stops here, where a prestige becomes available.
constexpr int32 PrestigeXp = 175000;
constexpr int32 MaxPrestige = 15;

extern const std::array<FVornRankRow, LevelCount> RankTable;

// A level outside the table gives the nearest row.
const FVornRankRow& GetRow(int32 Level);
int32 GetLevelForXp(int32 Xp);
// Without an account all is 0, or what -VornTestRank= and -VornTestPrestige= say.
FVornStanding GetStanding(bool bHasAccount, int32 Xp, int32 Prestige);
} // namespace VornRank
