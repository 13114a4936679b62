#pragma once

#include "Engine/Core/Math.h"

class UTexture2D;

// How a rectangle is filled. The widget's own colour multiplies it. The default draws nothing.
struct FBrush
{
    FLinearColor Color{0, 0, 0, 0};
    const UTexture2D* Texture = nullptr;
    // The size that an image of this brush asks for.
    FVector2D ImageSize;
    double CornerRadius = 0;
    FLinearColor OutlineColor{0, 0, 0, 0};
    double OutlineWidth = 0;

    static FBrush Solid(FLinearColor Color, FVector2D Size = {}) { return {.Color = Color, .ImageSize = Size}; }
    static FBrush White() { return Solid({1, 1, 1, 1}); }
    // The texture must outlive the brush; loaded assets do.
    static FBrush Image(const UTexture2D* Texture, FVector2D Size) { return {{1, 1, 1, 1}, Texture, Size}; }
    static FBrush RoundedBox(FLinearColor Fill, double Radius, FLinearColor Outline = {0, 0, 0, 0}, double Width = 0)
    {
        return {.Color = Fill, .CornerRadius = Radius, .OutlineColor = Outline, .OutlineWidth = Width};
    }
};
