/*
 * Checks weapon numbers: how damage falls with distance, whether the shipped armory matches the
 * table built into the code, and how a partly unusable armory is read. FScopedArmory replaces the
 * armory while it lives, so the order in which values are read and the object is made decides
 * which source they come from.
 */
#include "Armory/VornLoadouts.h"
#include "Armory/VornWeapons.h"
#include "Support/Game/ScopedArmory.h"

#include <gtest/gtest.h>

namespace
{
std::vector<FVornWeaponSpec> GetClassicWeapons()
{
    // The order is fixed, so two lists taken from different armories can be compared index by
    // index.
    std::vector<FVornWeaponSpec> Weapons = {VornWeapons::GetSecondary(), VornWeapons::GetMountedMG()};
    for (int32 Index = 0; Index < VornWeapons::PrimaryCount; ++Index)
        Weapons.push_back(VornWeapons::GetPrimary(Index));
    return Weapons;
}

auto NumbersOf(const FVornWeaponSpec& W)
{
    // The tuple holds references, so the spec has to outlive it.
    return std::tie(W.Name, W.Damage, W.MinDamage, W.MaxDamageRange, W.MinDamageRange, W.FireTime, W.RechamberTime,
                    W.ReloadTime, W.ClipSize, W.MaxAmmo, W.Pellets, W.SpreadDegrees, W.MoveSpeedScale, W.bSemiAuto);
}
} // namespace

TEST(Armory, DamageFallsOffBetweenTheTwoRanges)
{
    // Damage is flat up to 2032 and from 3810 on, and linear between: halfway, at 2921, it is (37
    // + 15) / 2 = 26.
    const std::pair<double, int32> Cases[] = {{0, 37}, {2032, 37}, {2921, 26}, {3810, 15}, {9000, 15}};
    for (const auto& [DistanceCm, Damage] : Cases)
        EXPECT_EQ(VornWeapons::DamageAt(VornWeapons::GetPrimary(0), DistanceCm), Damage) << DistanceCm;
}

TEST(Armory, TheShippedOneAgreesWithTheBuiltInTable)
{
    const std::pair<FName, int32> UnlockRanks[] = {{"thompson", 0}, {"kar98k", 50}, {"garand", 51}, {"trenchgun", 25},
                                                   {"bar", 37},     {"colt", 0},    {"mg42", 0}};
    for (const auto& [Id, Rank] : UnlockRanks)
    {
        ASSERT_TRUE(UVornArmory::FindWeapon(Id)) << Id.ToString();
        EXPECT_EQ(UVornArmory::FindWeapon(Id)->UnlockRank, Rank) << Id.ToString();
    }

    // Has to be read before NoArmory exists; the same call after it gives the built-in numbers.
    const std::vector<FVornWeaponSpec> Shipped = GetClassicWeapons();
    const FScopedArmory NoArmory;
    const std::vector<FVornWeaponSpec> BuiltIn = GetClassicWeapons();
    for (size_t Index = 0; Index < BuiltIn.size(); ++Index)
        EXPECT_EQ(NumbersOf(Shipped[Index]), NumbersOf(BuiltIn[Index]));
}

TEST(Armory, ReadsWhatItCanOfAnEditedAsset)
{
    const FScopedArmory Armory(R"({
        "Weapons": [null,
                    {"Id": "thompson", "SortOrder": 2, "Stats": {"Damage": 99, "Pellets": 0, "ClipSize": "many"}},
                    {"Id": "Thompson", "bClassSelectable": false},
                    {"Id": "slow", "SortOrder": 1, "Category": "bolt", "Mesh": "Missing",
                     "Stats": {"FireTime": 0.33, "RechamberTime": 1, "MaxDamageRange": 5080}}],
        "Loadouts": {"CustomMaxSlots": 12, "OverkillBlacklist": ["slow", "nosuch"]}})");

    const FVornWeaponSpec Thompson = VornWeapons::GetPrimary(0);
    // The good number is taken, 0 pellets become 1, and the unreadable clip size falls back to 30.
    // The second Thompson, the same name in other case, does not replace the first.
    EXPECT_EQ(std::tie(Thompson.Damage, Thompson.Pellets, Thompson.ClipSize), std::tuple(99, 1, 30));
    // The minimum range has to lie beyond the maximum damage range of 5080, so it is moved to one
    // past it.
    EXPECT_EQ(VornWeapons::MakeSpec("slow")->MinDamageRange, 5081);
    EXPECT_FALSE(IsWeaponAllowed("slow", true, 0, true));
    EXPECT_EQ(UVornArmory::GetLoadoutConfig()->OverkillBlacklist, std::vector<FName>({"slow", "nosuch"}));
    // The asset asks for 12 slots, but the answer stops at 8.
    EXPECT_EQ(UVornArmory::GetCustomClassSlots(3, INT32_MAX), 8);

    ASSERT_EQ(UVornArmory::GetSelectableWeapons().size(), 2u);
    const FVornWeaponCard& Card = UVornArmory::GetSelectableWeapons().front();
    // The lower SortOrder puts this card first. A shot takes 0.33 + 1 seconds, and 60 / 1.33
    // rounds to 45; 5080 cm rounds to 51 m.
    EXPECT_EQ(std::tie(Card.Category, Card.RoundsPerMinute, Card.RangeMetres, Card.bHasMesh),
              std::tuple(EVornWeaponCategory::Bolt, 45, 51, false));
}
