#pragma once

#include "Engine/Widgets/Widget.h"

// Colour stops, spread evenly over whatever space the widget is given.
class SVornGradient : public SWidget
{
public:
    struct FArguments
    {
        std::vector<FLinearColor> Colors;
        // From left to right, or from top to bottom.
        bool bHorizontal = true;
    };

    void Construct(const FArguments& InArguments) { Arguments = InArguments; }

protected:
    FVector2D ComputeDesiredSize(const FViewport&, double) override { return {8, 8}; }
    void OnPaint(const FPainter& Painter) const override;

private:
    FArguments Arguments;
};
