#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/Widget.h"

// Holds one child, which can be replaced, inside a padding.
class SBox : public SCompoundWidget
{
public:
    FMargin Padding;

protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override;
    bool IsSolid() const override { return false; }
};

// A box with a background.
class SBorder : public SBox
{
public:
    FBrush Brush = FBrush::White();
    TAttribute<FLinearColor> Color = FLinearColor::White;

protected:
    void OnPaint(const FPainter& Painter) const override;
    bool IsSolid() const override { return true; }
};

// Scales its child, keeping its proportions, until it covers the box; what overflows is cropped. Meant for images.
class SScaleBox : public SBox
{
public:
    SScaleBox() { bClipsToBounds = true; }

protected:
    void ArrangeChildren(const FRect& Rect) override;
};

// Any number of children on top of each other, the last in front.
class SOverlay : public SWidget
{
public:
    using SWidget::AddChild;
    using SWidget::ClearChildren;

protected:
    bool IsSolid() const override { return false; }
};

// Children one after the other, with a gap between them.
class SStack : public SOverlay
{
public:
    double Gap = 0;

protected:
    void ArrangeAlong(EOrientation Orientation, const FRect& Rect);
    double GetTotalGap() const;
    double GetTotalWeight() const;
};

class SHorizontalBox : public SStack
{
protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override { ArrangeAlong(EOrientation::Horizontal, Rect); }
};

class SVerticalBox : public SStack
{
protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override { ArrangeAlong(EOrientation::Vertical, Rect); }
};

// A row that continues on the next line when it runs out of width. The gap holds in both directions.
class SWrapBox : public SStack
{
protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override;

private:
    // One for each child, relative to the box.
    std::vector<FRect> Slots;
};

// Shows one of its children.
class SWidgetSwitcher : public SOverlay
{
public:
    TAttribute<int32> ActiveIndex = 0;

protected:
    bool ShowsChild(const SWidget& Child) const override;
};
