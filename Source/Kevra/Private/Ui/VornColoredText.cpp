/*
 * Lays out and paints one line of colour-coded text. ComputeDesiredSize measures the text without
 * its codes, picks the font size, shortens what is still too long and stores the coloured pieces
 * with their positions. OnPaint only draws what the last layout stored, so a changed text shows
 * after the next one.
 */
#include "Ui/VornColoredText.h"

#include "Engine/Core/Text.h"
#include "Engine/Widgets/Painter.h"
#include "Engine/Widgets/Viewport.h"
#include "Text/VornColorCodes.h"
#include "Text/VornPalette.h"

using namespace VornUI;

namespace
{
constexpr FTextEffects Halo{.OutlineColor = HaloColor.WithAlpha(0.55)};
}

FVector2D SVornColoredText::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    const double Scale = Viewport.GetScale();
    const FTextMeasurer& Measurer = Viewport.GetTextMeasurer();
    const std::string Text = Arguments.Text.Get();
    const std::string Plain = StripColorCodes(Text);
    // Taken from the full font, so the line keeps its height when the text shrinks. Measuring is
    // done in pixels; dividing by Scale brings results back to layout units.
    const double LineHeight = Measurer.GetLineHeight(Arguments.Font.Scaled(Scale)) / Scale;

    // In half points, since glyphs do not quite scale evenly.
    ShownFont = Arguments.Font;
    while (ShownFont.Size - 0.5f >= Arguments.MinSize &&
           Measurer.GetWidth(Plain, ShownFont.Scaled(Scale)) > AvailableWidth * Scale)
        ShownFont.Size -= 0.5f;
    const FFontInfo PixelFont = ShownFont.Scaled(Scale);
    ShownTop = (LineHeight - Measurer.GetLineHeight(PixelFont) / Scale) / 2;

    // The runs share out what is shown, so the ellipsis has the colour of the characters that it stands for.
    std::string Rest = Measurer.Ellipsize(Plain, PixelFont, AvailableWidth * Scale);
    const std::vector<FColorRun> ColorRuns = SplitColorRuns(Text, Palette::Text);
    double Width = 0;
    Runs.clear();
    for (const FColorRun& Run : ColorRuns)
    {
        // The last run takes all that remains, ellipsis included. If "ab" and "cdef" are cut to
        // "abc…", they show "ab" and "c…"; runs beyond the cut become empty.
        const std::string Shown(&Run == &ColorRuns.back() ? Rest : Str::Left(Rest, Str::Len(Run.Text)));
        Rest.erase(0, Shown.size());
        Runs.push_back({Shown, Run.Color, Width});
        Width += Measurer.GetWidth(Shown, PixelFont) / Scale;
    }
    return {Width, LineHeight};
}

void SVornColoredText::OnPaint(const FPainter& Painter) const
{
    for (const FRun& Run : Runs)
        Painter.DrawText(Run.Text, GetGeometry().GetPosition() + FVector2D(Run.X, ShownTop), ShownFont, Run.Color,
                         NeedsHalo(Run.Color) ? Halo : FTextEffects());
}
