#pragma once

#include "Kit/Image.h"

#include <functional>

using FOutline = std::vector<FVector2D>;

// Draws flat shapes with smooth edges. Coordinates run from -1 to 1 over the picture's height, X right and Y down.
class FStencil
{
public:
    FPicture Picture;

    FStencil(int32 Width, int32 Height, const FLinearColor& InInk = {1, 1, 1, 1});

    FStencil& Use(const FLinearColor& NewInk);
    // Until the next Use, shapes take ink away.
    FStencil& Erase();

    FStencil& Fill(const FOutline& Outline);
    // The outline's right half is given; the left is its mirror image.
    FStencil& FillMirrored(FOutline Half);
    FStencil& Line(const FOutline& Points, double Width);
    FStencil& Disc(const FVector2D& Center, double Radius);
    FStencil& Ring(const FVector2D& Center, double Radius, double Width);
    FStencil& Star(const FVector2D& Center, double Radius, int32 Points = 5, double Waist = 0.42);

private:
    // Distance is negative inside the shape, which lies within Margin of the box around Points.
    FStencil& Paint(const FOutline& Points, double Margin, const std::function<double(const FVector2D&)>& Distance);

    FLinearColor Ink;
    bool bErasing = false;
};
