/*
 * Holds a compact byte colour for storage and a float colour for arithmetic. Work is done on the
 * linear type, and ToSRGB comes last, because it clamps to 0 to 1 and rounds to bytes. The
 * operators treat alpha like the other channels, while the named helpers keep, replace or scale it
 * by itself.
 */
#pragma once

#include "Engine/Core/Types.h"

// Eight bits a channel, in sRGB.
struct FColor
{
    uint8 R = 0, G = 0, B = 0, A = 255;

    constexpr bool operator==(const FColor&) const = default;
};

// Linear light, with straight alpha.
struct FLinearColor
{
    float R = 0, G = 0, B = 0, A = 1;

    static const FLinearColor White, Black, Transparent;

    constexpr FLinearColor() = default;
    // Takes doubles so that results of double arithmetic fit in braces without a narrowing error.
    constexpr FLinearColor(double InR, double InG, double InB, double InA = 1)
        : R(static_cast<float>(InR)), G(static_cast<float>(InG)), B(static_cast<float>(InB)), A(static_cast<float>(InA))
    {
    }

    static FLinearColor FromSRGB(FColor Color);
    // From sRGB written as 0xRRGGBB.
    static FLinearColor FromHex(uint32 Rgb, double Alpha = 1);
    FColor ToSRGB() const;
    // Blends hue (the short way round), saturation and value.
    static FLinearColor LerpUsingHSV(const FLinearColor& From, const FLinearColor& To, double Alpha);

    // Two opaque colours add up to an alpha of 2, and their difference has an alpha of 0.
    constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
    constexpr FLinearColor operator-(const FLinearColor& C) const { return {R - C.R, G - C.G, B - C.B, A - C.A}; }
    constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
    // Scales alpha too; see Scaled.
    constexpr FLinearColor operator*(double S) const { return {R * S, G * S, B * S, A * S}; }
    constexpr bool operator==(const FLinearColor&) const = default;

    constexpr FLinearColor Scaled(double Brightness) const { return (*this * Brightness).WithAlpha(A); }
    constexpr FLinearColor WithAlpha(double Alpha) const { return {R, G, B, Alpha}; }
    // Multiplies the alpha there is: 0.5 faded by 0.5 gives 0.25, where WithAlpha(0.5) would leave
    // 0.5.
    constexpr FLinearColor Faded(double Opacity) const { return WithAlpha(A * Opacity); }
};

// Defined out here because the class is still incomplete inside its own body.
inline constexpr FLinearColor FLinearColor::White{1, 1, 1};
inline constexpr FLinearColor FLinearColor::Black{0, 0, 0};
inline constexpr FLinearColor FLinearColor::Transparent{0, 0, 0, 0};
