#pragma once

#include "Engine/Core/Color.h"

namespace VornUI::Palette
{
inline constexpr FLinearColor Background{0.006049, 0.006049, 0.006049}; // #121212
inline constexpr FLinearColor Shade{0.003347, 0.003347, 0.003035};      // #0B0B0A
inline constexpr FLinearColor Text{0.904661, 0.863157, 0.791298};       // #F4EFE6
inline constexpr FLinearColor Red{0.768151, 0.019382, 0.024158};        // #E3262B
inline constexpr FLinearColor Amber{1.000000, 0.539479, 0.010330};      // #FFC21A
inline constexpr FLinearColor Olive{0.386429, 0.434154, 0.149960};      // #A7B06C
inline constexpr FLinearColor Green{0.149960, 0.597202, 0.048172};      // #6CCB3E

// The three strengths of Text that nearly every screen uses: for explanations, for captions and for rules.
inline constexpr FLinearColor TextSoft = Text.WithAlpha(0.62);
inline constexpr FLinearColor TextFaint = Text.WithAlpha(0.38);
inline constexpr FLinearColor Hairline = Text.WithAlpha(0.16);

constexpr FLinearColor Team(bool bZombie)
{
    return bZombie ? Green : Olive;
}
} // namespace VornUI::Palette
