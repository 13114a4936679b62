/*
 * Checks that a key belongs to one action at a time and that an action's two slots survive saving,
 * resetting and loading bad input. The bindings are static state of FVornKeyBinds, so the fixture
 * holds a fresh profile, whose restarts make them load again. Results are compared as the text
 * that Shown builds.
 */
#include "Player/VornKeyBinds.h"
#include "Support/Game/FreshProfile.h"

#include <gtest/gtest.h>

namespace
{
struct KeyBinds : testing::Test
{
    // An empty slot gives an empty name but keeps the comma: "SPACE," has only the first slot
    // filled, ",T" only the second.
    static std::string Shown(std::string_view Id)
    {
        return VornKeyDisplayName(FVornKeyBinds::GetKey(Id, 0)) + "," +
               VornKeyDisplayName(FVornKeyBinds::GetKey(Id, 1));
    }

    const FFreshProfile Profile;
};
} // namespace

TEST_F(KeyBinds, NoDefaultKeyIsReservedOrUsedTwice)
{
    // Loading drops duplicates, so the defaults come through whole only when they have none.
    for (const FVornBindAction& Action : VornBindActions())
    {
        EXPECT_EQ(FVornKeyBinds::FindKeys(Action.Id), Action.DefaultKeys) << Action.Id;
        EXPECT_FALSE(std::ranges::any_of(Action.DefaultKeys, FVornKeyBinds::IsReservedKey)) << Action.Id;
    }
    EXPECT_EQ(Shown("weapnext") + " " + Shown("FRAG"), "1,2 G,MOUSE3");
}

TEST_F(KeyBinds, AKeyIsTakenFromWhereItWas)
{
    std::string StolenFrom;
    EXPECT_TRUE(FVornKeyBinds::SetKey("forward", 1, EKeys::E, &StolenFrom));
    EXPECT_EQ(StolenFrom + " " + Shown("forward") + " " + Shown("leanright"), "leanright W,E ,");
    // Moving a key within its own action robs nobody, so StolenFrom is emptied, slot 1 is cleared
    // and W is replaced.
    EXPECT_TRUE(FVornKeyBinds::SetKey("forward", 0, EKeys::E, &StolenFrom));
    EXPECT_EQ(StolenFrom + Shown("forward"), "E,");

    FVornKeyBinds::ResetToDefaults();
    EXPECT_TRUE(FVornKeyBinds::IsBound("leanright", EKeys::E));
}

TEST_F(KeyBinds, ReservedKeysAreRefused)
{
    for (const FKey Key : {EKeys::Escape, EKeys::F10, EKeys::Tilde, EKeys::AnyKey, EKeys::Mouse2D, EKeys::MouseX})
        EXPECT_FALSE(FVornKeyBinds::SetKey("jump", 0, Key)) << Key.GetName();
    EXPECT_EQ(Shown("jump"), "SPACE,");
}

TEST_F(KeyBinds, ChangesAndEmptySlotsSurviveARestart)
{
    FVornKeyBinds::SetKey("weapnext", 1, EKeys::MouseScrollUp);
    // An empty key clears the slot, and the restart must not bring the default back.
    FVornKeyBinds::SetKey("reload", 0, {});
    FVornKeyBinds::Save();
    Profile.Restart();
    EXPECT_EQ(Shown("weapnext") + " " + Shown("reload"), "1,MWHEELUP ,");
}

TEST_F(KeyBinds, BadStoredValuesLeaveSlotsEmpty)
{
    // Bad entries keep their position: Escape is reserved, so chat has only T, in slot 1, with the
    // blank and the lower case accepted. Nonsense likewise leaves J in slot 1, and K is one key
    // too many. The second S is a duplicate.
    Profile.RestartWithIni("[Kevra.Binds]\nscores=X\nchat=Escape, t\njump=Nonsense,J,K\ncrouch=\nback=S,S\n");
    const std::pair<const char*, const char*> Cases[] = {
        {"scores", "X,"}, {"classmenu", ","}, {"chat", ",T"}, {"jump", ",J"}, {"crouch", ","}, {"back", "S,"},
    };
    for (const auto& [Id, Expected] : Cases)
        EXPECT_EQ(Shown(Id), Expected) << Id;
}
