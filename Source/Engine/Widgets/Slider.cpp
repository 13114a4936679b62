/*
 * Turns the pointer's position into a value and the value back into a thumb position. A press
 * captures the mouse, so that dragging goes on outside the slider, and reports at once; the thumb
 * moves when the owner's Value follows.
 */
#include "Engine/Widgets/Slider.h"

#include "Engine/Widgets/Painter.h"

bool SSlider::OnMouseButtonDown(const FPointerEvent& Event)
{
    if (Event.Button != EKeys::LeftMouseButton)
        return false;
    CaptureMouse();
    DragTo(Event.Position.X);
    return true;
}

bool SSlider::OnMouseMove(const FPointerEvent& Event)
{
    if (!HasMouseCapture())
        return false;
    DragTo(Event.Position.X);
    return true;
}

bool SSlider::OnMouseButtonUp(const FPointerEvent& Event)
{
    // The viewport lets go of the capture after this handler, so the check still holds for the
    // drag that is ending.
    if (Event.Button != EKeys::LeftMouseButton || !HasMouseCapture())
        return false;
    if (ReleaseHandler)
        ReleaseHandler();
    return true;
}

void SSlider::DragTo(double X)
{
    // The thumb's middle follows the pointer. At width 208 with a thumb of 8 the travel is 200, so
    // a pointer 104 from the left gives (104 - 4) / 200, half the range.
    const double Start = GetGeometry().X + Style.Thumb.ImageSize.X / 2;
    const float Dragged = float(FMath::MapRangeClamped(Start, Start + GetTravel(), MinValue, MaxValue, X));
    if (ChangeHandler && Dragged != Value.Get())
        ChangeHandler(Dragged);
}

void SSlider::OnPaint(const FPainter& Painter) const
{
    const FRect& Rect = GetGeometry();
    const double Middle = Rect.GetCenter().Y, Thickness = Style.Bar.ImageSize.Y;
    Painter.DrawBox({Rect.X, Middle - Thickness / 2, Rect.Width, Thickness}, Style.Bar);

    const FBrush& Thumb = IsHovered() || HasMouseCapture() ? Style.HoveredThumb : Style.Thumb;
    const double X = Rect.X + FMath::MapRangeClamped(MinValue, MaxValue, 0, GetTravel(), Value.Get());
    Painter.DrawBox({X, Middle - Thumb.ImageSize.Y / 2, Thumb.ImageSize.X, Thumb.ImageSize.Y}, Thumb);
}
