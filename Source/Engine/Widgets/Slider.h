#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/Widget.h"

// The image sizes give the bar's thickness and the thumb's size.
struct FSliderStyle
{
    FBrush Bar = FBrush::Solid({1, 1, 1, 0.3}, {4, 4});
    FBrush Thumb = FBrush::Solid({0.8, 0.8, 0.8}, {8, 24});
    FBrush HoveredThumb = FBrush::Solid(FLinearColor::White, {8, 24});
};

// A continuous horizontal slider. It keeps no value: it shows Value and reports where it is dragged to.
class SSlider : public SWidget
{
public:
    FSliderStyle Style;
    float MinValue = 0, MaxValue = 1;
    TAttribute<float> Value;
    std::function<void(float)> ChangeHandler;
    std::function<void()> ReleaseHandler;

    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseMove(const FPointerEvent& Event) override;
    bool OnMouseButtonUp(const FPointerEvent& Event) override;

protected:
    FVector2D ComputeDesiredSize(const FViewport&, double) override { return Style.Thumb.ImageSize; }
    void OnPaint(const FPainter& Painter) const override;

private:
    void DragTo(double X);
    double GetTravel() const { return GetGeometry().Width - Style.Thumb.ImageSize.X; }
};
