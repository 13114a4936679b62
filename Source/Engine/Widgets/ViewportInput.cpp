/*
 * Routes keys, text and the mouse to pre-processors, widgets or the game, as the input mode
 * decides. A widget event follows a path from the innermost widget outwards until a handler
 * returns true. Handlers may close screens, move the focus or remove widgets, so paths and lists
 * are copies that own their entries, and membership is checked again before each call. Focus,
 * capture and hover are weak references, which do not keep a removed widget alive.
 */
#include "Engine/Input/PlayerInput.h"
#include "Engine/Widgets/Viewport.h"
#include "Engine/Widgets/Widget.h"

#include <algorithm>
#include <ranges>
#include <utility>

namespace
{
// Null gives an empty path. The last entry is the outermost parent.
std::vector<std::shared_ptr<SWidget>> GetPathOf(SWidget* Widget)
{
    std::vector<std::shared_ptr<SWidget>> Path;
    for (; Widget; Widget = Widget->GetParent())
        Path.push_back(Widget->shared_from_this());
    return Path;
}
} // namespace

void FViewport::SetInputModeUIOnly(const std::shared_ptr<SWidget>& WidgetToFocus)
{
    bUIOnly = true;
    // Later presses no longer reach the game, so the keys it holds are released here.
    PlayerInput.FlushPressedKeys();
    DefaultFocus = WidgetToFocus;
    SetKeyboardFocus(WidgetToFocus);
}

void FViewport::SetInputModeGameOnly()
{
    bUIOnly = false;
    DefaultFocus.reset();
    Captor.reset();
    SetKeyboardFocus(nullptr);
}

void FViewport::SetActive(bool bInActive)
{
    // True only on the change from active to inactive. Releases may go to another window from then
    // on, so held buttons and the capture are dropped now.
    if (std::exchange(bActive, bInActive) && !bInActive)
    {
        PlayerInput.FlushPressedKeys();
        HeldButtons.clear();
        Captor.reset();
    }
}

void FViewport::RegisterInputPreProcessor(std::shared_ptr<IInputProcessor> Processor)
{
    PreProcessors.push_back(std::move(Processor));
}

void FViewport::UnregisterInputPreProcessor(const std::shared_ptr<IInputProcessor>& Processor)
{
    // The argument may refer to an element of this list, which erasing shifts about; the copy
    // keeps the value compared steady.
    std::erase(PreProcessors, std::shared_ptr(Processor));
}

bool FViewport::PreProcess(const std::function<bool(IInputProcessor&)>& Handler) const
{
    // A handler may register or unregister processors. The loop runs over a copy and skips those
    // that have left the real list.
    const auto Processors = PreProcessors;
    return std::ranges::any_of(
        Processors, [&](const auto& Processor) { return Contains(PreProcessors, Processor) && Handler(*Processor); });
}

bool FViewport::Bubble(const FWidgetPath& Path, const std::function<bool(SWidget&)>& Handler) const
{
    // A disabled or removed widget is passed over, but its parents still get their turn.
    return std::ranges::any_of(Path, [&](const auto& Widget) {
        return Widget->GetViewport() == this && Widget->IsEnabled() && Handler(*Widget);
    });
}

void FViewport::SetKeyboardFocus(const std::shared_ptr<SWidget>& Widget)
{
    // The new focus is set before the old widget hears of its loss, so its handler sees the final
    // state and may move the focus again. Focusing the same widget twice notifies nobody.
    const FWidgetPath Previous = GetPathOf(Focused.lock().get());
    Focused = Widget;
    if (!Previous.empty() && Previous.front() != Widget && Previous.front()->GetViewport() == this)
        Previous.front()->OnFocusLost();
}

bool FViewport::IsTextFieldFocused() const
{
    const auto Widget = Focused.lock();
    return Widget && Widget->IsTextField() && Widget->IsShown();
}

