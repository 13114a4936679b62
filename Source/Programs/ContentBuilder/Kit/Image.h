#pragma once

#include "Engine/Core/Math.h"

#include <string>
#include <vector>

// A picture in linear colours with straight alpha; (0, 0) is the top left.
struct FPicture
{
    int32 Width = 0;
    int32 Height = 0;
    std::vector<FLinearColor> Pixels;

    FPicture(int32 InWidth, int32 InHeight, const FLinearColor& Fill = {0, 0, 0, 0});

    FLinearColor& At(int32 X, int32 Y) { return Pixels[size_t(Y) * Width + X]; }
    const FLinearColor& At(int32 X, int32 Y) const { return Pixels[size_t(Y) * Width + X]; }

    // Averages blocks of Factor x Factor pixels: draw large, then shrink, for smooth edges.
    FPicture Shrunk(int32 Factor) const;
    // Lays another picture over this one.
    void Paste(const FPicture& Other, int32 Left, int32 Top);

    // The bytes of an sRGB file.
    std::string EncodePng() const;
    std::string EncodeJpeg() const;
};

// Top laid over Bottom.
FLinearColor Composite(const FLinearColor& Bottom, const FLinearColor& Top);
