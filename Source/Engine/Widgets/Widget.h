#pragma once

#include "Engine/Widgets/Attribute.h"
#include "Engine/Widgets/Events.h"
#include "Engine/Widgets/Font.h"
#include "Engine/Widgets/Geometry.h"

#include <memory>
#include <optional>

class FPainter;
class FViewport;

enum class EVisibility : uint8
{
    Visible,
    HitTestInvisible, // Drawn, but the mouse passes through it and all its children.
    Hidden,           // Keeps its space.
    Collapsed,
};

// How a widget sits in its parent, whatever kind that is. All in widget units.
struct FPlacement
{
    FMargin Margin;
    EAlign AlignX = EAlign::Fill;
    EAlign AlignY = EAlign::Fill;
    // In a row or column: its share of the space that the others leave. With 0 it gets the size it asks for.
    double FillWeight = 0;
    // The size it asks for, in place of its content's; negative for none.
    TAttribute<double> Width = -1, Height = -1;
    double MinWidth = 0;
    std::optional<double> MaxWidth, MaxHeight;
};

// The base of all widgets. Each frame a widget is ticked, measured, arranged and painted.
// A handler may remove or drop any widget, its own included: the viewport keeps it alive until the handler returns.
class SWidget : public std::enable_shared_from_this<SWidget>, FNonCopyable
{
public:
    virtual ~SWidget();

    FPlacement Placement;
    TAttribute<EVisibility> Visibility = EVisibility::Visible;
    // These three hold for the children too. A disabled widget gets no events.
    TAttribute<bool> Enabled = true;
    TAttribute<float> RenderOpacity = 1;
    TAttribute<FVector2D> RenderOffset;
    TAttribute<std::string> TooltipText;
    bool bClipsToBounds = false;

    // For widgets that react without a class of their own; a press or wheel step returns whether it was handled.
    std::function<void()> MouseEnterHandler;
    std::function<bool(const FPointerEvent&)> MouseDownHandler, DoubleClickHandler, WheelHandler;

    // Null until the tree is added to a viewport.
    FViewport* GetViewport() const;
    SWidget* GetParent() const { return Parent; }
    const std::vector<std::shared_ptr<SWidget>>& GetChildren() const { return Children; }
    // As last arranged, in widget units from the viewport's top left.
    const FRect& GetGeometry() const { return Geometry; }
    FVector2D GetDesiredSize() const { return DesiredSize; }
    // On a viewport, and neither it nor a parent is hidden.
    bool IsShown() const;
    bool IsEnabled() const;
    bool IsHovered() const { return bHovered; }
    bool HasKeyboardFocus() const;
    // Does nothing before the widget is on a viewport.
    void TakeKeyboardFocus();

    // Only while shown.
    virtual void Tick(float /*DeltaSeconds*/) {}

    // Events. Returning false passes one on to the parent. An unhandled double click counts as a press.
    virtual bool SupportsKeyboardFocus() const { return false; }
    virtual bool IsTextField() const { return false; }
    virtual bool OnKeyDown(const FKeyEvent&) { return false; }
    virtual bool OnTextInput(std::string_view) { return false; }
    virtual void OnFocusLost() {}
    virtual bool OnMouseButtonDown(const FPointerEvent& Event);
    virtual bool OnMouseButtonDoubleClick(const FPointerEvent& Event);
    virtual bool OnMouseButtonUp(const FPointerEvent&) { return false; }
    virtual bool OnMouseMove(const FPointerEvent&) { return false; }
    virtual bool OnMouseWheel(const FPointerEvent& Event);

    // Layout and painting, called by the parent. Sizes and slots include the margin.
    void Measure(const FViewport& Viewport, double AvailableWidth);
    FVector2D GetOuterSize() const;
    bool IsCollapsed() const { return LaidOutVisibility == EVisibility::Collapsed; }
    void Arrange(const FRect& Slot);
    void Paint(const FPainter& ParentPainter) const;

protected:
    // By default the children lie on top of each other, each with the whole rectangle as its slot.
    virtual FVector2D ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth);
    virtual void ArrangeChildren(const FRect& Rect);
    virtual void OnPaint(const FPainter&) const {}
    virtual void OnPaintOverChildren(const FPainter&) const {}
    virtual bool ShowsChild(const SWidget&) const { return true; }
    // Bare panels let the mouse through where they have no child.
    virtual bool IsSolid() const { return true; }

    // A null child is left out.
    void AddChild(std::shared_ptr<SWidget> Child);
    void ClearChildren();
    void CaptureMouse();
    bool HasMouseCapture() const;

private:
    friend class FViewport;
    void CollectShown(std::vector<std::shared_ptr<SWidget>>& Shown);
    SWidget* FindWidgetAt(FVector2D Point);
    bool IsDrawn() const { return LaidOutVisibility < EVisibility::Hidden; }

    SWidget* Parent = nullptr;
    // Set on the root of a tree only.
    FViewport* RootViewport = nullptr;
    std::vector<std::shared_ptr<SWidget>> Children;
    EVisibility LaidOutVisibility = EVisibility::Collapsed;
    FVector2D DesiredSize;
    FRect Geometry;
    bool bHovered = false;
};

// The base of a screen or control that is built from other widgets. Give it a struct FArguments and a
// Construct(const FArguments&) that calls SetContent, and make it with SNew.
class SCompoundWidget : public SWidget
{
public:
    void SetContent(std::shared_ptr<SWidget> Content);

protected:
    // For callbacks that may outlive the widget.
    template <class FSelf>
    static std::weak_ptr<FSelf> WeakThis(FSelf* Self)
    {
        return std::static_pointer_cast<FSelf>(Self->shared_from_this());
    }
};

// SNew<SMyMenu>({.Owner = this, .bFrontEnd = true})
template <class FWidget>
std::shared_ptr<FWidget> SNew(const typename FWidget::FArguments& Arguments = {})
{
    auto Widget = std::make_shared<FWidget>();
    Widget->Construct(Arguments);
    return Widget;
}
