/*
 * Joins a match with an account from the fake backend and checks the rank and the prestige choices
 * in the in-match menu. JoinAndOpenMenu has to run first in each test, since it creates the
 * account, the match and the signed-in player that the rest reads. The tests then either write the
 * player state directly or click, and compare the page, the player state and the requests that the
 * backend received.
 */
#include "Armory/VornArmory.h"
#include "Engine/Core/Text.h"
#include "MenuFixture.h"

namespace
{
struct PrestigePage : FOnlineMenuFixture
{
    void JoinAndOpenMenu(int32 Xp, int32 Prestige, int32 PicksOwed = 0)
    {
        // The account is stored before Launch, because the token signs the player in only from the
        // next launch.
        StoreAccount([&](FFakeAccount& Account) {
            Account.Xp = Xp;
            Account.Prestige = Prestige;
            Account.Loadouts.Set("keptWeapons", FJson::Array()).Set("keptWeaponsLeft", PicksOwed);
        });
        Match.Start();
        Launch();
        JoinByAddress();
        Settle();
        ASSERT_TRUE(Player().bHasAccount);
        OpenEscMenu();
    }

    AVornPlayerState& Player() const { return *Controller().GetVornPlayerState(); }

    const FVornWeaponCard Weapon = UVornArmory::GetSelectableWeapons().at(0);
    // The tiles are found by the weapon's name in capitals.
    const std::string Tile = Str::ToUpper(Weapon.DisplayName);
};
} // namespace

TEST_F(PrestigePage, TheMatchPageShowsTheRankAndWhenPrestigeOpens)
{
    JoinAndOpenMenu(0, 0);
    const struct
    {
        int32 Xp, Prestige;
        const char *Level, *Progress;
        bool bOpen;
    } Cases[] = {
        {0, 0, "LEVEL 1", "0 / 30 XP", false},
        {174999, 2, "P2 · LEVEL 65", "174999 / 148680 XP", false},
        {175000, 14, "P14 · LEVEL 65", "175000 / 148680 XP", true},
        {175000, 15, "P15 · LEVEL 65", "175000 / 148680 XP", false},
    };
    for (const auto& Case : Cases)
    {
        // The values are written straight into the player state and read back without a Settle, so
        // the page must follow the state as it is now.
        Player().Xp = Case.Xp;
        Player().Prestige = Case.Prestige;
        EXPECT_SHOWN(Case.Level);
        EXPECT_SHOWN(Case.Progress);
        // The text stands exactly while prestige is closed: at 174999 XP, and at prestige 15 even
        // with 175000.
        EXPECT_NE(Screen().Shows("AT 175,000 XP"), Case.bOpen) << Case.Level;
    }
}

TEST_F(PrestigePage, ATilePrestigesWithThatWeapon)
{
    JoinAndOpenMenu(175000, 2);
    Click("PRESTIGE");
    EXPECT_SHOWN(testing::StartsWith("Prestige 3: your rank"));
    Click(Tile);
    EXPECT_FALSE(Controller().Menu);
    Settle();
    EXPECT_EQ(Player().Prestige, 3);
    // The request carries the weapon's id, not the name on the tile.
    EXPECT_EQ(Backend.GetLastBody("/api/prestige")["keep"].AsString(), Weapon.Id.ToString());
}

TEST_F(PrestigePage, ThePickCanBeLeftForLater)
{
    JoinAndOpenMenu(175000, 0);
    Click("PRESTIGE");
    Click("Prestige, pick a weapon later");
    Settle();
    EXPECT_EQ(Player().Prestige, 1);
    EXPECT_TRUE(Player().KeptWeapons.empty());
}

TEST_F(PrestigePage, AnOwedPickGoesToTheBackendOnceAndCanBeRetried)
{
    constexpr const char* KeepRoute = "/api/client/prestige/keep";
    JoinAndOpenMenu(500, 1, 1);
    Click("PRESTIGE");
    EXPECT_NOT_SHOWN("Prestige, pick a weapon later");
    // Scripts one refusal; the request after it gets the model's normal reply.
    Backend.Script(KeepRoute, FFakeBackendModel::Refuse(400, "not now"));
    // Clicks without settling, so that the state before the reply can be seen. The next Click
    // falls into that wait, must send nothing, and its Settle brings the refusal.
    Screen().Click(Tile);
    EXPECT_SHOWN("Saving your choice...");
    Click(Tile);
    // The first letter is left out, so the match does not depend on whether it is capitalised.
    EXPECT_SHOWN(testing::HasSubstr("ot now"));

    Click(Tile);
    EXPECT_SHOWN("Done: this weapon stays unlocked from level 4");
    Settle();
    EXPECT_THAT(Player().KeptWeapons, testing::ElementsAre(Weapon.Id));
    Click(Tile);
    // Four clicks on the tile make two requests, the refused one and the accepted one. Clicks
    // while saving or after success add none.
    EXPECT_EQ(Num(Backend.GetRequests(KeepRoute)), 2);
}
