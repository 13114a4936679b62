#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/Widget.h"

// A brush, stretched over the widget. It asks for the brush's image size.
class SImage : public SWidget
{
public:
    FBrush Brush = FBrush::White();
    TAttribute<FLinearColor> Color = FLinearColor::White;

protected:
    FVector2D ComputeDesiredSize(const FViewport&, double) override { return Brush.ImageSize; }
    void OnPaint(const FPainter& Painter) const override;
};
