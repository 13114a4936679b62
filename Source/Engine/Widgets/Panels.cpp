/*
 * Sizes and places the children of the container widgets in two passes. Measuring goes down with
 * an available width and comes back with a desired size; arranging then gives a child its
 * rectangle, based on the size it kept from measuring. So a measure has to come before an arrange,
 * above all in the wrapping row, which replays slots stored while measuring. The row and the
 * column share one arranging routine and differ there by axis alone.
 */
#include "Engine/Widgets/Panels.h"

#include "Engine/Widgets/Painter.h"

#include <algorithm>

FVector2D SBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    // The padding comes off before the child is measured and goes back on afterwards, so text
    // wraps at its real width: 300 available with 10 on either side measures at 280.
    return SWidget::ComputeDesiredSize(Viewport, AvailableWidth - Padding.GetTotal().X) + Padding.GetTotal();
}

void SBox::ArrangeChildren(const FRect& Rect)
{
    SWidget::ArrangeChildren(Rect.Inset(Padding));
}

void SBorder::OnPaint(const FPainter& Painter) const
{
    Painter.DrawBox(GetGeometry(), Brush, Color.Get());
}

void SScaleBox::ArrangeChildren(const FRect& Rect)
{
    for (const auto& Child : GetChildren())
    {
        const FVector2D Natural = Child->GetOuterSize();
        const bool bHasSize = Natural.X > 0 && Natural.Y > 0;
        // The larger ratio makes both sides reach the box: a 100 x 50 image in a 200 x 200 box
        // gets factor 4, becomes 400 x 200 and hangs over by 100 left and right. A child with an
        // empty side gets factor 0 instead of a division by zero.
        const FVector2D Size = Natural * (bHasSize ? FMath::Max(Rect.Width / Natural.X, Rect.Height / Natural.Y) : 0);
        const FVector2D Corner = Rect.GetCenter() - Size / 2;
        Child->Arrange({Corner.X, Corner.Y, Size.X, Size.Y});
    }
}

double SStack::GetTotalGap() const
{
    const auto Count = std::ranges::count_if(GetChildren(), [](const auto& Child) { return !Child->IsCollapsed(); });
    // The floor keeps a stack without shown children from having a negative gap.
    return Gap * double(FMath::Max(Count - 1, 0));
}

double SStack::GetTotalWeight() const
{
    double Total = 0;
    for (const auto& Child : GetChildren())
        if (Child->Placement.FillWeight > 0 && Child->Visibility.Get() != EVisibility::Collapsed)
            Total += Child->Placement.FillWeight;
    return Total;
}

void SStack::ArrangeAlong(EOrientation Orientation, const FRect& Rect)
{
    const bool bRow = Orientation == EOrientation::Horizontal;
    const int32 Axis = bRow ? 0 : 1;
    // What is left for the filling children. A row of 500 with gap 10, one fixed child of 100 and
    // weights 1 and 3 leaves 500 - 20 - 100 = 380, shared as 95 and 285.
    double Spare = (bRow ? Rect.Width : Rect.Height) - GetTotalGap();
    for (const auto& Child : GetChildren())
        if (Child->Placement.FillWeight <= 0)
            Spare -= Child->GetOuterSize()[Axis];

    const double TotalWeight = GetTotalWeight();
    double Start = Rect.GetPosition()[Axis];
    for (const auto& Child : GetChildren())
    {
        if (Child->IsCollapsed())
            continue;
        const double Weight = Child->Placement.FillWeight;
        // Fixed children may already overflow the stack; the filling ones then get length 0, not a
        // negative one.
        const double Length = Weight > 0 ? FMath::Max(Spare, 0) * Weight / TotalWeight : Child->GetOuterSize()[Axis];
        Child->Arrange(bRow ? FRect{Start, Rect.Y, Length, Rect.Height} : FRect{Rect.X, Start, Rect.Width, Length});
        Start += Length + Gap;
    }
}

FVector2D SHorizontalBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    FVector2D Size;
    // Size grows with each call, so Room - Size.X below is what the children measured so far have
    // left over.
    const auto Include = [&](SWidget& Child, double Width) {
        Child.Measure(Viewport, Width);
        Size = {Size.X + Child.GetOuterSize().X, FMath::Max(Size.Y, Child.GetOuterSize().Y)};
    };

    // The filling children come last, so that text in them wraps at the width that they will really get.
    const double Room = AvailableWidth - Gap * FMath::Max(Num(GetChildren()) - 1, 0);
    for (const auto& Child : GetChildren())
        if (Child->Placement.FillWeight <= 0)
            Include(*Child, Room - Size.X);

    const double TotalWeight = GetTotalWeight();
    const double WidthPerWeight = TotalWeight > 0 ? (Room - Size.X) / TotalWeight : 0;
    for (const auto& Child : GetChildren())
        if (Child->Placement.FillWeight > 0)
            Include(*Child, WidthPerWeight * Child->Placement.FillWeight);
    return {Size.X + GetTotalGap(), Size.Y};
}

FVector2D SVerticalBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    FVector2D Size;
    for (const auto& Child : GetChildren())
    {
        Child->Measure(Viewport, AvailableWidth);
        Size = {FMath::Max(Size.X, Child->GetOuterSize().X), Size.Y + Child->GetOuterSize().Y};
    }
    return {Size.X, Size.Y + GetTotalGap()};
}

FVector2D SWrapBox::ComputeDesiredSize(const FViewport& Viewport, double AvailableWidth)
{
    Slots.clear();
    FVector2D Size, Next;
    for (const auto& Child : GetChildren())
    {
        Child->Measure(Viewport, AvailableWidth);
        const FVector2D ChildSize = Child->GetOuterSize();
        // The first child of a line stays there even if it is too wide. With width 100 and gap 10,
        // children of 45 sit at 0 and 55, and a third would start at 110, so it wraps. The
        // tolerance keeps rounding from breaking a line that just fits.
        if (!Child->IsCollapsed() && Next.X > 0 && Next.X + ChildSize.X > AvailableWidth + KindaSmallNumber)
            Next = {0, Size.Y + Gap};
        // A collapsed child gets a slot too, because ArrangeChildren pairs slots with children by
        // index.
        Slots.push_back({Next.X, Next.Y, ChildSize.X, ChildSize.Y});
        if (Child->IsCollapsed())
            continue;
        Size = {FMath::Max(Size.X, Slots.back().GetRight()), FMath::Max(Size.Y, Slots.back().GetBottom())};
        Next.X += ChildSize.X + Gap;
    }
    return Size;
}

void SWrapBox::ArrangeChildren(const FRect& Rect)
{
    for (size_t Index = 0; Index < Slots.size(); ++Index)
    {
        const FRect& Slot = Slots[Index];
        GetChildren()[Index]->Arrange({Rect.X + Slot.X, Rect.Y + Slot.Y, Slot.Width, Slot.Height});
    }
}

bool SWidgetSwitcher::ShowsChild(const SWidget& Child) const
{
    const int32 Index = ActiveIndex.Get();
    // An index out of range shows no child at all.
    return IsValidIndex(GetChildren(), Index) && GetChildren()[Index].get() == &Child;
}
