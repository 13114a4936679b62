/*
 * Sends synthetic key presses and mouse actions to a real SDL window on a virtual X display and
 * checks what arrives in the widgets and in the player input. The fixture opens the window, then
 * builds a pump that feeds the viewport. X events arrive at a time of their own, so a test names
 * the effect it waits for, and frames run until that effect shows.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Printf.h"
#include "Engine/Devices/Window.h"
#include "Engine/Devices/WindowInput.h"
#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Builders.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Support/Engine/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class WindowInput : public testing::Test
{
protected:
    void SetUp() override
    {
        // The three variables have to be set before the window opens, since SDL and the input
        // method look at them while starting up. The last argument 1 overwrites what the shell has
        // set.
        setenv("DISPLAY", Display.GetName().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // Keeps out the input methods of whoever runs the test.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::string Error;
        Window = FWindow::Open("Test", {1280, 720}, Error);
        ASSERT_TRUE(Window) << Error;
        Pump.emplace(Viewport);
    }

    // Does it with the real keyboard and mouse, and runs frames until it has had its effect.
    [[nodiscard]] bool Do(const std::string& Actions, const std::function<bool()>& HasEffect)
    {
        constexpr double PatienceSeconds = 30;

        RunFrame();
        EXPECT_TRUE(Display.Do(Actions));
        // Goes by real time, because the events come from another process. At least one frame runs
        // before the effect is looked for, and the sleep leaves the display time to deliver.
        for (const double Start = FPlatformTime::RealSeconds(); FPlatformTime::RealSeconds() < Start + PatienceSeconds;)
        {
            RunFrame();
            if (HasEffect())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void RunFrame()
    {
        FDrawList DrawList;
        Pump->Pump();
        Viewport.Tick(0.01f);
        Viewport.Paint(DrawList);
    }

    // Members are destroyed from the bottom up: the pump goes before the window, and the display
    // outlives both.
    const FVirtualDisplay Display;
    FPlayerInput Input;
    FViewport Viewport{Input};
    std::unique_ptr<FWindow> Window;
    std::optional<FWindowInput> Pump;
};

TEST_F(WindowInput, ClicksTypingAndTheClipboardReachAnEditBox)
{
    std::string Committed;
    const auto Box = UI::EditBox({}).OnCommitted([&](const std::string& Text, ETextCommit) { Committed = Text; });
    const FWidgetRef Screen = UI::Column({Box.Width(600).Height(90).AlignLeft()});
    Viewport.AddViewportWidgetContent(Screen.Get());
    Viewport.SetInputModeUIOnly(Screen.Get());
    Viewport.SetCursorVisible(true);

    ASSERT_TRUE(Do("mousemove 100 30 click 1", [&] { return Viewport.IsTextFieldFocused(); }));
    ASSERT_TRUE(Do("type 'Hi 7!x'", [&] { return Box->GetText() == "Hi 7!x"; }));
    // BackSpace leaves "Hi 7!", which is selected and copied. End drops the selection, so that the
    // paste appends instead of replacing, and Enter commits the doubled text.
    ASSERT_TRUE(Do("key BackSpace ctrl+a ctrl+c End ctrl+v KP_Enter", [&] { return !Committed.empty(); }));
    EXPECT_EQ(Committed, "Hi 7!Hi 7!");
}

TEST_F(WindowInput, KeysAndButtonsReachTheGameUnderTheirNames)
{
    const std::tuple<const char*, const char*, FKey> Cases[] = {
        {"key", "w", EKeys::W},
        {"key", "grave", EKeys::Tilde},
        {"key", "0", EKeys::Zero},
        {"key", "F12", EKeys::F12},
        {"key", "Control_L", EKeys::LeftControl},
        {"mouse", "3", EKeys::RightMouseButton},
        {"mouse", "9", EKeys::ThumbMouseButton2},
    };
    // Puts the pointer inside the 1280 by 720 window, so that the button presses land on it.
    ASSERT_TRUE(Display.Do("mousemove 600 300"));
    for (const auto& [Device, Name, Key] : Cases)
    {
        ASSERT_TRUE(Do(Printf("%sdown %s", Device, Name), [&, Key = Key] { return Input.IsKeyDown(Key); })) << Name;
        ASSERT_TRUE(Do(Printf("%sup %s", Device, Name), [&, Key = Key] { return !Input.IsKeyDown(Key); })) << Name;
    }
}
} // namespace
