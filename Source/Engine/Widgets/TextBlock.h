#pragma once

#include "Engine/Widgets/Widget.h"

// What becomes of a line that is wider than the space for it.
enum class ETextOverflow : uint8
{
    Overflow,
    Wrap,
    Ellipsis,
};

// Text starts at the top of its rectangle; in one that is too low for it, it is centred unless it keeps to the top.
class STextBlock : public SWidget
{
public:
    TAttribute<std::string> Text;
    TAttribute<FLinearColor> Color = FLinearColor::White;
    FFontInfo Font;
    FTextEffects Effects;
    ETextOverflow Overflow = ETextOverflow::Overflow;
    EAlign Justification = EAlign::Start;
    // A factor on the font's own.
    double LineHeight = 1;
    // Too many lines for the rectangle show the first ones, and the last are cut.
    bool bKeepsTop = false;

protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void OnPaint(const FPainter& Painter) const override;

private:
    // Everything that the lines depend on: they are broken again only when it changes.
    struct FLayoutKey
    {
        std::string Text;
        FFontInfo PixelFont;
        double MaxPixels = 0;
        const FTextMeasurer* Measurer = nullptr;

        bool operator==(const FLayoutKey&) const = default;
    };
    struct FLine
    {
        std::string Text;
        double Width = 0;
    };

    void BreakLines(double Scale);

    FLayoutKey LaidOut;
    std::vector<FLine> Lines;
    double LineStep = 0;
};
