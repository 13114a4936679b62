/*
 * Checks how the key binding page takes its next input: as a new key, a refusal or a cancel. A
 * click on a key puts the page into a waiting state, the next key, mouse button or wheel step ends
 * it, and the status line tells the outcome.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Framework/LocalPlayer.h"
#include "Menu/VornKeyBindsWidget.h"
#include "Player/VornKeyBinds.h"
#include "Support/Engine/Screen.h"
#include "Support/Game/FreshProfile.h"

#include <gtest/gtest.h>

namespace
{
struct KeyBindsWidget : testing::Test
{
    void SetUp() override
    {
        Player.Viewport.AddViewportWidgetContent(Widget);
        Player.Viewport.SetInputModeUIOnly(Widget);
    }

    // Relies on the status line being the last text on the page.
    std::string GetStatus() const { return Screen.GetTexts().back(); }

    const FFreshProfile Profile;
    ULocalPlayer Player;
    const FScreen Screen{Player.Viewport};
    const std::shared_ptr<SVornKeyBinds> Widget = SNew<SVornKeyBinds>();
};
} // namespace

TEST_F(KeyBindsWidget, TheNextKeyIsBoundRefusedOrCancels)
{
    const struct
    {
        FKey Pressed, Saved;
        const char* Status;
    } Cases[] = {
        {EKeys::Escape, EKeys::W, "All keys are back to the Brant defaults."},
        {EKeys::K, EKeys::K, "K is now Forward."},
        {EKeys::E, EKeys::E, "E is now Forward (taken from Lean right)."},
        {EKeys::BackSpace, {}, "Cleared a key for Forward."},
        {EKeys::F10, EKeys::W, "F10 is reserved (Esc = menu, F10 and ` = console)."},
    };
    for (const auto& Case : Cases)
    {
        Widget->ResetToDefaults();
        Screen.Click("W");
        EXPECT_TRUE(Screen.Shows("PRESS A KEY"));
        Screen.Press(Case.Pressed);
        // Makes the check below read what was saved, not what is in memory.
        Profile.Restart();
        EXPECT_FALSE(Screen.Shows("PRESS A KEY"));
        EXPECT_EQ(GetStatus(), Case.Status);
        EXPECT_EQ(FVornKeyBinds::GetKey("forward", 0), Case.Saved) << Case.Status;
    }
}

TEST_F(KeyBindsWidget, AMouseButtonCountsOnlyAfterAMoment)
{
    Screen.Click("W");
    // Comes at once after the click, so it is ignored; 0.2 seconds later the same button is bound.
    Screen.ClickAt(Screen.Find("Forward"), EKeys::ThumbMouseButton);
    EXPECT_TRUE(Screen.Shows("PRESS A KEY"));
    FPlatformTime::Advance(0.2);
    Screen.ClickAt(Screen.Find("PRESS A KEY"), EKeys::ThumbMouseButton);
    EXPECT_EQ(GetStatus(), "MOUSE4 is now Forward.");
}

TEST_F(KeyBindsWidget, TheWheelIsBoundRatherThanScrolling)
{
    Screen.Click("W");
    // A second click while waiting moves the choice from Forward to Back.
    Screen.Click("S");
    Player.Viewport.HandleMouseWheel(-1);
    EXPECT_EQ(GetStatus(), "MWHEELDOWN is now Back.");
    EXPECT_TRUE(Screen.Shows("Movement"));
}
