/*
 * A size in whole pixels, whose division never falls below one pixel.
 */
#pragma once

#include "Engine/Core/Scalar.h"

struct FPixelSize
{
    int32 Width = 0;
    int32 Height = 0;

    double GetAspectRatio() const { return static_cast<double>(Width) / Height; }
    FPixelSize operator/(int32 Divisor) const
    {
        /* Halving 5 by 1 gives 2 by 1. */
        return {FMath::Max(Width / Divisor, 1), FMath::Max(Height / Divisor, 1)};
    }
    bool operator==(const FPixelSize&) const = default;
};
