/*
 * Converts colours between sRGB bytes and linear light, and blends them by hue. Only red, green
 * and blue pass through the sRGB curve; alpha is scaled to and from a byte directly. HSV is
 * computed from the linear values and lives only within a blend.
 */
#include "Engine/Core/Color.h"

#include "Engine/Core/Scalar.h"

#include <algorithm>

namespace
{
double Decode(uint8 Channel)
{
    const double Value = Channel / 255.0;
    return Value <= 0.04045 ? Value / 12.92 : std::pow((Value + 0.055) / 1.055, 2.4);
}

uint8 ToByte(double Value)
{
    return static_cast<uint8>(FMath::RoundToInt(FMath::Clamp(Value, 0.0, 1.0) * 255));
}

// Negative values take the straight branch, so pow never gets a negative base; ToByte then clamps
// them to 0.
uint8 Encode(double Value)
{
    return ToByte(Value <= 0.0031308 ? Value * 12.92 : 1.055 * std::pow(Value, 1 / 2.4) - 0.055);
}

// The hue is in degrees.
struct FHsv
{
    double Hue, Saturation, Value;
};

FHsv ToHsv(const FLinearColor& C)
{
    const float High = std::max({C.R, C.G, C.B}), Range = High - std::min({C.R, C.G, C.B});
    if (Range <= 0)
        return {0, 0, High};
    // Green 1 with blue 0.5 and no red gives 2 + 0.5 = 2.5 sectors, or 150 degrees. Reds leaning
    // to blue come out negative, which the angle differences below allow for.
    const double Sector = High == C.R   ? (C.G - C.B) / Range
                          : High == C.G ? 2 + (C.B - C.R) / Range
                                        : 4 + (C.R - C.G) / Range;
    return {Sector * 60, Range / High, High};
}

FLinearColor FromHsv(const FHsv& Hsv)
{
    const auto Channel = [&](double PureHue) {
        // At hue 150, full saturation and value 1, red is 2.5 sectors away and gets 0, green 0.5
        // away and gets 1, blue 1.5 away and gets 0.5.
        const double SectorsAway = FMath::Abs(FMath::FindDeltaAngleDegrees(PureHue, Hsv.Hue)) / 60;
        return Hsv.Value * (1 - Hsv.Saturation * FMath::Clamp(SectorsAway - 1, 0, 1));
    };
    return {Channel(0), Channel(120), Channel(240)};
}
} // namespace

FLinearColor FLinearColor::FromSRGB(FColor Color)
{
    return {Decode(Color.R), Decode(Color.G), Decode(Color.B), Color.A / 255.0};
}

FLinearColor FLinearColor::FromHex(uint32 Rgb, double Alpha)
{
    return FromSRGB({static_cast<uint8>(Rgb >> 16), static_cast<uint8>(Rgb >> 8), static_cast<uint8>(Rgb)})
        .WithAlpha(Alpha);
}

FColor FLinearColor::ToSRGB() const
{
    return {Encode(R), Encode(G), Encode(B), ToByte(A)};
}

FLinearColor FLinearColor::LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, double Alpha)
{
    const FHsv A = ToHsv(From), B = ToHsv(To);
    const double Hue = A.Hue + FMath::FindDeltaAngleDegrees(A.Hue, B.Hue) * Alpha;
    const FHsv Blend{Hue, FMath::Lerp(A.Saturation, B.Saturation, Alpha), FMath::Lerp(A.Value, B.Value, Alpha)};
    return FromHsv(Blend).WithAlpha(FMath::Lerp(From.A, To.A, Alpha));
}
