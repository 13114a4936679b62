/*
 * Checks how a player's set of classes is named, read from the account's JSON, and kept in a local
 * file. Slots are numbered through, five stock ones and then eight custom ones, and the ids, the
 * selection and the knife list all refer to that numbering. The file tests each make an FSandbox
 * first, so that saving and loading happen in its folder.
 */
#include "Armory/VornLoadouts.h"
#include "Engine/Core/Files.h"
#include "Engine/Core/Json.h"
#include "Support/Engine/Sandbox.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(Loadouts, ClassIdsNameTheThirteenSlots)
{
    for (int32 Slot = 0; Slot < VornLoadouts::SlotCount; ++Slot)
        EXPECT_EQ(VornLoadouts::ClassIdToSlot(VornLoadouts::SlotToClassId(Slot), -1), Slot);
    // Stock ids count from 1 and custom ids from 0: slot 1 is stock:2, and slot 6 is custom:1
    // because five stock slots come before it.
    EXPECT_EQ(VornLoadouts::SlotToClassId(1), "stock:2");
    EXPECT_EQ(VornLoadouts::SlotToClassId(6), "custom:1");
    // Ids out of range, without a number or without a prefix give back the second argument.
    for (const char* Bad : {"stock:0", "stock:6", "custom:8", "custom:-1", "custom:", "custom:x", "7"})
        EXPECT_EQ(VornLoadouts::ClassIdToSlot(Bad, -1), -1) << Bad;
}

TEST(Loadouts, AnAccountsClassesLieOverTheDefaults)
{
    FVornLoadoutSet Set;
    ASSERT_TRUE(ParseLoadouts(FJson::Parse(R"({
        "loadouts": [{"slot": 2, "name": "Sniper Joe", "primary": "kar98k", "secondary": "knife", "hat": "cap"},
                     {"slot": 2, "primary": "", "perk": "recon", "hat": ""}, {"slot": 8, "name": "x"}, {"name": "x"}, 3],
        "selected": "custom:2", "stockSecondary": {"stock:3": "Knife", "stock:1": "colt", "custom:0": "knife"},
        "keptWeapons": ["bar", {"weapon": "sten"}, "BAR", ""], "keptWeaponsLeft": 1, "blacklist": ["ppsh"]})"),
                              Set));

    std::vector<FVornClassDef> Expected = VornLoadouts::WithDefaultCustomClasses();
    // Both entries for slot 2 are merged in order: the empty primary leaves the kar98k, the perk
    // is added, and no hat remains. Entries with slot 8, without a slot or of another type change
    // nothing.
    Expected[2] = {.Name = "Sniper Joe", .Primary = "kar98k", .Secondary = "knife", .Perk = "recon"};
    EXPECT_EQ(Set.CustomClasses, Expected);
    EXPECT_EQ(Set.CustomClasses[7].Name, "Custom 8");
    // Custom class 2 is slot 5 + 2 = 7.
    EXPECT_EQ(Set.Selected, 7);
    // Only stock:3 counts, as slot 2: stock:1 has a colt, and custom:0 is no stock class.
    EXPECT_THAT(Set.StockKnife, ElementsAre(2));
    // A weapon may be a plain string or an object; the repeated BAR and the empty name are
    // dropped.
    EXPECT_THAT(Set.KeptWeapons, ElementsAre("bar", "sten"));
    EXPECT_THAT(Set.Blacklist, ElementsAre("ppsh"));

    // Something other than an object is refused and leaves the set as it was, while an empty
    // object is accepted and clears both flags.
    EXPECT_FALSE(ParseLoadouts(FJson::Array(), Set));
    EXPECT_TRUE(Set.bHasBlacklist && Set.bHasKeptWeapons);
    EXPECT_TRUE(ParseLoadouts(FJson::Object(), Set));
    EXPECT_FALSE(Set.bHasBlacklist || Set.bHasKeptWeapons);
}

TEST(Loadouts, TheLocalFileKeepsTheWholeSet)
{
    const FSandbox Sandbox;
    const auto Saved = VornLoadouts::WithDefaultCustomClasses({{.Name = "Jäger", .Primary = "bar", .Hat = "cap"}});
    ASSERT_TRUE(VornLoadouts::SaveLocalFile(Saved, 5, {4, 2}));

    FVornLoadoutSet Set;
    VornLoadouts::LoadLocalFile(Set.CustomClasses, Set.Selected, Set.StockKnife);
    EXPECT_EQ(Set.CustomClasses, Saved);
    EXPECT_EQ(Set.Selected, 5);
    EXPECT_THAT(Set.StockKnife, ElementsAre(4, 2));
}

