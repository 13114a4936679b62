/*
 * Shows the tooltip of the widgets under the pointer once the same text has held for a while.
 * UpdateTooltip picks the text, counts down the wait and builds the widget. PlaceTooltip then
 * measures it and fits it on the screen, so it needs a Tooltip to exist.
 */
#include "Engine/Widgets/Builders.h"
#include "Engine/Widgets/Viewport.h"

namespace
{
constexpr float TooltipDelaySeconds = 0.4f;
constexpr double TooltipMaxWidth = 520;
constexpr FVector2D TooltipOffset{16, 28};
// Kept clear of the edges of the screen, and of the pointer when it has to go above it.
constexpr double TooltipMargin = 8;

FWidgetRef MakeTooltip(const std::string& Text)
{
    // Opaque: what lies under it would show through the text.
    const FBrush Background = FBrush::RoundedBox({0.008, 0.008, 0.008, 1}, 3, {1, 1, 1, 0.3}, 1);
    return UI::Border(Background).Padding(14, 10)[UI::Text(Text, {.Size = 13}, FLinearColor(0.85, 0.85, 0.85)).Wrap()];
}
} // namespace

void FViewport::UpdateTooltip(float DeltaSeconds)
{
    std::string Text;
    if (!IsAnyMouseButtonDown())
        for (const auto& Widget : FindPathUnderPointer())
            if (Text.empty())
                Text = Widget->TooltipText.Get();

    // Every change of text, to an empty one too, drops the tooltip and starts the wait anew. A
    // pressed button counts as empty text.
    if (Text != TooltipText)
    {
        TooltipText = Text;
        TooltipWaitSeconds = TooltipDelaySeconds;
        Tooltip = nullptr;
    }
    else if (!Tooltip && !Text.empty() && (TooltipWaitSeconds -= DeltaSeconds) <= 0)
        Tooltip = MakeTooltip(Text);
}

void FViewport::PlaceTooltip()
{
    Tooltip->Measure(*this, TooltipMaxWidth);
    const FVector2D Extent = Tooltip->GetDesiredSize(), Screen = Size / GetScale();
    const FVector2D Pointer = MakePointerEvent().Position;
    const double X =
        FMath::Max(FMath::Min(Pointer.X + TooltipOffset.X, Screen.X - Extent.X - TooltipMargin), TooltipMargin);
    const double Below = Pointer.Y + TooltipOffset.Y;
    // With a screen 600 high, a tooltip 40 high and the pointer at 560, Below is 588 and the end
    // 628, past the limit of 592, so Y becomes 512.
    const double Y = Below + Extent.Y <= Screen.Y - TooltipMargin
                         ? Below
                         : FMath::Max(Pointer.Y - Extent.Y - TooltipMargin, TooltipMargin);
    Tooltip->Arrange({X, Y, Extent.X, Extent.Y});
}
