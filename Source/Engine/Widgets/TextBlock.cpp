/*
 * Breaks text into lines while measuring and paints those stored lines later. Breaking works in
 * pixels, at the font size really drawn, while widths and the line step are kept in widget units.
 */
#include "Engine/Widgets/TextBlock.h"

#include "Engine/Widgets/Painter.h"
#include "Engine/Widgets/Viewport.h"

FVector2D STextBlock::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    const double Scale = Viewport.GetScale();
    // Infinity keeps the key the same when the available width changes, so text that may overflow
    // is not broken again.
    const double MaxPixels = Overflow == ETextOverflow::Overflow ? INFINITY : AvailableWidth * Scale;
    FLayoutKey Key{Text.Get(), Font.Scaled(Scale), MaxPixels, &Viewport.GetTextMeasurer()};
    if (Key != LaidOut)
    {
        // Stored first, because BreakLines reads its input from LaidOut. A new block's key has a
        // null measurer, so its first measure gets here.
        LaidOut = std::move(Key);
        BreakLines(Scale);
    }

    double Width = 0;
    for (const FLine& Line : Lines)
        Width = FMath::Max(Width, Line.Width);
    return {Width, LineStep * Num(Lines)};
}

void STextBlock::BreakLines(double Scale)
{
    const auto& [String, PixelFont, MaxPixels, Measurer] = LaidOut;
    Lines.clear();
    for (std::string& Line : Measurer->Wrap(String, PixelFont, Overflow == ETextOverflow::Wrap ? MaxPixels : INFINITY))
    {
        if (Overflow == ETextOverflow::Ellipsis)
            Line = Measurer->Ellipsize(Line, PixelFont, MaxPixels);
        Lines.push_back({Line, Measurer->GetWidth(Line, PixelFont) / Scale});
    }
    LineStep = Measurer->GetLineHeight(PixelFont) * LineHeight / Scale;
}

void STextBlock::OnPaint(const FPainter& Painter) const
{
    const FRect& Rect = GetGeometry();
    const double Share = Justification == EAlign::End ? 1 : Justification == EAlign::Center ? 0.5 : 0;
    const FLinearColor TextColor = Color.Get();
    double Y = Rect.Y + (bKeepsTop ? 0 : FMath::Min(Rect.Height - LineStep * Num(Lines), 0) / 2);
    for (const FLine& Line : Lines)
    {
        Painter.DrawText(Line.Text, {Rect.X + (Rect.Width - Line.Width) * Share, Y}, Font, TextColor, Effects);
        Y += LineStep;
    }
}