TEST(Loadouts, TheLocalFileIsOneByteACharacterUnlessANameNeedsMore)
{
    const FSandbox Sandbox;
    const auto Save = [&Sandbox](const std::string& Name) {
        EXPECT_TRUE(VornLoadouts::SaveLocalFile(VornLoadouts::WithDefaultCustomClasses({{.Name = Name}}), 1, {}));
        // A missing file gives no bytes, which the assertion below catches before the first byte
        // is read.
        return Files::LoadBytes(Sandbox.GetPath() + "/VornLoadouts.json").value_or(std::vector<uint8>());
    };
    const auto Holds = [](const std::vector<uint8>& Bytes, std::initializer_list<uint8> Part) {
        return !std::ranges::search(Bytes, Part).empty();
    };
    const auto Load = [] {
        FVornLoadoutSet Set;
        VornLoadouts::LoadLocalFile(Set.CustomClasses, Set.Selected, Set.StockKnife);
        return Set.CustomClasses[0].Name;
    };

    const std::vector<uint8> Plain = Save("Hans");
    ASSERT_FALSE(Plain.empty());
    EXPECT_EQ(Plain[0], '{');
    // A zero byte would mean two bytes a character, as ASCII has them in UTF-16.
    EXPECT_FALSE(Holds(Plain, {0}));

    const std::vector<uint8> Wide = Save("J\u00e4ger \U0001D50A");
    // The name has 8 units, six characters and a surrogate pair, in place of the 4 of Hans. A
    // plain file of 100 bytes would become 2 + 2 * 104 = 210.
    EXPECT_EQ(Wide.size(), 2 + 2 * (Plain.size() - 4 + 8)) << "a mark, then two bytes a character and four for a pair";
    EXPECT_TRUE(Holds(Wide, {0xFF, 0xFE, '{', 0}));
    EXPECT_TRUE(Holds(Wide, {'J', 0, 0xE4, 0, 'g', 0}));
    // U+1D50A is the pair D835 DD0A, each half stored low byte first.
    EXPECT_TRUE(Holds(Wide, {0x35, 0xD8, 0x0A, 0xDD}));
    EXPECT_EQ(Load(), "J\u00e4ger \U0001D50A");

    // As the game wrote it before.
    Sandbox.WriteFile("VornLoadouts.json", "{\"classes\": [{\"name\": \"J\u00e4ger\"}]}");
    // UTF-8 without a mark has to stay readable.
    EXPECT_EQ(Load(), "J\u00e4ger");
}

TEST(Loadouts, ADamagedLocalFileStillGivesEightClasses)
{
    const struct
    {
        const char* Text;
        int32 Selected;
        std::vector<int32> StockKnife;
        const char* SecondName;
    } Cases[] = {
        {R"({"selected": 4, "cla)", 1, {0}, "Custom 2"},
        {R"({"selected": 20, "stockKnife": [2, 2, 4], "classes": [{}, 7, {"name": "B"}]})", 12, {2, 4}, "B"},
        {R"({"classes": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})", 0, {}, ""},
    };
    // Text that breaks off gives nothing, not even the selection before the break. In the second
    // case 20 is held to the last slot, 12, the repeated knife goes, and the 7 is skipped, so B
    // moves up to second place. In the third, ten classes are cut to eight, and an empty object
    // means an empty name, not the default one.
    for (const auto& Case : Cases)
    {
        const FSandbox Sandbox;
        Sandbox.WriteFile("VornLoadouts.json", Case.Text);
        // The knife in slot 0 shows whether loading replaced the list or left it alone.
        FVornLoadoutSet Set{.StockKnife = {0}};
        VornLoadouts::LoadLocalFile(Set.CustomClasses, Set.Selected, Set.StockKnife);

        ASSERT_EQ(Set.CustomClasses.size(), 8u) << Case.Text;
        EXPECT_EQ(Set.CustomClasses[1].Name, Case.SecondName);
        EXPECT_EQ(Set.Selected, Case.Selected);
        EXPECT_EQ(Set.StockKnife, Case.StockKnife);
    }
}

TEST(Loadouts, AFailedSaveIsReported)
{
    const FSandbox Sandbox;
    // Makes a folder where the file should go, so that it cannot be written.
    Sandbox.WriteFile("VornLoadouts.json/in-the-way", "");
    EXPECT_FALSE(VornLoadouts::SaveLocalFile({}, 1, {}));
}
