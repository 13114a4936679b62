/*
 * Keeps the widget tree and runs layout, painting and hit tests down it. Measure has to come
 * first: it stores the visibility and the desired size that Arrange, Paint and FindWidgetAt rely
 * on, and Arrange stores the rectangle that the other two use. Parents own their children through
 * shared pointers, while a child points back with a plain pointer that is reset when it is let go.
 * Focus and mouse capture are passed to the viewport, found through the root.
 */
#include "Engine/Widgets/Widget.h"

#include "Engine/Widgets/Painter.h"
#include "Engine/Widgets/Viewport.h"

#include <ranges>
#include <utility>

namespace
{
struct FSpan
{
    double Start, Length;
};

// A widget that wants as much as the slot or more gets just the slot, so it never sticks out. For
// 50 in a slot from 100 with length 200, Center starts at 175 and End at 250.
FSpan Align(EAlign Alignment, FSpan Slot, double Desired)
{
    if (Alignment == EAlign::Fill || Desired >= Slot.Length)
        return Slot;
    const double Share = Alignment == EAlign::Start ? 0 : Alignment == EAlign::Center ? 0.5 : 1;
    return {Slot.Start + (Slot.Length - Desired) * Share, Desired};
}
} // namespace

SWidget::~SWidget()
{
    ClearChildren();
}

void SWidget::AddChild(std::shared_ptr<SWidget> Child)
{
    if (!Child)
        return;
    // A widget has one parent at most, so it leaves the old one first. Child is held by value,
    // which keeps it alive through the erase. Adding it to the same parent again moves it to the
    // end.
    if (Child->Parent)
        std::erase(Child->Parent->Children, Child);
    Child->Parent = this;
    Children.push_back(std::move(Child));
}

void SWidget::ClearChildren()
{
    // Children is already empty while the loop runs, and the old list is released only after it. A
    // child that somebody else still holds is left without a parent.
    for (const auto& Child : std::exchange(Children, {}))
        Child->Parent = nullptr;
}

void SCompoundWidget::SetContent(std::shared_ptr<SWidget> Content)
{
    ClearChildren();
    AddChild(std::move(Content));
}

FViewport* SWidget::GetViewport() const
{
    return Parent ? Parent->GetViewport() : RootViewport;
}

bool SWidget::IsShown() const
{
    // Parents first: the getters of a widget that has left its screen may refer to what is gone.
    const bool bParentShows = Parent ? Parent->IsShown() && Parent->ShowsChild(*this) : RootViewport != nullptr;
    return bParentShows && Visibility.Get() < EVisibility::Hidden;
}

bool SWidget::IsEnabled() const
{
    return (!Parent || Parent->IsEnabled()) && Enabled.Get();
}

bool SWidget::HasKeyboardFocus() const
{
    const FViewport* Viewport = GetViewport();
    return Viewport && Viewport->GetFocusedWidget().get() == this;
}

void SWidget::TakeKeyboardFocus()
{
    if (FViewport* Viewport = GetViewport())
        Viewport->SetKeyboardFocus(shared_from_this());
}

void SWidget::CaptureMouse()
{
    if (FViewport* Viewport = GetViewport())
        Viewport->CaptureMouse(shared_from_this());
}

bool SWidget::HasMouseCapture() const
{
    const FViewport* Viewport = GetViewport();
    return Viewport && Viewport->IsCapturedBy(*this);
}

bool SWidget::OnMouseButtonDown(const FPointerEvent& Event)
{
    return MouseDownHandler && MouseDownHandler(Event);
}

bool SWidget::OnMouseButtonDoubleClick(const FPointerEvent& Event)
{
    return DoubleClickHandler && DoubleClickHandler(Event);
}

bool SWidget::OnMouseWheel(const FPointerEvent& Event)
{
    return WheelHandler && WheelHandler(Event);
}