void FViewport::RepairFocus()
{
    const auto Widget = Focused.lock(), Fallback = DefaultFocus.lock();
    // A hidden fallback is no use either; the focus is then cleared.
    if (!Widget || !Widget->IsShown())
        SetKeyboardFocus(Fallback && Fallback->IsShown() ? Fallback : nullptr);
}

void FViewport::FocusNextTextField(bool bBackwards)
{
    // Needs a focused widget, which the caller has checked. The search starts from the outermost
    // parent, so Tab stays within one layer.
    const FWidgetPath Path = GetPathOf(Focused.lock().get());
    FWidgetPath Fields;
    Path.back()->CollectShown(Fields);
    std::erase_if(Fields, [](const auto& Widget) { return !Widget->IsTextField() || !Widget->IsEnabled(); });
    // Adding twice the count keeps the sum positive before the remainder: of three fields, going
    // back from 0 gives (0 + 6 - 1) % 3 = 2, and forward from 2 gives 0.
    if (!Fields.empty())
        SetKeyboardFocus(
            Fields[(IndexOf(Fields, Path.front()) + Num(Fields) * 2 + (bBackwards ? -1 : 1)) % Num(Fields)]);
}

void FViewport::HandleKeyDown(const FKeyEvent& Event)
{
    // Judged beforehand: the key that closes an overlay is not also the game's.
    const bool bForGame = !bUIOnly && !Event.bRepeat;
    if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleKeyDownEvent(Event); }))
        return;

    // The focused widget may have been hidden since the last tick, or by a pre-processor just now.
    RepairFocus();
    if (Bubble(GetPathOf(Focused.lock().get()), [&](SWidget& Widget) { return Widget.OnKeyDown(Event); }))
        return;
    if (Event.Key == EKeys::Tab && IsTextFieldFocused())
        FocusNextTextField(Event.bShift);
    else if (bForGame)
        PlayerInput.InputKey(Event.Key, true);
}

void FViewport::HandleKeyUp(FKey Key)
{
    // Releases go straight to the game in either mode, so a key it saw go down cannot stay down
    // because a widget took over.
    PlayerInput.InputKey(Key, false);
}

void FViewport::HandleTextInput(std::string_view Text)
{
    RepairFocus();
    Bubble(GetPathOf(Focused.lock().get()), [&](SWidget& Widget) { return Widget.OnTextInput(Text); });
}

FPointerEvent FViewport::MakePointerEvent(FKey Button) const
{
    return {PointerPixel.value_or(FVector2D()) / GetScale(), Button};
}

FViewport::FWidgetPath FViewport::FindPathUnderPointer() const
{
    // Layers are searched from the front, and one without a hit lets the pointer through to the
    // layer behind. In game mode, or before the first mouse move, nothing is found.
    if (bUIOnly && PointerPixel)
        for (const FLayer& Layer : Layers | std::views::reverse)
            if (SWidget* Found = Layer.Widget->FindWidgetAt(MakePointerEvent().Position))
                return GetPathOf(Found);
    return {};
}

FViewport::FWidgetPath FViewport::FindPointerTargets() const
{
    const auto Widget = Captor.lock();
    // A captor that has been hidden loses the mouse to whatever lies under the pointer.
    return Widget && Widget->IsShown() ? GetPathOf(Widget.get()) : FindPathUnderPointer();
}

void FViewport::UpdateHover()
{
    FWidgetPath Path = FindPathUnderPointer();
    // During a drag nothing else lights up.
    if (const auto Dragged = Captor.lock(); Dragged && !Contains(Path, Dragged))
        Path = GetPathOf(Dragged->GetParent());
    std::erase_if(Path, [this](const auto& Widget) { return Widget->GetViewport() != this || !Widget->IsEnabled(); });

    // The new list is stored and old flags are cleared before any enter handler runs, so a handler
    // finds the hover state up to date.
    for (const auto& Weak : std::exchange(Hovered, {Path.begin(), Path.end()}))
        if (const auto Widget = Weak.lock(); Widget && !Contains(Path, Widget))
            Widget->bHovered = false;

    // Parents are entered before their children. An earlier handler may have removed a widget,
    // hence the check of its viewport.
    for (const auto& Widget : Path | std::views::reverse)
        if (!std::exchange(Widget->bHovered, true) && Widget->MouseEnterHandler && Widget->GetViewport() == this)
            Widget->MouseEnterHandler();
}

