#pragma once

#include "Engine/Widgets/Brush.h"
#include "Engine/Widgets/TextEditor.h"
#include "Engine/Widgets/Widget.h"

enum class ETextCommit : uint8
{
    OnEnter = 1,
    OnUserMovedFocus,
    OnCleared, // Escape, which then also goes on to the parents.
};

// The default has no background.
struct FEditableTextBoxStyle
{
    FBrush Normal, Hovered, Focused;
    FFontInfo Font;
    FLinearColor TextColor = FLinearColor::White;
    FMargin Padding{4, 2};
};

// A one-line text field. Tab moves to the next field unless the key handler or a parent takes it.
class SEditableTextBox : public SWidget
{
public:
    FEditableTextBoxStyle Style;
    std::string HintText;
    // Shows dots, and refuses to copy.
    bool bPassword = false;
    std::function<void(const std::string&)> ChangeHandler;
    std::function<void(const std::string&, ETextCommit)> CommitHandler;
    // Sees each key before the box does; true keeps the key from it.
    std::function<bool(const FKeyEvent&)> KeyDownHandler;

    std::string GetText() const { return Editor.GetText(); }
    // Puts the caret at the end. A different text counts as a change, as typing does.
    void SetText(std::string_view Text);
    void SelectAllText() { Editor.SelectAll(); }

    void Tick(float DeltaSeconds) override { CaretSeconds += DeltaSeconds; }
    bool SupportsKeyboardFocus() const override { return true; }
    bool IsTextField() const override { return true; }
    bool OnKeyDown(const FKeyEvent& Event) override;
    bool OnTextInput(std::string_view Text) override;
    void OnFocusLost() override;
    bool OnMouseButtonDown(const FPointerEvent& Event) override;
    bool OnMouseButtonDoubleClick(const FPointerEvent& Event) override;
    bool OnMouseMove(const FPointerEvent& Event) override;

protected:
    FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth) override;
    void ArrangeChildren(const FRect& Rect) override;
    void OnPaint(const FPainter& Painter) const override;

private:
    bool HandleEditingKey(const FKeyEvent& Event);
    bool HandleShortcut(FKey Key);
    void Step(int32 Direction, const FKeyEvent& Event);
    void Erase(int32 Direction, bool bByWord);
    void ReplaceSelection(std::string_view Text);
    void Commit(ETextCommit Cause);
    std::string GetShownText() const;
    double MeasureWidth(std::string_view Text) const;
    double GetOffsetOf(int32 Position) const;
    int32 FindPositionAt(double X) const;

    FTextEditor Editor;
    double LineHeight = 0;
    // How far a text that is wider than the box has moved to the left.
    double Scroll = 0;
    float CaretSeconds = 0;
};
