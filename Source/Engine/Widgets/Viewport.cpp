/*
 * Keeps the layers of widgets sorted by z-order and runs their frame: tick, focus, layout, hover,
 * tooltip, then paint. A layer's widget points back at the viewport for as long as it is in the
 * list, so adding and removing keep both sides in step.
 */
#include "Engine/Widgets/Viewport.h"

#include "Engine/Widgets/Painter.h"
#include "Engine/Widgets/Widget.h"

#include <algorithm>
#include <utility>

namespace
{
const FTextMeasurer GuessingMeasurer;
} // namespace

FViewport::FViewport(FPlayerInput& InPlayerInput) : PlayerInput(InPlayerInput), Measurer(&GuessingMeasurer)
{
    // Both functions share this string, which lives as long as either of them.
    const auto Copied = std::make_shared<std::string>();
    Clipboard = {[Copied] { return *Copied; }, [Copied](const std::string& Text) { *Copied = Text; }};
}

FViewport::~FViewport()
{
    // Widgets may be owned elsewhere and outlive the viewport, so their pointers to it are
    // cleared.
    RemoveAllViewportWidgets();
}

void FViewport::SetSize(FVector2D InSize)
{
    // A minimised window reports no size.
    if (InSize.X > 0 && InSize.Y > 0)
        Size = InSize;
}

double FViewport::GetScale() const
{
    // A 1280 x 720 screen has scale 2/3 and measures 1920 x 1080 units. SetSize refuses empty
    // sizes, so this stays above zero.
    return FMath::Min(Size.X, Size.Y) / ReferenceLines;
}

void FViewport::AddViewportWidgetContent(std::shared_ptr<SWidget> Widget, int32 ZOrder)
{
    // Adding a widget again moves it. Among equal z-orders the newest lies on top.
    RemoveViewportWidgetContent(Widget);
    Widget->RootViewport = this;
    Layers.insert(std::ranges::upper_bound(Layers, ZOrder, {}, &FLayer::ZOrder), {std::move(Widget), ZOrder});
}

void FViewport::RemoveViewportWidgetContent(const std::shared_ptr<SWidget>& Widget)
{
    const auto Found = std::ranges::find(Layers, Widget, &FLayer::Widget);
    if (Found == Layers.end())
        return;
    // The argument may refer to the layer's own pointer, so this copy keeps the widget alive
    // through the erase.
    const std::shared_ptr<SWidget> Removed = Found->Widget;
    Removed->RootViewport = nullptr;
    Layers.erase(Found);
}

void FViewport::RemoveAllViewportWidgets()
{
    for (const FLayer& Layer : std::exchange(Layers, {}))
        Layer.Widget->RootViewport = nullptr;
}

std::vector<std::shared_ptr<SWidget>> FViewport::GetShownWidgets() const
{
    std::vector<std::shared_ptr<SWidget>> Shown;
    for (const FLayer& Layer : Layers)
        Layer.Widget->CollectShown(Shown);
    return Shown;
}

void FViewport::Tick(float DeltaSeconds)
{
    // A tick can add or remove widgets. The list is a copy that keeps them alive, and the check
    // skips those already taken off.
    for (const auto& Widget : GetShownWidgets())
        if (Widget->GetViewport() == this)
            Widget->Tick(DeltaSeconds);

    // Hover comes after layout, since it looks for widgets by their new rectangles.
    RepairFocus();
    LayOut();
    UpdateHover();
    UpdateTooltip(DeltaSeconds);
}

void FViewport::LayOut()
{
    const FVector2D Units = Size / GetScale();
    for (const FLayer& Layer : Layers)
    {
        Layer.Widget->Measure(*this, Units.X);
        Layer.Widget->Arrange({0, 0, Units.X, Units.Y});
    }
}

void FViewport::Paint(FDrawList& DrawList)
{
    // The game may have changed the widgets since the tick.
    LayOut();
    const FPainter Painter(DrawList, GetScale());
    for (const FLayer& Layer : Layers)
        Layer.Widget->Paint(Painter);

    if (Tooltip)
    {
        PlaceTooltip();
        Tooltip->Paint(Painter);
    }
}
