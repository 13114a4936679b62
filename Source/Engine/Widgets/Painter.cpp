/*
 * Converts drawing calls from widget units to pixels and appends them to a draw list, applying
 * scale, opacity and clip on the way. Faded and Clipped return changed copies that draw into the
 * same list, so a nested painter leaves its parent's state alone. Effects add up: opacities
 * multiply and clips intersect.
 */
#include "Engine/Widgets/Painter.h"

namespace
{
// A hairline stays one pixel thick at every scale.
double SnapLength(double Pixels)
{
    // A length of 0.3 becomes 1, while zero stays zero so that an absent outline does not appear.
    return Pixels > 0 ? FMath::Max(std::round(Pixels), 1) : 0;
}

// Thin rules keep one thickness wherever they lie; larger rectangles round both edges, so that neighbours meet.
double SnapExtent(double Start, double Length)
{
    constexpr double ThinPixels = 4;
    // A box from 10.4 with length 10.4 ends at round(20.8), so it covers 10 to 21, and a neighbour
    // starting at 20.8 begins at 21. Rounded that way, a rule 1.5 thick would be 2 pixels at 0 but
    // 1 pixel at 0.6.
    return Length < ThinPixels ? SnapLength(Length) : std::round(Start + Length) - std::round(Start);
}
} // namespace

FPainter FPainter::Faded(float Factor) const
{
    FPainter Result = *this;
    Result.Opacity *= Factor;
    return Result;
}

FPainter FPainter::Clipped(const FRect& Rect) const
{
    FPainter Result = *this;
    // Clips are kept in pixels, already snapped like the boxes they cut.
    Result.Clip = Clip ? Clip->Intersect(ToPixels(Rect)) : ToPixels(Rect);
    return Result;
}

bool FPainter::CanShow(const FRect& Rect) const
{
    return Opacity > 0 && !(Clip && Clip->Intersect(ToPixels(Rect)).IsEmpty());
}

FRect FPainter::ToPixels(const FRect& Rect) const
{
    const double X = Rect.X * Scale, Y = Rect.Y * Scale;
    return {std::round(X), std::round(Y), SnapExtent(X, Rect.Width * Scale), SnapExtent(Y, Rect.Height * Scale)};
}

void FPainter::DrawBox(const FRect& Rect, const FBrush& Brush, FLinearColor Tint) const
{
    FBrush Drawn = Brush;
    Drawn.Color = (Brush.Color * Tint).Faded(Opacity);
    // The tint colours the fill alone; the outline only fades.
    Drawn.OutlineColor = Brush.OutlineColor.Faded(Opacity);
    Drawn.CornerRadius *= Scale;
    Drawn.OutlineWidth = SnapLength(Brush.OutlineWidth * Scale);
    if (!Rect.IsEmpty() && (Drawn.Color.A > 0 || Drawn.OutlineColor.A > 0))
        DrawList->Elements.push_back({FDrawBox{ToPixels(Rect), Drawn}, Clip});
}

void FPainter::DrawGradient(const FRect& Rect, FLinearColor From, FLinearColor To, EOrientation Orientation) const
{
    DrawList->Elements.push_back(
        {FDrawGradient{ToPixels(Rect), From.Faded(Opacity), To.Faded(Opacity), Orientation}, Clip});
}

void FPainter::DrawText(std::string_view Line, FVector2D TopLeft, const FFontInfo& Font, FLinearColor Color,
                        FTextEffects Effects) const
{
    // A transparent text colour drops the shadow and outline as well.
    if (Line.empty() || Color.A <= 0)
        return;
    // Effects is a by-value copy, so scaling it here leaves the caller's untouched.
    Effects.ShadowOffset *= Scale;
    Effects.ShadowColor.A *= Opacity;
    Effects.OutlineSize *= Scale;
    Effects.OutlineColor.A *= Opacity;
    DrawList->Elements.push_back(
        {FDrawText{std::string(Line), TopLeft * Scale, Font.Scaled(Scale), Color.Faded(Opacity), Effects}, Clip});
}
