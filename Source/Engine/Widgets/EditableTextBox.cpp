/*
 * Runs a one-line text field on top of Editor, which holds the text, caret and selection. Keys,
 * text input and the mouse either move the caret or go through ReplaceSelection, the one place
 * that changes the text and reports it. Layout stores LineHeight and then Scroll, which painting
 * and mouse hits rely on. Positions count characters, while offsets are widget units from the
 * start of the shown text.
 */
#include "Engine/Widgets/EditableTextBox.h"

#include "Engine/Core/Text.h"
#include "Engine/Widgets/Painter.h"
#include "Engine/Widgets/Viewport.h"

#include <ranges>

namespace
{
constexpr double CaretWidth = 2;
constexpr double CaretBlinksPerSecond = 1;
constexpr double HintOpacity = 0.35;
constexpr double SelectionOpacity = 0.3;

// These arrive again as text input, and must not act as shortcuts of a parent as well.
bool TypesCharacter(FKey Key)
{
    // True only claims the key; the character itself is inserted by OnTextInput.
    return Key == EKeys::SpaceBar || Key.IsBetween(EKeys::A, EKeys::Divide) ||
           Key.IsBetween(EKeys::Semicolon, EKeys::Tilde);
}
} // namespace

void SEditableTextBox::SetText(std::string_view Text)
{
    // ChangeHandler may drop the last outside reference to this box, so this one keeps it alive
    // until the call ends. The box must already be owned by a shared_ptr, or shared_from_this
    // throws.
    const auto KeepAlive = shared_from_this();
    Editor.SelectAll();
    ReplaceSelection(Text);
}

void SEditableTextBox::ReplaceSelection(std::string_view Text)
{
    // Comparing with the old text keeps the handler quiet when an edit changes nothing, such as
    // pasting a word over itself.
    const std::string Before = GetText();
    Editor.Insert(Text);
    CaretSeconds = 0;
    if (ChangeHandler && GetText() != Before)
        ChangeHandler(GetText());
}

void SEditableTextBox::Commit(ETextCommit Cause)
{
    if (CommitHandler)
        CommitHandler(GetText(), Cause);
}

bool SEditableTextBox::OnTextInput(std::string_view Text)
{
    ReplaceSelection(Text);
    return true;
}

void SEditableTextBox::OnFocusLost()
{
    // Enter does not give up the focus here, so the same text can be committed twice: first with
    // OnEnter, later with this cause.
    Commit(ETextCommit::OnUserMovedFocus);
}

bool SEditableTextBox::OnKeyDown(const FKeyEvent& Event)
{
    if (KeyDownHandler && KeyDownHandler(Event))
        return true;
    CaretSeconds = 0;
    // Shortcuts go first, and what they refuse falls through to editing, which is how Ctrl+Left
    // reaches Step. A refused Ctrl+C still counts as consumed, because C is a key that types a
    // character.
    return (Event.bControl && HandleShortcut(Event.Key)) || HandleEditingKey(Event);
}

bool SEditableTextBox::HandleEditingKey(const FKeyEvent& Event)
{
    switch (Event.Key.GetCode())
    {
    case EKeys::Left: Step(-1, Event); return true;
    case EKeys::Right: Step(1, Event); return true;
    case EKeys::Home: Editor.MoveCaret(0, Event.bShift); return true;
    case EKeys::End: Editor.MoveCaret(Editor.GetLength(), Event.bShift); return true;
    case EKeys::BackSpace: Erase(-1, Event.bControl); return true;
    case EKeys::Delete: Erase(1, Event.bControl); return true;
    case EKeys::Enter:
        // Holding Enter commits once, but the repeats are still consumed.
        if (!Event.bRepeat)
            Commit(ETextCommit::OnEnter);
        return true;
    case EKeys::Escape: Commit(ETextCommit::OnCleared); return false;
    default: return TypesCharacter(Event.Key);
    }
}

bool SEditableTextBox::HandleShortcut(FKey Key)
{
    const FViewport* Viewport = GetViewport();
    if (!Viewport)
        return false;

    if (Key == EKeys::A)
        Editor.SelectAll();
    else if (Key == EKeys::V)
        ReplaceSelection(Viewport->Clipboard.GetText());
    else if ((Key == EKeys::C || Key == EKeys::X) && Editor.HasSelection() && !bPassword)
    {
        // The copy must come before the cut, which removes the selected text.
        Viewport->Clipboard.SetText(Editor.GetSelectedText());
        if (Key == EKeys::X)
            ReplaceSelection({});
    }
    else
        return false;
    return true;
}

void SEditableTextBox::Step(int32 Direction, const FKeyEvent& Event)
{
    // Without Shift, an arrow key first collapses a selection to its edge: with 2 to 5 selected,
    // Left goes to 2 and Right to 5, even with Ctrl held.
    if (Editor.HasSelection() && !Event.bShift)
        Editor.MoveCaret(Direction < 0 ? Editor.GetSelectionStart() : Editor.GetSelectionEnd());
    else
        Editor.MoveCaret(Editor.FindStop(Direction, Event.bControl), Event.bShift);
}

void SEditableTextBox::Erase(int32 Direction, bool bByWord)
{
    // With nothing selected, the stretch up to the next stop is selected first, so that both cases
    // end in the same replacement.
    if (!Editor.HasSelection())
        Editor.MoveCaret(Editor.FindStop(Direction, bByWord), true);
    ReplaceSelection({});
}

bool SEditableTextBox::OnMouseButtonDown(const FPointerEvent& Event)
{
    if (Event.Button != EKeys::LeftMouseButton)
        return false;
    Editor.MoveCaret(FindPositionAt(Event.Position.X));
    CaretSeconds = 0;
    // The capture marks a drag: OnMouseMove extends the selection only while it is held.
    CaptureMouse();
    return true;
}

