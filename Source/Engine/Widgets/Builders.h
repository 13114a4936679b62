#pragma once

#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditableTextBox.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/ScrollBox.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TextBlock.h"
#include "Engine/Widgets/WidgetBuilder.h"

// Declares a widget tree as it looks on the screen:
//
//     FWidgetRef SMyMenu::MakeNameRow()
//     {
//         return UI::Border(PanelColor).Padding(24, 12)[UI::Row({
//             UI::Text("Name", LabelFont, TextColor).Width(108).AlignMiddle(),
//             UI::EditBox(BoxStyle).Hint("Your name").Assign(NameBox).Fill(),
//             UI::Text([this] { return Status; }, LabelFont, Amber).ShownIf([this] { return bFailed; }),
//             UI::Button(Style).OnClick([this] { Save(); }).MarginLeft(12)[UI::Text("SAVE", Font, TextColor)],
//         })];
//     }
//
// Margin, alignment, share and size are said on the child itself (WidgetBuilder.h). Wherever a TAttribute is taken, a
// lambda is asked every frame.
namespace UI
{
template <class FSelf, class FWidget>
struct TBoxBuilder : TWidgetBuilder<FSelf, FWidget>
{
    using TWidgetBuilder<FSelf, FWidget>::TWidgetBuilder;

    FSelf Padding(double All) const { return Padding(All, All); }
    FSelf Padding(double Horizontal, double Vertical) const
    {
        return Padding(Horizontal, Vertical, Horizontal, Vertical);
    }
    FSelf Padding(double L, double T, double R, double B) const
    {
        return this->Set(this->Widget->Padding, FMargin(L, T, R, B));
    }
    FSelf operator[](const FWidgetRef& Content) const
    {
        this->Widget->SetContent(Content);
        return static_cast<const FSelf&>(*this);
    }
};

template <class FWidget>
struct TPlainBoxBuilder : TBoxBuilder<TPlainBoxBuilder<FWidget>, FWidget>
{
    using TBoxBuilder<TPlainBoxBuilder, FWidget>::TBoxBuilder;
};

struct FButtonBuilder : TBoxBuilder<FButtonBuilder, SButton>
{
    using TBoxBuilder::TBoxBuilder;
    FButtonBuilder OnClick(std::function<void()> Handler) const;
};

template <class FWidget>
struct TPanelBuilder : TWidgetBuilder<TPanelBuilder<FWidget>, FWidget>
{
    using TWidgetBuilder<TPanelBuilder, FWidget>::TWidgetBuilder;

    TPanelBuilder Gap(double Units) const { return this->Set(this->Widget->Gap, Units); }
    TPanelBuilder Add(const FWidgetRef& Child) const
    {
        this->Widget->AddChild(Child);
        return *this;
    }
};

struct FImageBuilder : TWidgetBuilder<FImageBuilder, SImage>
{
    using TWidgetBuilder::TWidgetBuilder;
};

struct FTextBuilder : TWidgetBuilder<FTextBuilder, STextBlock>
{
    using TWidgetBuilder::TWidgetBuilder;
    FTextBuilder Wrap() const;
    FTextBuilder Ellipsis() const;
    // Of the lines within the widget's own width.
    FTextBuilder Justify(EAlign Justification) const;
    FTextBuilder LineHeight(double Factor) const;
    // In a widget too low for all its lines: the first ones, not the middle.
    FTextBuilder KeepTop() const;
    FTextBuilder Shadow(FVector2D ShadowOffset, FLinearColor Color) const;
    FTextBuilder Outline(double OutlineSize, FLinearColor Color) const;
};

struct FEditBoxBuilder : TWidgetBuilder<FEditBoxBuilder, SEditableTextBox>
{
    using TWidgetBuilder::TWidgetBuilder;
    // The first text; it does not count as a change.
    FEditBoxBuilder Text(std::string_view InitialText) const;
    FEditBoxBuilder Hint(std::string HintText) const;
    FEditBoxBuilder Password(bool bPassword = true) const;
    FEditBoxBuilder OnChanged(std::function<void(const std::string&)> Handler) const;
    FEditBoxBuilder OnCommitted(std::function<void(const std::string&, ETextCommit)> Handler) const;
    FEditBoxBuilder OnKeyDown(std::function<bool(const FKeyEvent&)> Handler) const;
};

struct FSliderBuilder : TWidgetBuilder<FSliderBuilder, SSlider>
{
    using TWidgetBuilder::TWidgetBuilder;
    FSliderBuilder OnChanged(std::function<void(float)> Handler) const;
    FSliderBuilder OnReleased(std::function<void()> Handler) const;
};

using FChildren = std::initializer_list<FWidgetRef>;

// With any number of children; more can be added with Add.
TPanelBuilder<SHorizontalBox> Row(FChildren Children = {});
TPanelBuilder<SVerticalBox> Column(FChildren Children = {});
TPanelBuilder<SOverlay> Overlay(FChildren Children = {});
TPanelBuilder<SWrapBox> WrapBox(FChildren Children = {});
TPanelBuilder<SWidgetSwitcher> Switcher(TAttribute<int32> ActiveIndex, FChildren Children);

// With one child, in square brackets.
TPlainBoxBuilder<SBox> Box();
TPlainBoxBuilder<SBorder> Border(TAttribute<FLinearColor> Color);
TPlainBoxBuilder<SBorder> Border(const FBrush& Brush, TAttribute<FLinearColor> Tint = FLinearColor::White);
TPlainBoxBuilder<SScrollBox> ScrollBox();
TPlainBoxBuilder<SScaleBox> ScaleBox();
FButtonBuilder Button(const FButtonStyle& Style = {});

// Without children.
FTextBuilder Text(TAttribute<std::string> Text, const FFontInfo& Font, TAttribute<FLinearColor> Color);
// A null brush draws nothing and takes no space.
FImageBuilder Image(const FBrush* Brush, TAttribute<FLinearColor> Tint = FLinearColor::White);
FImageBuilder Rectangle(TAttribute<FLinearColor> Color);
FEditBoxBuilder EditBox(const FEditableTextBoxStyle& Style);
FSliderBuilder Slider(const FSliderStyle& Style, float MinValue, float MaxValue, TAttribute<float> Value);
// Takes up what is left of a row or column.
FWidgetRef Spacer();
} // namespace UI
