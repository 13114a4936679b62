#pragma once

#include "Engine/Widgets/Geometry.h"
#include "Ui/VornStyle.h"

// How a line of the HUD is set, said in a chain: Caption(Amber).Centered().Shadowed()
struct FVornTextStyle
{
    EVornFont Face = EVornFont::Regular;
    double Size = 15;
    FLinearColor Color = VornUI::Palette::Text;
    // Thousandths of an em.
    int32 Spacing = 0;
    // Which part of the line stands at the X that it is drawn at.
    EAlign Align = EAlign::Start;
    bool bShadow = false;

    constexpr FVornTextStyle Sized(double NewSize) const { return {Face, NewSize, Color, Spacing, Align, bShadow}; }
    constexpr FVornTextStyle Colored(FLinearColor New) const { return {Face, Size, New, Spacing, Align, bShadow}; }
    constexpr FVornTextStyle Spaced(int32 NewSpacing) const { return {Face, Size, Color, NewSpacing, Align, bShadow}; }
    constexpr FVornTextStyle Centered() const { return {Face, Size, Color, Spacing, EAlign::Center, bShadow}; }
    constexpr FVornTextStyle Right() const { return {Face, Size, Color, Spacing, EAlign::End, bShadow}; }
    constexpr FVornTextStyle Shadowed() const { return {Face, Size, Color, Spacing, Align, true}; }
};

namespace VornHUD
{
namespace Palette = VornUI::Palette;

inline constexpr FLinearColor PanelColor{0.005605391, 0.008023193, 0.0065120906, 0.84}; // #111613
// How long a line takes to slide into its place.
inline constexpr double SlideSeconds = 0.18;

constexpr FLinearColor Black(double Alpha)
{
    return {0, 0, 0, Alpha};
}

constexpr FVornTextStyle Display(double Size, FLinearColor Color = Palette::Text)
{
    return {EVornFont::Display, Size, Color};
}

constexpr FVornTextStyle SemiBold(double Size, FLinearColor Color = Palette::Text)
{
    return {EVornFont::SemiBold, Size, Color};
}

constexpr FVornTextStyle Mono(double Size, FLinearColor Color = Palette::Text)
{
    return {EVornFont::Mono, Size, Color};
}

// The small spaced capitals that label nearly everything.
constexpr FVornTextStyle Caption(FLinearColor Color = Palette::TextSoft)
{
    return Mono(15, Color).Spaced(140);
}

// From 0 to 1 over Seconds, fast at first.
constexpr double EaseOut(double Elapsed, double Seconds)
{
    const double Left = 1 - FMath::Clamp(Elapsed / Seconds, 0, 1);
    return 1 - Left * Left * Left;
}

// 0 before the start; then up to 1, held there, and down again. A negative hold holds for ever.
constexpr double FadeEnvelope(double Elapsed, double InSeconds, double HoldSeconds, double OutSeconds)
{
    if (!(Elapsed >= 0))
        return 0;
    if (Elapsed < InSeconds || HoldSeconds < 0 || Elapsed < InSeconds + HoldSeconds)
        return EaseOut(Elapsed, InSeconds);
    const double Gone = FMath::Clamp((Elapsed - InSeconds - HoldSeconds) / OutSeconds, 0, 1);
    return 1 - Gone * Gone * Gone;
}

// How much of its way a line that slides in still has to go.
constexpr double SlideLeft(double Elapsed, double Distance)
{
    return Distance * (1 - EaseOut(Elapsed, SlideSeconds));
}
} // namespace VornHUD