bool SEditableTextBox::OnMouseButtonDoubleClick(const FPointerEvent&)
{
    Editor.SelectAll();
    return true;
}

bool SEditableTextBox::OnMouseMove(const FPointerEvent& Event)
{
    if (!HasMouseCapture())
        return false;
    Editor.MoveCaret(FindPositionAt(Event.Position.X), true);
    return true;
}

std::string SEditableTextBox::GetShownText() const
{
    // One dot for each character keeps caret positions equal in the shown and the real text.
    return bPassword ? Str::FromUtf32(std::u32string(Editor.GetLength(), U'•')) : GetText();
}

double SEditableTextBox::MeasureWidth(std::string_view Text) const
{
    const FViewport* Viewport = GetViewport();
    if (!Viewport)
        return 0;
    // Measures at the scaled font size and divides back to widget units: at scale 2, a 14 point
    // font is measured at 28 and the width halved. Text widths need not grow exactly with the font
    // size, so measuring at 14 could put the caret beside the drawn glyphs.
    return Viewport->GetTextMeasurer().GetWidth(Text, Style.Font.Scaled(Viewport->GetScale())) / Viewport->GetScale();
}

double SEditableTextBox::GetOffsetOf(int32 Position) const
{
    return MeasureWidth(Str::Left(GetShownText(), Position));
}

int32 SEditableTextBox::FindPositionAt(double X) const
{
    // Undoes the box position, the padding and the scrolling to get an offset within the text.
    const double Offset = X - GetGeometry().X - Style.Padding.Left + Scroll;
    const auto Positions = std::views::iota(0, Editor.GetLength());
    const auto IsPassed = [&](int32 Position) {
        return (GetOffsetOf(Position) + GetOffsetOf(Position + 1)) / 2 < Offset;
    };
    // Binary search for the first character whose middle is not left of the pointer. With
    // characters 10 wide, an offset of 14 gives position 1 and 16 gives 2; beyond the last middle
    // it gives the length.
    return int32(std::ranges::partition_point(Positions, IsPassed) - Positions.begin());
}

FVector2D SEditableTextBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    LineHeight = Viewport.GetTextMeasurer().GetLineHeight(Style.Font.Scaled(Viewport.GetScale())) / Viewport.GetScale();
    // The extra width leaves room for the caret after the last character.
    const double TextWidth = MeasureWidth(Editor.GetLength() > 0 ? GetShownText() : HintText) + CaretWidth;
    const FVector2D Size = FVector2D(TextWidth, LineHeight) + Style.Padding.GetTotal();
    return {FMath::Min(Size.X, AvailableWidth), Size.Y};
}

void SEditableTextBox::ArrangeChildren(const FRect& Rect)
{
    const double Room = FMath::Max(Rect.Inset(Style.Padding).Width - CaretWidth, 0);
    const double Caret = HasKeyboardFocus() ? GetOffsetOf(Editor.GetCaret()) : 0;
    const double Overhang = FMath::Max(GetOffsetOf(Editor.GetLength()) - Room, 0);
    // The inner clamp scrolls just far enough to show the caret, the outer one leaves no gap after
    // the text. With Room 100, a text 150 wide and the caret at 130, Scroll goes from 0 to 30;
    // moving the caret back to 90 leaves it at 30. Without focus Caret is 0, which returns the
    // view to the start.
    Scroll = FMath::Clamp(FMath::Clamp(Scroll, Caret - Room, Caret), 0, Overhang);
}

void SEditableTextBox::OnPaint(const FPainter& Painter) const
{
    const bool bFocused = HasKeyboardFocus();
    Painter.DrawBox(GetGeometry(), bFocused ? Style.Focused : IsHovered() ? Style.Hovered : Style.Normal);

    const FRect Inner = GetGeometry().Inset(Style.Padding);
    // Clips at the padding on the sides only; vertically the text may use the full height of the
    // box.
    const FPainter Clipped = Painter.Clipped({Inner.X, GetGeometry().Y, Inner.Width, GetGeometry().Height});
    const FVector2D Origin(Inner.X - Scroll, Inner.GetCenter().Y - LineHeight / 2);
    const double MarkHeight = FMath::Min(LineHeight, Style.Font.GetEmSize() * 1.15);
    const auto DrawMark = [&](double From, double Width, double Opacity) {
        const FRect Mark{Origin.X + From, Inner.GetCenter().Y - MarkHeight / 2, Width, MarkHeight};
        Clipped.DrawBox(Mark, FBrush::Solid(Style.TextColor.Faded(Opacity)));
    };

    // Drawn before the text so that it lies behind it. The editor keeps its selection when the
    // focus goes, but it is not shown.
    if (bFocused && Editor.HasSelection())
    {
        const double From = GetOffsetOf(Editor.GetSelectionStart());
        DrawMark(From, GetOffsetOf(Editor.GetSelectionEnd()) - From, SelectionOpacity);
    }
    if (Editor.GetLength() > 0)
        Clipped.DrawText(GetShownText(), Origin, Style.Font, Style.TextColor);
    else
        Clipped.DrawText(HintText, Origin, Style.Font, Style.TextColor.Faded(HintOpacity));
    // The caret shows in the first half of each blink, so setting CaretSeconds to 0 makes it
    // visible at once.
    if (bFocused && FMath::Frac(CaretSeconds * CaretBlinksPerSecond) < 0.5)
        DrawMark(GetOffsetOf(Editor.GetCaret()), CaretWidth, 1);
}
