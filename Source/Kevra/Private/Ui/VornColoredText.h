#pragma once

#include "Engine/Widgets/Widget.h"

// One line in the colours of its colour codes. What does not fit ends in an ellipsis.
class SVornColoredText : public SWidget
{
public:
    struct FArguments
    {
        TAttribute<std::string> Text;
        FFontInfo Font;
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
};
