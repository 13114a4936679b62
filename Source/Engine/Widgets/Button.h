#pragma once

#include "Engine/Widgets/Panels.h"

// The default draws nothing.
struct FButtonStyle
{
    FBrush Normal, Hovered, Pressed, Disabled;
};

// Clicks when the left button is pressed and released on it. It never takes the keyboard focus.
class SButton : public SBox
{
public:
    FButtonStyle Style;
    std::function<void()> ClickHandler;

    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseButtonUp(const FPointerEvent& Event) override;

protected:
    void OnPaint(const FPainter& Painter) const override;
    bool IsSolid() const override { return true; }
};