void SWidget::Measure(const FViewport& Viewport, double AvailableWidth)
{
    // Stored once per layout, so that the passes after it agree even if the getter changes its
    // answer in between.
    LaidOutVisibility = Parent && !Parent->ShowsChild(*this) ? EVisibility::Collapsed : Visibility.Get();
    if (IsCollapsed())
        return;

    const double Width = Placement.Width.Get(), Height = Placement.Height.Get();
    const double MaxWidth = Placement.MaxWidth.value_or(INFINITY);
    // With 300 available, margins of 20 in total and a MaxWidth of 200, Room is 200; without the
    // maximum it is 280. A fixed Width replaces it and skips both limits.
    const double Room = FMath::Clamp(AvailableWidth - Placement.Margin.GetTotal().X, 0, MaxWidth);
    const FVector2D Content = ComputeDesiredSize(Viewport, Width >= 0 ? Width : Room);
    DesiredSize.X = Width >= 0 ? Width : FMath::Clamp(Content.X, Placement.MinWidth, MaxWidth);
    DesiredSize.Y = Height >= 0 ? Height : FMath::Min(Content.Y, Placement.MaxHeight.value_or(INFINITY));
}

FVector2D SWidget::GetOuterSize() const
{
    return IsCollapsed() ? FVector2D() : DesiredSize + Placement.Margin.GetTotal();
}

FVector2D SWidget::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    FVector2D Largest;
    for (const auto& Child : Children)
    {
        Child->Measure(Viewport, AvailableWidth);
        const FVector2D Size = Child->GetOuterSize();
        Largest = {FMath::Max(Largest.X, Size.X), FMath::Max(Largest.Y, Size.Y)};
    }
    return Largest;
}

void SWidget::Arrange(const FRect& Slot)
{
    if (IsCollapsed())
        return;
    const FRect Room = Slot.Inset(Placement.Margin);
    const FSpan X = Align(Placement.AlignX, {Room.X, Room.Width}, DesiredSize.X);
    const FSpan Y = Align(Placement.AlignY, {Room.Y, Room.Height}, DesiredSize.Y);
    // Added after the alignment, so the siblings stay where they are, while the children and the
    // hit test follow the shifted rectangle.
    const FVector2D Offset = RenderOffset.Get();
    Geometry = {X.Start + Offset.X, Y.Start + Offset.Y, X.Length, Y.Length};
    ArrangeChildren(Geometry);
}

void SWidget::ArrangeChildren(const FRect& Rect)
{
    for (const auto& Child : Children)
        Child->Arrange(Rect);
}

void SWidget::Paint(const FPainter& ParentPainter) const
{
    if (!IsDrawn())
        return;
    FPainter Painter = ParentPainter.Faded(RenderOpacity.Get());
    // Skips the children as well, even those that reach outside this rectangle.
    if (!Painter.CanShow(Geometry))
        return;
    if (bClipsToBounds)
        Painter = Painter.Clipped(Geometry);

    OnPaint(Painter);
    for (const auto& Child : Children)
        Child->Paint(Painter);
    OnPaintOverChildren(Painter);
}

void SWidget::CollectShown(std::vector<std::shared_ptr<SWidget>>& Shown)
{
    // Asks the current visibility rather than the laid out one. Parents come before their children
    // in the list, whose shared pointers keep them all alive.
    if (Visibility.Get() >= EVisibility::Hidden)
        return;
    Shown.push_back(shared_from_this());
    for (const auto& Child : Children)
        if (ShowsChild(*Child))
            Child->CollectShown(Shown);
}

SWidget* SWidget::FindWidgetAt(FVector2D Point)
{
    const bool bInside = Geometry.Contains(Point);
    if (LaidOutVisibility != EVisibility::Visible || (bClipsToBounds && !bInside))
        return nullptr;
    // Later children are painted over earlier ones, so the last one that is hit wins. Without
    // clipping, a child can be hit outside its parent's rectangle.
    for (const auto& Child : Children | std::views::reverse)
        if (SWidget* Found = Child->FindWidgetAt(Point))
            return Found;

    // A bare panel is hit only when it has a handler or a tooltip of its own.
    const bool bListens = MouseEnterHandler || MouseDownHandler || DoubleClickHandler || WheelHandler;
    return bInside && (IsSolid() || bListens || !TooltipText.Get().empty()) ? this : nullptr;
}
