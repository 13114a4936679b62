/*
 * Drives one killfeed through lists of numbered kills at chosen times, then checks the icon and
 * label each kind of kill gets. The first test keeps its feed through all steps, so every step
 * depends on what the earlier ones left behind. The other two are plain lookups, from kill to icon
 * name and on to the icon.
 */
#include "Armory/VornArmory.h"
#include "Hud/VornHudParts.h"
#include "Hud/VornKillfeed.h"

#include <gtest/gtest.h>

namespace
{
// Both ends are included. The entries differ only in Sequence, so nothing else can tell a feed
// which kills are new.
std::vector<FVornKillfeedEntry> Numbered(int32 First, int32 Last)
{
    std::vector<FVornKillfeedEntry> Kills;
    for (int32 Sequence = First; Sequence <= Last; ++Sequence)
        Kills.push_back({.Killer = "A", .Victim = "B", .Weapon = "bash", .Sequence = Sequence});
    return Kills;
}
} // namespace

TEST(Killfeed, ShowsEachKillOnceAndOnlyTheNewestFive)
{
    // At 119 only 4 is new, hence one row. At 130 the list holds just 1, below the 14 already
    // seen, and it must still be shown.
    const struct
    {
        const char* What;
        double Now;
        int32 First, Last, Rows;
    } Steps[] = {
        {"three new kills", 100, 1, 3, 3},
        {"the same list again", 100.1, 1, 3, 3},
        {"they expire", 109, 1, 3, 0},
        {"and do not come back", 118, 1, 3, 0},
        {"the same pair again counts", 119, 2, 4, 1},
        {"a flood", 120, 2, 14, 5},
        {"a list that starts over", 130, 1, 1, 1},
    };
    FVornKillfeed Feed;
    for (const auto& Step : Steps)
    {
        Feed.Update(Numbered(Step.First, Step.Last), Step.Now);
        ASSERT_EQ(Num(Feed.GetRows()), Step.Rows) << Step.What;
        EXPECT_TRUE(Step.Rows == 0 || Feed.GetRows().back().Entry.Sequence == Step.Last) << Step.What;
    }
}

TEST(Killfeed, NamesTheCauseByIconOrLabel)
{
    using enum EVornTeam;
    // The fourth value picks between icons for one weapon: "bash" is a claw for Zombie and has no
    // icon for Hunter. An unknown id gets no icon and its own text in capitals.
    const struct
    {
        FVornKillfeedEntry Kill;
        const char *Icon, *Label;
    } Cases[] = {
        {{"anna", "ANNA", "grenade"}, "cause_suicide", "GRENADE"},
        {{"A", "B", "bash", Hunter}, "", "MELEE"},
        {{"A", "B", "bash", Zombie}, "cause_claw", "MELEE"},
        {{"A", "B", "grenade", Zombie}, "weapon_frag_german", "GRENADE"},
        {{"A", "B", "grenade", Hunter}, "weapon_frag_us", "GRENADE"},
        {{"", "B", "world"}, "cause_fall", "DIED"},
        {{"A", "B", "garand"}, "weapon_m1garand", "M1 GARAND"},
        {{"A", "B", "PPSH"}, "weapon_ppsh", "PPSH-41"},
        {{"A", "B", "../spoon"}, "", "../SPOON"},
        {{"A", "B", ""}, "", "KILLED"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(FVornKillfeed::IconName(Case.Kill), Case.Icon);
        EXPECT_EQ(FVornKillfeed::WeaponLabel(Case.Kill.Weapon), Case.Label);
        EXPECT_EQ(VornHUD::FindIcon(Case.Icon) != nullptr, *Case.Icon != 0) << Case.Icon;
    }
}

TEST(Killfeed, EveryShippedWeaponAndDeviceHasItsIcon)
{
    std::vector<FName> Weapons{"potato", "boomnade", "mine", "beartrap", "sentry", "bundled", "knife", "mg42"};
    for (const UVornWeaponData& Weapon : UVornArmory::Get()->Weapons)
        if (Weapon.bClassSelectable)
            Weapons.push_back(Weapon.Id);
    for (const FName& Weapon : Weapons)
        EXPECT_TRUE(VornHUD::FindIcon(FVornKillfeed::IconName({"A", "B", Weapon}))) << Weapon.ToString();
}
