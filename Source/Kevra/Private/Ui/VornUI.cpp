/*
 * Builds the shared widgets and button styles from the palette, and drives the opening animation.
 * Widths, heights and distances given by callers are multiplied by Scale here before they reach
 * the engine. The style getters return function statics, so their references stay valid for the
 * whole process.
 */
#include "Ui/VornUI.h"

namespace VornUI
{
namespace
{
constexpr int32 CaptionLetterSpacing = 140;
constexpr double OpenSeconds = 0.18;

FBrush Outlined(double FillAlpha, double OutlineAlpha)
{
    return FBrush::RoundedBox(Palette::Text.WithAlpha(FillAlpha), 0, Palette::Text.WithAlpha(OutlineAlpha), 2.4);
}
} // namespace

UI::FTextBuilder MakeText(TAttribute<std::string> Text, float Size, TAttribute<FLinearColor> Color)
{
    return UI::Text(std::move(Text), Font(EVornFont::Mono, Size, CaptionLetterSpacing), std::move(Color));
}

FWidgetRef MakeColorBox(double Width, double Height, TAttribute<FLinearColor> Color)
{
    const FWidgetRef Box = UI::Rectangle(std::move(Color)).Height(Height * Scale);
    return Width > 0 ? Box.Width(Width * Scale) : Box;
}

FWidgetRef MakeAccentStripe(double Width, double Height)
{
    return UI::Column({MakeColorBox(Width, Height / 2, Palette::Red), MakeColorBox(Width, Height / 2, Palette::Amber)});
}

FWidgetRef MakeAccentBar(double Height)
{
    // Neither half has a width of its own: both fill the row, which sets just the height.
    return UI::Row({UI::Rectangle(Palette::Red).Fill(), UI::Rectangle(Palette::Amber).Fill()}).Height(Height * Scale);
}

FWidgetRef MakeKeyCap(std::string Label, bool bSmall)
{
    const FBrush Cap = FBrush::RoundedBox(Palette::Background.WithAlpha(0.55), 3.6, Palette::Text.WithAlpha(0.75), 1.8);
    // In widget units: 24 or 30 interface units times Scale. It is both the height and the least
    // width, so a short label gets a square cap and a long one widens it.
    const double Side = bSmall ? 28.8 : 36;
    const FWidgetRef Text = UI::Text(std::move(Label), Font(EVornFont::Mono, bSmall ? 12 : 14), Palette::Text);
    return UI::Border(Cap).Padding(6, 0).Height(Side).MinWidth(Side).AlignMiddle()[Text.Centered()];
}

const FButtonStyle& FlatButtonStyle()
{
    static const FButtonStyle Style;
    return Style;
}

// A disabled one draws nothing of its own: its dimmed label is all that is left of it.
const FButtonStyle& TextTintButtonStyle()
{
    static const FButtonStyle Style{
        .Normal = Outlined(0, 0.55),
        .Hovered = Outlined(0.08, 1),
        .Pressed = Outlined(0.15, 1),
    };
    return Style;
}

const FButtonStyle& PrimaryButtonStyle()
{
    static const FButtonStyle Style{
        .Normal = FBrush::Solid(Palette::Red),
        .Hovered = FBrush::Solid(FLinearColor::LerpUsingHSV(Palette::Red, Palette::Amber, 0.12)),
        .Pressed = FBrush::Solid(Palette::Red * 0.8),
        .Disabled = FBrush::Solid(Palette::Red.WithAlpha(0.4)),
    };
    return Style;
}

void PlayOpenAnimation(SWidget& Widget, double SecondsSinceOpened, double SlideDistance)
{
    // A cubic ease-out that falls from 1 to 0. Halfway, at 0.09 seconds, it is 0.5 cubed, or
    // 0.125, so the widget is already 87.5% opaque and has an eighth of the slide left. The clamp
    // keeps it at 0 afterwards, so later calls leave the widget opaque and in place.
    const double Remaining = std::pow(1 - FMath::Clamp(SecondsSinceOpened / OpenSeconds, 0, 1), 3);
    Widget.RenderOpacity = float(1 - Remaining);
    Widget.RenderOffset = FVector2D(0, SlideDistance * Scale * Remaining);
}
} // namespace VornUI