void FViewport::HandleMouseMove(FVector2D Pixel, FVector2D RawDelta)
{
    // The position is stored in game mode too, so it is current when the widgets take over. Raw
    // movement goes to the game even if the pointer stands still.
    const bool bMoved = std::exchange(PointerPixel, Pixel) != Pixel;
    if (!bUIOnly)
    {
        PlayerInput.InputAxis(EKeys::MouseX, RawDelta.X);
        // Raw counts grow downwards; the sign is turned so that up is positive for the game.
        PlayerInput.InputAxis(EKeys::MouseY, -RawDelta.Y);
        return;
    }
    // The window also reports a pointer at rest, when it shows it again.
    if (!bMoved)
        return;
    UpdateHover();
    Bubble(FindPointerTargets(), [Event = MakePointerEvent()](SWidget& Widget) { return Widget.OnMouseMove(Event); });
}

void FViewport::HandleMouseButtonDown(FKey Button, bool bDoubleClick)
{
    // Recorded before anyone can consume the press, so IsAnyMouseButtonDown and the end of a
    // capture do not depend on who handles it.
    if (!Contains(HeldButtons, Button))
        HeldButtons.push_back(Button);
    FPointerEvent Event = MakePointerEvent(Button);
    Event.bDoubleClick = bDoubleClick;
    if (PreProcess([&](IInputProcessor& Processor) { return Processor.HandleMouseButtonDownEvent(Event); }))
        return;
    if (!bUIOnly)
        return PlayerInput.InputKey(Button, true);

    // An earlier event of the same frame may have changed the screen.
    LayOut();
    UpdateHover();

    // The focus moves first, so that a handler can send it on.
    const FWidgetPath Path = FindPointerTargets();
    // The innermost enabled widget that takes the focus gets it; a click where none does clears
    // it.
    const auto Focusable = std::ranges::find_if(
        Path, [](const auto& Widget) { return Widget->SupportsKeyboardFocus() && Widget->IsEnabled(); });
    SetKeyboardFocus(Focusable == Path.end() ? nullptr : *Focusable);
    Bubble(Path, [&](SWidget& Widget) {
        // A double click that a widget does not handle counts as a plain press for it before its
        // parent is asked.
        return (bDoubleClick && Widget.OnMouseButtonDoubleClick(Event)) || Widget.OnMouseButtonDown(Event);
    });
}

void FViewport::HandleMouseButtonUp(FKey Button)
{
    std::erase(HeldButtons, Button);
    PlayerInput.InputKey(Button, false);
    Bubble(FindPointerTargets(),
           [Event = MakePointerEvent(Button)](SWidget& Widget) { return Widget.OnMouseButtonUp(Event); });
    // The capture ends after the handlers, which still test for it, and lasts while another button
    // is held.
    if (HeldButtons.empty())
        Captor.reset();
}

void FViewport::HandleMouseWheel(double Steps)
{
    if (!bUIOnly)
        return PlayerInput.InputAxis(EKeys::MouseWheelAxis, Steps);

    FPointerEvent Event = MakePointerEvent();
    Event.WheelDelta = Steps;
    const auto Handler = [&](SWidget& Widget) { return Widget.OnMouseWheel(Event); };
    // A hidden pointer is nowhere in particular, so the focused widget's screen gets its turn too.
    if (Steps != 0 && !Bubble(FindPointerTargets(), Handler) && !bCursorVisible && !Focused.expired())
    {
        // All shown widgets of the focused layer are asked, parents first, until one takes the
        // wheel. A scroll box whose content fits declines, so a later one can scroll.
        FWidgetPath Screen;
        GetPathOf(Focused.lock().get()).back()->CollectShown(Screen);
        Bubble(Screen, Handler);
    }
}
