/*
 * Checks which class a player really gets from a slot, given rank, prestige, kept weapons and the
 * blacklist. ResolveClass replaces what is refused with a default instead of failing, and Describe
 * turns its answer into one line to compare. The remaining tests ask the rules for single weapons,
 * perks and skins directly.
 */
#include "Armory/VornLoadouts.h"
#include "Engine/Core/Printf.h"
#include "Support/Game/ScopedArmory.h"

#include <gtest/gtest.h>

using VornLoadouts::ResolveClass;

namespace
{
// Stock classes take slots 0 to 4, so custom class 0 is slot 5.
constexpr int32 FirstCustomSlot = VornLoadouts::StockSlotCount;

// "primary secondary perk", with "!" when something was refused.
std::string Describe(const FVornResolvedClass& Class)
{
    return Printf("%s %s %s%s", Class.Primary, Class.Secondary, Class.Perk, Class.bFellBack ? "!" : "");
}
} // namespace

TEST(Classes, RankAndPrestigeOpenSlotsWeaponsAndPerks)
{
    // Six definitions fill slots 5 to 10. Slot 11 has none and still gives a usable class, without
    // the refusal mark.
    const std::vector<FVornClassDef> Custom(6, {.Primary = "mp40", .Perk = "hardline"});
    const struct
    {
        int32 Slot, RankIndex, Prestige;
        const char* Expected;
    } Cases[] = {
        {2, 0, 0, "bar colt None"},
        {3, 0, 0, "thompson colt None!"},
        {3, 1, 0, "trenchgun colt None"},
        {4, 2, 0, "springfield_scoped colt None"},
        {5, 2, 0, "thompson colt None!"},
        {5, 10, 0, "thompson colt None!"},
        {5, 11, 0, "mp40 colt None!"},
        {5, 46, 0, "mp40 colt None!"},
        {5, 47, 0, "mp40 colt hardline"},
        {10, 60, 0, "thompson colt None!"},
        {10, 60, 1, "mp40 colt hardline"},
        {11, 60, 9, "thompson colt None"},
        {INT32_MIN, 60, 0, "thompson colt None"},
    };
    // Neighbouring rows sit on either side of a limit: slot 5 gives its mp40 from rank index 11
    // and its perk from 47, while slot 10 needs a prestige. A refused perk leaves the weapons
    // alone.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Describe(ResolveClass(Case.Slot, Custom, Case.RankIndex, Case.Prestige)), Case.Expected)
            << "slot " << Case.Slot << ", rank " << Case.RankIndex;
    }
    // The last argument lifts the locks: rank 0 without prestige gets what the table gives at rank
    // 60 and prestige 1.
    EXPECT_EQ(Describe(ResolveClass(10, Custom, 0, 0, true)), "mp40 colt hardline");
}

TEST(Classes, APrestigeLocksWeaponsAgainExceptKeptOnes)
{
    const std::vector<FVornClassDef> Custom = {{.Primary = "kar98k", .Secondary = "bar", .Perk = "overkill"}};
    const std::vector<FName> Kept = {"kar98k", "bar"};
    EXPECT_EQ(Describe(ResolveClass(FirstCustomSlot, Custom, 68, 1, false, 3)), "thompson colt overkill!");
    // Being on the kept list is not enough by itself; the same list works in the next call, with
    // the higher numbers.
    EXPECT_EQ(Describe(ResolveClass(FirstCustomSlot, Custom, 67, 1, false, 2, Kept)), "thompson colt overkill!");
    EXPECT_EQ(Describe(ResolveClass(FirstCustomSlot, Custom, 68, 1, false, 3, Kept)), "kar98k bar overkill");

    // Names match in any case. Losing the perk also costs the bar, a primary that needs overkill
    // to be carried as secondary.
    SetBlacklist({"overkill", "KAR98K"});
    EXPECT_EQ(Describe(ResolveClass(FirstCustomSlot, Custom, 68, 1, false, 3, Kept)), "thompson colt None!");
    // The blacklist is shared state that later tests would otherwise inherit.
    SetBlacklist({});
}

TEST(Classes, EachWeaponHasItsSlot)
{
    const struct
    {
        const char* Id;
        bool bPrimary, bSecondary, bWithOverkill;
    } Cases[] = {{"knife", false, true, true},
                 {"colt", false, true, true},
                 {"thompson", true, false, true},
                 {"mg42", false, false, false},
                 {"unknown", false, false, false}};
    // Rank 1000 lies above the unlock ranks, so only the kind of weapon decides here.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(IsWeaponAllowed(Case.Id, false, 1000, false), Case.bPrimary) << Case.Id;
        EXPECT_EQ(IsWeaponAllowed(Case.Id, true, 1000, false), Case.bSecondary) << Case.Id;
        EXPECT_EQ(IsWeaponAllowed(Case.Id, true, 1000, true), Case.bWithOverkill) << Case.Id;
    }
}

TEST(Classes, AnUnknownSkinIsTheStandardHunter)
{
    const auto Resolve = [](const char* Skin, int32 RankIndex) {
        return VornLoadouts::SkinDisplayName(ResolveClass(FirstCustomSlot, {{.Character = Skin}}, RankIndex, 0).Skin);
    };
    EXPECT_EQ(VornLoadouts::SkinIds().size(), 6u);
    // The id matches in any case, and the skin needs rank index 3; one rank lower gives the same
    // answer as an unknown id.
    EXPECT_EQ(Resolve("GENERAL", 3), "General");
    EXPECT_EQ(Resolve("general", 2), "Hunter");
    EXPECT_EQ(Resolve("zulu", 3), "Hunter");
}

TEST(Classes, WithoutAnArmoryEverybodyIsALightGunner)
{
    const FScopedArmory NoArmory;
    for (const int32 Slot : {2, FirstCustomSlot})
    {
        const FVornResolvedClass Class = ResolveClass(Slot, {{.Primary = "mp40"}}, 60, 0);
        EXPECT_EQ(Class.Name, "Light Gunner");
        EXPECT_EQ(Class.Primary, "thompson");
    }
    // The fallback class carries a thompson although it cannot be chosen without an armory; the
    // knife and the empty perk still can.
    EXPECT_FALSE(IsWeaponAllowed("thompson", false, 60, false));
    EXPECT_TRUE(IsWeaponAllowed("knife", true, 0, false));
    EXPECT_TRUE(IsPerkAllowed("none", 0));
}
