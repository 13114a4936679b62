#pragma once

#include "Engine/Widgets/Widget.h"

// One line in the colours of its colour codes. What does not fit shrinks to the smallest size allowed, and what still
// does not fit ends in an ellipsis.
class SVornColoredText : public SWidget
{
public:
    struct FArguments
    {
        TAttribute<std::string> Text;
        FFontInfo Font;
        // 0 keeps the font's size.
        float MinSize = 0;
    };

    void Construct(const FArguments& InArguments) { Arguments = InArguments; }

protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void OnPaint(const FPainter& Painter) const override;

private:
    struct FRun
    {
        std::string Text;
        FLinearColor Color;
        double X = 0;
    };

    FArguments Arguments;
    std::vector<FRun> Runs;
    FFontInfo ShownFont;
    // A smaller font stands in the middle of the full size's line.
    double ShownTop = 0;
};
