#include "Engine/Core/Color.h"

#include "Engine/Core/Scalar.h"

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

uint8 Encode(double Value)
{
    return ToByte(Value <= 0.0031308 ? Value * 12.92 : 1.055 * std::pow(Value, 1 / 2.4) - 0.055);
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
