#pragma once

#include "Engine/Widgets/Panels.h"

// Shows a part of a child that is higher than the box. It scrolls with the wheel and with a bar that appears as needed.
class SScrollBox : public SBox
{
public:
    SScrollBox() { bClipsToBounds = true; }

    // Takes effect at the next layout, so it also reaches rows that were only just added.
    void ScrollToEnd();

    bool OnMouseWheel(const FPointerEvent& Event) override;
    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseMove(const FPointerEvent& Event) override;

protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override;
    void OnPaintOverChildren(const FPainter& Painter) const override;
    bool IsSolid() const override { return true; }

private:
    double GetMaxOffset() const;
    FRect GetThumb() const;

    double Offset = 0;
    double ContentHeight = 0;
    // Where on the thumb the drag took hold.
    double GrabOffset = 0;
};
