/*
 * Gives widget tests a viewport that Show fills and lays out, and a screen that reads it.
 */
#pragma once

#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Builders.h"
#include "Engine/Widgets/DrawList.h"
#include "Engine/Widgets/Viewport.h"
#include "Support/Engine/Screen.h"

#include <gtest/gtest.h>

// GoogleTest finds this by its name and prints a failed comparison's rectangles with it.
inline void PrintTo(const FRect& Rect, std::ostream* Out)
{
    *Out << Rect.X << ", " << Rect.Y << ", " << Rect.Width << " x " << Rect.Height;
}

// A viewport of one pixel per unit, in which a Label's characters are 10 wide and 25 high.
struct FWidgetFixture : testing::Test
{
    static constexpr FFontInfo Font{.Size = 15};

    static UI::FTextBuilder Label(TAttribute<std::string> Text) { return UI::Text(Text, Font, FLinearColor::White); }

    void Show(const FWidgetRef& Root, int32 ZOrder = 0)
    {
        Viewport.SetSize({1920, 1080});
        Viewport.AddViewportWidgetContent(Root, ZOrder);
        Viewport.SetInputModeUIOnly(Root);
        Viewport.SetCursorVisible(true);
        // Lays the widgets out without letting any time pass.
        Viewport.Tick(0);
    }

    FPlayerInput Input;
    // Built from Input, and Screen from it, so the three must stay in this order.
    FViewport Viewport{Input};
    FScreen Screen{Viewport};
};
