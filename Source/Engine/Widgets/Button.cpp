/*
 * Turns a left press and release into a click, with the mouse capture as the only record that the
 * button is held: the press takes it, the release requires it and the paint reads it.
 */
#include "Engine/Widgets/Button.h"

#include "Engine/Widgets/Painter.h"

bool SButton::OnMouseButtonDown(const FPointerEvent& Event)
{
    if (SBox::OnMouseButtonDown(Event))
        return true;
    if (Event.Button != EKeys::LeftMouseButton)
        return false;
    CaptureMouse();
    return true;
}

bool SButton::OnMouseButtonUp(const FPointerEvent& Event)
{
    if (Event.Button != EKeys::LeftMouseButton || !HasMouseCapture())
        return false;
    // A release away from the button is consumed without a click.
    if (IsHovered() && ClickHandler)
        ClickHandler();
    return true;
}

void SButton::OnPaint(const FPainter& Painter) const
{
    // The pressed look needs hovering too, so a held button shows Normal while the pointer is off
    // it.
    const FBrush& Active = HasMouseCapture() ? Style.Pressed : Style.Hovered;
    Painter.DrawBox(GetGeometry(), !IsEnabled() ? Style.Disabled : IsHovered() ? Active : Style.Normal);
}
