/*
 * Scrolls by arranging the child at its full height, shifted up by an offset, inside a box that
 * clips. Measuring records the content's height, arranging clamps the offset against it, and the
 * wheel and the bar change nothing but the offset, which moves the content at the next layout.
 */
#include "Engine/Widgets/ScrollBox.h"

#include "Engine/Widgets/Painter.h"

namespace
{
constexpr double UnitsPerWheelStep = 64;
// The lane is kept free at all times, so that the content does not jump when the bar appears.
constexpr double LaneWidth = 14;
constexpr double ThumbWidth = 6;
constexpr double MinThumbHeight = 32;
} // namespace

void SScrollBox::ScrollToEnd()
{
    // Infinity stays until ArrangeChildren clamps it, when the height of newly added content is
    // known.
    Offset = INFINITY;
}

double SScrollBox::GetMaxOffset() const
{
    return FMath::Max(ContentHeight - GetGeometry().Height, 0);
}

// Divides by the maximum offset, so callers first check that it is above zero. A box of 400 over
// content of 1600 gets a thumb of 100; at offset 600 of 1200 it sits 150 down.
FRect SScrollBox::GetThumb() const
{
    const FRect& Rect = GetGeometry();
    const double Height =
        FMath::Min(FMath::Max(Rect.Height * Rect.Height / ContentHeight, MinThumbHeight), Rect.Height);
    const double Position = FMath::Min(Offset / GetMaxOffset(), 1);
    return {Rect.GetRight() - ThumbWidth, Rect.Y + (Rect.Height - Height) * Position, ThumbWidth, Height};
}

FVector2D SScrollBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    const FVector2D Content = SBox::ComputeDesiredSize(Viewport, AvailableWidth - LaneWidth);
    ContentHeight = Content.Y;
    return {Content.X + LaneWidth, Content.Y};
}

void SScrollBox::ArrangeChildren(const FRect& Rect)
{
    // The content may have shrunk or the box grown since the offset was set.
    Offset = FMath::Clamp(Offset, 0, GetMaxOffset());
    SBox::ArrangeChildren({Rect.X, Rect.Y - Offset, Rect.Width - LaneWidth, ContentHeight});
}

void SScrollBox::OnPaintOverChildren(const FPainter& Painter) const
{
    if (GetMaxOffset() <= KindaSmallNumber)
        return;
    const FRect Thumb = GetThumb();
    Painter.DrawBox({Thumb.X, GetGeometry().Y, ThumbWidth, GetGeometry().Height}, FBrush::Solid({1, 1, 1, 0.08}));
    Painter.DrawBox(Thumb, FBrush::Solid({1, 1, 1, HasMouseCapture() ? 0.7 : 0.35}));
}

bool SScrollBox::OnMouseWheel(const FPointerEvent& Event)
{
    if (SBox::OnMouseWheel(Event))
        return true;
    Offset = FMath::Clamp(Offset - Event.WheelDelta * UnitsPerWheelStep, 0, GetMaxOffset());
    // The wheel is claimed even at either end, so an outer scroll box does not take over there.
    return GetMaxOffset() > 0;
}

bool SScrollBox::OnMouseButtonDown(const FPointerEvent& Event)
{
    const bool bOnBar = GetMaxOffset() > 0 && Event.Position.X >= GetGeometry().GetRight() - LaneWidth;
    if (!bOnBar || Event.Button != EKeys::LeftMouseButton)
        return SBox::OnMouseButtonDown(Event);

    const FRect Thumb = GetThumb();
    const bool bOnThumb = Event.Position.Y >= Thumb.Y && Event.Position.Y < Thumb.GetBottom();
    // A press on the thumb keeps hold of that point; one elsewhere in the lane brings the thumb's
    // middle to the pointer.
    GrabOffset = bOnThumb ? Event.Position.Y - Thumb.Y : Thumb.Height / 2;
    CaptureMouse();
    return OnMouseMove(Event);
}

bool SScrollBox::OnMouseMove(const FPointerEvent& Event)
{
    if (!HasMouseCapture() || GetMaxOffset() <= 0)
        return false;
    // The reverse of GetThumb. The floor of 1 prevents a division by zero when the thumb fills the
    // box.
    const double Travel = FMath::Max(GetGeometry().Height - GetThumb().Height, 1);
    Offset = FMath::Clamp((Event.Position.Y - GrabOffset - GetGeometry().Y) / Travel, 0, 1) * GetMaxOffset();
    return true;
}
