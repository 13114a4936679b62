#pragma once

#include "Engine/Widgets/Widget.h"

TAttribute<EVisibility> VisibleOr(EVisibility Otherwise, TAttribute<bool> Condition);

// The settings that every widget has, as a chain of calls. See Builders.h.
template <class FSelf, class FWidget>
class TWidgetBuilder
{
public:
    explicit TWidgetBuilder(std::shared_ptr<FWidget> InWidget) : Widget(std::move(InWidget)) {}

    FWidget* operator->() const { return Widget.get(); }
    const std::shared_ptr<FWidget>& Get() const { return Widget; }
    operator std::shared_ptr<SWidget>() const { return Widget; }
    // Keeps the widget in a member, to change it later.
    FSelf Assign(std::shared_ptr<FWidget>& Member) const { return Set(Member, Widget); }

    // Space around it
    FSelf Margin(double All) const { return Margin(All, All); }
    FSelf Margin(double Horizontal, double Vertical) const
    {
        return Margin(Horizontal, Vertical, Horizontal, Vertical);
    }
    FSelf Margin(double L, double T, double R, double B) const { return Set(Place().Margin, FMargin(L, T, R, B)); }
    FSelf MarginLeft(double Units) const { return Set(Place().Margin.Left, Units); }
    FSelf MarginTop(double Units) const { return Set(Place().Margin.Top, Units); }
    FSelf MarginRight(double Units) const { return Set(Place().Margin.Right, Units); }
    FSelf MarginBottom(double Units) const { return Set(Place().Margin.Bottom, Units); }

    // Where it lies in its slot. Without these it is stretched over the slot, whatever size it asks for.
    FSelf AlignLeft() const { return Set(Place().AlignX, EAlign::Start); }
    FSelf AlignCenter() const { return Set(Place().AlignX, EAlign::Center); }
    FSelf AlignRight() const { return Set(Place().AlignX, EAlign::End); }
    FSelf AlignTop() const { return Set(Place().AlignY, EAlign::Start); }
    FSelf AlignMiddle() const { return Set(Place().AlignY, EAlign::Center); }
    FSelf AlignBottom() const { return Set(Place().AlignY, EAlign::End); }
    FSelf Centered() const { return AlignCenter().AlignMiddle(); }
    // In a row or column: takes a share of what the other children leave.
    FSelf Fill(double Weight = 1) const { return Set(Place().FillWeight, Weight); }

    // The size it asks for
    FSelf Width(TAttribute<double> Units) const { return Set(Place().Width, std::move(Units)); }
    FSelf Height(TAttribute<double> Units) const { return Set(Place().Height, std::move(Units)); }
    FSelf Size(double InWidth, double InHeight) const { return Width(InWidth).Height(InHeight); }
    FSelf MinWidth(double Units) const { return Set(Place().MinWidth, Units); }
    FSelf MaxWidth(double Units) const { return Set(Place().MaxWidth, Units); }
    FSelf MaxHeight(double Units) const { return Set(Place().MaxHeight, Units); }

    // How it shows. While its condition is false, ShownIf gives up the space and VisibleIf keeps it.
    FSelf Visibility(TAttribute<EVisibility> Value) const { return Set(Widget->Visibility, std::move(Value)); }
    FSelf ShownIf(TAttribute<bool> If) const { return Visibility(VisibleOr(EVisibility::Collapsed, std::move(If))); }
    FSelf VisibleIf(TAttribute<bool> If) const { return Visibility(VisibleOr(EVisibility::Hidden, std::move(If))); }
    FSelf EnabledIf(TAttribute<bool> If) const { return Set(Widget->Enabled, std::move(If)); }
    FSelf Opacity(TAttribute<float> Value) const { return Set(Widget->RenderOpacity, std::move(Value)); }
    FSelf Offset(TAttribute<FVector2D> Value) const { return Set(Widget->RenderOffset, std::move(Value)); }
    FSelf Tooltip(TAttribute<std::string> Text) const { return Set(Widget->TooltipText, std::move(Text)); }
    FSelf Clip() const { return Set(Widget->bClipsToBounds, true); }

    // The mouse. A handler that returns true keeps the event from the parents.
    using FPointerHandler = std::function<bool(const FPointerEvent&)>;
    FSelf OnHover(std::function<void()> Handler) const { return Set(Widget->MouseEnterHandler, std::move(Handler)); }
    FSelf OnMouseDown(FPointerHandler Handler) const { return Set(Widget->MouseDownHandler, std::move(Handler)); }
    FSelf OnDoubleClick(FPointerHandler Handler) const { return Set(Widget->DoubleClickHandler, std::move(Handler)); }
    FSelf OnWheel(FPointerHandler Handler) const { return Set(Widget->WheelHandler, std::move(Handler)); }
    // A getter for the attributes of this widget and its children: [IsHovered = Button.HoverQuery()] { ... }
    auto HoverQuery() const
    {
        return [Hoverable = Widget.get()] { return Hoverable->IsHovered(); };
    }

protected:
    template <class FField, class FValue>
    FSelf Set(FField& Field, FValue&& Value) const
    {
        Field = std::forward<FValue>(Value);
        return static_cast<const FSelf&>(*this);
    }

    std::shared_ptr<FWidget> Widget;

private:
    FPlacement& Place() const { return Widget->Placement; }
};

// Any widget: what a function that builds a part of a tree takes and returns. An empty one is left out of its parent.
class FWidgetRef : public TWidgetBuilder<FWidgetRef, SWidget>
{
public:
    FWidgetRef() : TWidgetBuilder(nullptr) {}

    template <class FWidget>
    FWidgetRef(std::shared_ptr<FWidget> InWidget) : TWidgetBuilder(std::move(InWidget))
    {
    }

    template <class FOther, class FWidget>
    FWidgetRef(const TWidgetBuilder<FOther, FWidget>& Builder) : TWidgetBuilder(Builder.Get())
    {
    }
};
