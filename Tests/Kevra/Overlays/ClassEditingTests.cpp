/*
 * Checks the rules for class slots against a small armory written as JSON: which slots are locked
 * and why, which edits are refused, which second weapon is kept and how an unlock rank is worded.
 * An FScopedArmory puts its JSON in force for as long as it lives, and the functions under test
 * read it from there, so it has to exist before they are called.
 */
#include "Armory/VornClassEditing.h"
#include "Engine/Core/Text.h"
#include "Overlays/VornClassMenuTexts.h"
#include "Support/Game/ScopedArmory.h"

#include <gtest/gtest.h>

using namespace VornLoadouts;

namespace
{
constexpr const char* SmallArmory = R"({
    "Weapons": [{"Id": "thompson", "Category": "SMG"}, {"Id": "bar", "Category": "MG", "UnlockRank": 37},
                {"Id": "colt", "Category": "Pistol"}, {"Id": "tt33", "Category": "Pistol", "UnlockRank": 14}],
    "Perks": [{"Id": "overkill", "UnlockRank": 33}, {"Id": "soon", "bLater": true}],
    "Loadouts": {"StockClasses": [{"Name": "Open"}, {"Name": "Later", "UnlockRank": 9}],
                 "CustomBaseSlots": 2, "CustomSlotsPerPrestige": 1, "CustomUnlockRank": 3, "NameMaxLength": 12}})";

FVornClassProgress AtRank(int32 Rank)
{
    return {.Level = Rank, .RankIndex = Rank};
}
} // namespace

TEST(ClassEditing, ALockedSlotSaysWhatOpensIt)
{
    const FScopedArmory Armory(SmallArmory);
    // Slots 0 and 1 are the stock classes, 5 and 6 the base custom slots, and from 7 on each needs
    // one more prestige, so slot 12 needs 12 - 6 = 6. Levels shown are one above the rank:
    // UnlockRank 9 reads as level 10.
    const struct
    {
        int32 Rank, Slot;
        bool bLocked;
        int32 Level, Prestige;
    } Cases[] = {{8, 1, true, 10, 0}, {9, 1, false, 10, 0}, {2, 5, true, 4, 0},
                 {3, 6, false, 4, 0}, {3, 7, true, 4, 1},   {3, 12, true, 4, 6}};
    for (const auto& Case : Cases)
    {
        const FVornClassEntry Entry = *FindClass(ListClasses({}, AtRank(Case.Rank)), Case.Slot);
        EXPECT_EQ(std::tie(Entry.bLocked, Entry.UnlockLevel, Entry.PrestigeNeeded),
                  std::tie(Case.bLocked, Case.Level, Case.Prestige))
            << "slot " << Case.Slot << " at rank " << Case.Rank;
    }
    EXPECT_EQ(FindClass(ListClasses({}, {}), 2), nullptr);

    // Where no prestige adds a slot, a locked one still counts its way past the base.
    const FScopedArmory NoPrestigeSlots(
        Str::Replace(SmallArmory, "\"CustomSlotsPerPrestige\": 1", "\"CustomSlotsPerPrestige\": 0"));
    for (const auto& [Slot, Prestige] : {std::pair(6, 0), std::pair(7, 0), std::pair(9, 2), std::pair(12, 5)})
    {
        // Slot 9 asks for prestige 2 and the player has 4, yet it stays locked, because here
        // prestige adds no slots. The number is just the slot minus 7.
        const FVornClassEntry Entry = *FindClass(ListClasses({}, {.Prestige = 4, .RankIndex = 3}), Slot);
        EXPECT_EQ(Entry.bLocked, Slot >= 7) << "slot " << Slot;
        EXPECT_EQ(Entry.PrestigeNeeded, Prestige) << "slot " << Slot;
    }

    const FScopedArmory None;
    EXPECT_TRUE(ListClasses({}, {}).empty());
}

TEST(ClassEditing, AClassIsRefusedForItsFirstFault)
{
    const FScopedArmory Armory(SmallArmory);
    // Several rows have two faults, which pins the order of the checks: the lock before the name,
    // the name before the primary weapon, the primary before the secondary. The last name passes
    // with exactly 12 characters: the outer spaces are trimmed, and Ü and ä count as one each
    // although they take two bytes.
    const struct
    {
        int32 Slot;
        FVornClassDef Class;
        const char* Error;
    } Cases[] = {
        {4, {"A"}, "Only custom classes can be edited"},
        {13, {"A"}, "Only custom classes can be edited"},
        {7, {""}, "This class slot is locked"},
        {5, {"   "}, "Name must be 1-12 characters"},
        {5, {"Thirteen long"}, "Name must be 1-12 characters"},
        {5, {"Mk.2", "bar"}, "Use letters, digits, space, - and _ only"},
        {5, {"A", "bar", "tt33"}, "Your rank is too low for this primary weapon"},
        {5, {"A", "thompson", "tt33"}, "Your rank is too low for this secondary weapon"},
        {5, {.Name = "A", .Perk = "overkill"}, "Your rank is too low for this perk"},
        {6, {" Überjäger_-1 "}, ""},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        const bool bPassed = CheckCustomClass(Case.Slot, Case.Class, AtRank(10), Error).has_value();
        EXPECT_EQ(Error, Case.Error) << Case.Class.Name;
        EXPECT_EQ(bPassed, Error.empty());
    }
}

TEST(ClassEditing, OnlyOverkillKeepsASecondPrimaryWeapon)
{
    const FScopedArmory Armory(SmallArmory);
    // Without the perk, a primary weapon or an unknown one gives way to the first pistol. The
    // knife is not in this armory and still stays. Rank 40 keeps the unlock ranks out of it.
    const struct
    {
        FName Perk, Secondary, Stored;
    } Cases[] = {{"overkill", "bar", "bar"},
                 {"", "bar", "colt"},
                 {"", "unknown", "colt"},
                 {"", "knife", "knife"},
                 {"overkill", "knife", "knife"}};
    for (const auto& Case : Cases)
    {
        std::string Error;
        const auto Class =
            CheckCustomClass(5, {.Name = "A", .Secondary = Case.Secondary, .Perk = Case.Perk}, AtRank(40), Error);
        ASSERT_TRUE(Class) << Error;
        EXPECT_EQ(Class->Secondary.ToString(), Case.Stored.ToString());
    }
    // Two pistols, and with the perk the two primary weapons as well. The perk marked bLater is
    // not offered.
    EXPECT_EQ(GetSecondaryChoices(false).size(), 2u);
    EXPECT_EQ(GetSecondaryChoices(true).size(), 4u);
    EXPECT_EQ(GetPerkChoices().size(), 1u);
}

TEST(ClassEditing, UnlockTextsCountThroughThePrestiges)
{
    // A prestige is 65 levels and its last level still belongs to it: 65 stays Level 65 and 66
    // starts the next. 135 is 2 * 65 + 5, so P2 Level 5.
    const std::pair<int32, const char*> Cases[] = {
        {0, "Level 0"}, {65, "Level 65"}, {66, "P1 Level 1"}, {135, "P2 Level 5"}};
    for (const auto& [Rank, Text] : Cases)
        EXPECT_EQ(VornClassMenu::UnlockText(Rank), Text);
}
