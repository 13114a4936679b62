#pragma once

#include "Engine/Widgets/Events.h"
#include "Engine/Widgets/Font.h"

#include <functional>
#include <memory>
#include <optional>

class FPlayerInput;
class SWidget;
struct FDrawList;

struct FClipboard
{
    std::function<std::string()> GetText;
    std::function<void(const std::string&)> SetText;
};

// One player's screen: the widgets on it, and the road of every input event. An event goes to the pre-processors,
// then to the focused or hovered widget and its parents, then to the game. It needs no window.
class FViewport
{
public:
    // Widgets are laid out for a screen whose shorter side has this many units.
    static constexpr double ReferenceLines = 1080;

    explicit FViewport(FPlayerInput& InPlayerInput);
    ~FViewport();
    FViewport(const FViewport&) = delete;
    FViewport& operator=(const FViewport&) = delete;

    // Size, in pixels
    void SetSize(FVector2D InSize);
    FVector2D GetSize() const { return Size; }
    double GetAspectRatio() const { return Size.X / Size.Y; }
    // Pixels per widget unit.
    double GetScale() const;

    // Content. Each widget covers the whole viewport; higher z-orders lie on top.
    void AddViewportWidgetContent(std::shared_ptr<SWidget> Widget, int32 ZOrder = 0);
    void RemoveViewportWidgetContent(const std::shared_ptr<SWidget>& Widget);
    void RemoveAllViewportWidgets();
    // Every shown widget, parents first, back to front.
    std::vector<std::shared_ptr<SWidget>> GetShownWidgets() const;

    // Input mode. UI-only releases the game's keys and sends it nothing more; when the focused widget is later hidden
    // or removed, the focus returns to WidgetToFocus. Game-only clears the focus and keeps the mouse from the widgets.
    void SetInputModeUIOnly(const std::shared_ptr<SWidget>& WidgetToFocus);
    void SetInputModeGameOnly();
    bool IsInputUIOnly() const { return bUIOnly; }
    void SetCursorVisible(bool bVisible) { bCursorVisible = bVisible; }
    bool IsCursorVisible() const { return bCursorVisible; }
    void RegisterInputPreProcessor(std::shared_ptr<IInputProcessor> Processor);
    void UnregisterInputPreProcessor(const std::shared_ptr<IInputProcessor>& Processor);

    // Focus and mouse
    void SetKeyboardFocus(const std::shared_ptr<SWidget>& Widget);
    std::shared_ptr<SWidget> GetFocusedWidget() const { return Focused.lock(); }
    bool IsTextFieldFocused() const;
    bool IsAnyMouseButtonDown() const { return !HeldButtons.empty(); }
    // The widget gets all mouse events until the last button is released.
    void CaptureMouse(const std::shared_ptr<SWidget>& Widget) { Captor = Widget; }
    bool IsCapturedBy(const SWidget& Widget) const { return Captor.lock().get() == &Widget; }

    // What the window supplies, and asks every frame
    void SetTextMeasurer(const FTextMeasurer& InMeasurer) { Measurer = &InMeasurer; }
    const FTextMeasurer& GetTextMeasurer() const { return *Measurer; }
    // Private to this viewport until a window replaces it.
    FClipboard Clipboard;
    // Whether the window has the desktop's focus. Losing it releases every key.
    void SetActive(bool bInActive);
    bool IsActive() const { return bActive; }
    bool WantsRelativeMouse() const { return bActive && !bUIOnly && !bCursorVisible; }

    // Events, from the window or injected
    void HandleKeyDown(const FKeyEvent& Event);
    void HandleKeyUp(FKey Key);
    void HandleTextInput(std::string_view Text);
    // The pointer's position in pixels, and the raw counts it moved (Y is down).
    void HandleMouseMove(FVector2D Pixel, FVector2D RawDelta = {});
    void HandleMouseButtonDown(FKey Button, bool bDoubleClick = false);
    void HandleMouseButtonUp(FKey Button);
    void HandleMouseWheel(double Steps);

    // The frame
    void Tick(float DeltaSeconds);
    // Appends the widgets to what the HUD has drawn.
    void Paint(FDrawList& DrawList);

private:
    // A widget and its parents, innermost first. It keeps them alive while their handlers run.
    using FWidgetPath = std::vector<std::shared_ptr<SWidget>>;
    struct FLayer
    {
        std::shared_ptr<SWidget> Widget;
        int32 ZOrder = 0;
    };

    void LayOut();
    void RepairFocus();
    void FocusNextTextField(bool bBackwards);
    void UpdateHover();
    void UpdateTooltip(float DeltaSeconds);
    void PlaceTooltip();
    FWidgetPath FindPathUnderPointer() const;
    FWidgetPath FindPointerTargets() const;
    bool Bubble(const FWidgetPath& Path, const std::function<bool(SWidget&)>& Handler) const;
    bool PreProcess(const std::function<bool(IInputProcessor&)>& Handler) const;
    FPointerEvent MakePointerEvent(FKey Button = {}) const;

    FPlayerInput& PlayerInput;
    const FTextMeasurer* Measurer;
    FVector2D Size{1280, 720};
    std::vector<FLayer> Layers;
    std::vector<std::shared_ptr<IInputProcessor>> PreProcessors;

    bool bActive = true;
    bool bUIOnly = false;
    bool bCursorVisible = false;
    std::weak_ptr<SWidget> Focused, DefaultFocus, Captor;

    std::optional<FVector2D> PointerPixel;
    std::vector<FKey> HeldButtons;
    std::vector<std::weak_ptr<SWidget>> Hovered;
    std::shared_ptr<SWidget> Tooltip;
    std::string TooltipText;
    float TooltipWaitSeconds = 0;
};
