/*
 * Makes widgets and wraps each in a small builder, whose methods set the widget's fields and
 * return a builder for the next call. The builders are const throughout, because they change the
 * widget they point to and not themselves. Panels and boxes share one helper each, and the simpler
 * variants are built on the fuller ones. Values given as attributes are passed on unread, so a
 * getter is asked later and not while the tree is being built.
 */
#include "Engine/Widgets/Builders.h"

#include <utility>

TAttribute<EVisibility> VisibleOr(EVisibility Otherwise, TAttribute<bool> Condition)
{
    // The condition is copied into the getter, so it outlives this call. It is asked again each
    // time the visibility is.
    return [Otherwise, Condition] { return Condition.Get() ? EVisibility::Visible : Otherwise; };
}

namespace UI
{
namespace
{
template <class FWidget>
TPanelBuilder<FWidget> MakePanel(FChildren Children)
{
    // Const, yet it can be filled: Add changes the widget behind it.
    const TPanelBuilder<FWidget> Panel(std::make_shared<FWidget>());
    // An initializer list does not own its elements beyond the call, so the children are added now
    // and the list is not kept.
    for (const FWidgetRef& Child : Children)
        Panel.Add(Child);
    return Panel;
}

template <class FWidget>
TPlainBoxBuilder<FWidget> MakeBox()
{
    return TPlainBoxBuilder<FWidget>(std::make_shared<FWidget>());
}
} // namespace

TPanelBuilder<SHorizontalBox> Row(FChildren Children)
{
    return MakePanel<SHorizontalBox>(Children);
}

TPanelBuilder<SVerticalBox> Column(FChildren Children)
{
    return MakePanel<SVerticalBox>(Children);
}

TPanelBuilder<SOverlay> Overlay(FChildren Children)
{
    return MakePanel<SOverlay>(Children);
}

TPanelBuilder<SWrapBox> WrapBox(FChildren Children)
{
    return MakePanel<SWrapBox>(Children);
}

TPanelBuilder<SWidgetSwitcher> Switcher(TAttribute<int32> ActiveIndex, FChildren Children)
{
    const auto Panel = MakePanel<SWidgetSwitcher>(Children);
    // Set after the children are in, but its value is not read here, so a getter may depend on
    // things that are only made later.
    Panel->ActiveIndex = std::move(ActiveIndex);
    return Panel;
}

TPlainBoxBuilder<SBox> Box()
{
    return MakeBox<SBox>();
}

TPlainBoxBuilder<SBorder> Border(TAttribute<FLinearColor> Color)
{
    // A white brush multiplied by the colour gives just that colour. Passing a brush selects the
    // overload below.
    return Border(FBrush::White(), std::move(Color));
}

TPlainBoxBuilder<SBorder> Border(const FBrush& Brush, TAttribute<FLinearColor> Tint)
{
    const auto Made = MakeBox<SBorder>();
    Made->Brush = Brush;
    Made->Color = std::move(Tint);
    return Made;
}

TPlainBoxBuilder<SScrollBox> ScrollBox()
{
    return MakeBox<SScrollBox>();
}

TPlainBoxBuilder<SScaleBox> ScaleBox()
{
    return MakeBox<SScaleBox>();
}

FWidgetRef Spacer()
{
    // An empty box that asks for a share of the space.
    return Box().Fill();
}

FButtonBuilder Button(const FButtonStyle& Style)
{
    const FButtonBuilder Made(std::make_shared<SButton>());
    Made->Style = Style;
    return Made;
}

// The handler is kept in the widget, so whatever it captures by pointer or reference must still be
// there when a click comes.
FButtonBuilder FButtonBuilder::OnClick(std::function<void()> Handler) const
{
    return Set(Widget->ClickHandler, std::move(Handler));
}

FImageBuilder Image(const FBrush* Brush, TAttribute<FLinearColor> Tint)
{
    // The tint goes in as the rectangle's colour, and then the brush is put in place.
    const FImageBuilder Made = Rectangle(std::move(Tint));
    // The brush is copied, so the pointer matters only during this call. The copy still points to
    // the same texture, which has to live on.
    Made->Brush = Brush ? *Brush : FBrush();
    return Made;
}

FImageBuilder Rectangle(TAttribute<FLinearColor> Color)
{
    const FImageBuilder Made(std::make_shared<SImage>());
    Made->Color = std::move(Color);
    return Made;
}

FTextBuilder Text(TAttribute<std::string> Text, const FFontInfo& Font, TAttribute<FLinearColor> Color)
{
    const FTextBuilder Made(std::make_shared<STextBlock>());
    Made->Text = std::move(Text);
    Made->Font = Font;
    Made->Color = std::move(Color);
    return Made;
}

// Wrap and Ellipsis set the same field, so they exclude each other.
FTextBuilder FTextBuilder::Wrap() const
{
    return Set(Widget->Overflow, ETextOverflow::Wrap);
}

FTextBuilder FTextBuilder::Ellipsis() const
{
    return Set(Widget->Overflow, ETextOverflow::Ellipsis);
}

FTextBuilder FTextBuilder::Justify(EAlign Justification) const
{
    return Set(Widget->Justification, Justification);
}

FTextBuilder FTextBuilder::LineHeight(double Factor) const
{
    return Set(Widget->LineHeight, Factor);
}

FTextBuilder FTextBuilder::KeepTop() const
{
    return Set(Widget->bKeepsTop, true);
}

// Offset and colour belong together: the first is written directly, and the second through Set,
// which also gives the builder to return.
FTextBuilder FTextBuilder::Shadow(FVector2D ShadowOffset, FLinearColor Color) const
{
    Widget->Effects.ShadowOffset = ShadowOffset;
    return Set(Widget->Effects.ShadowColor, Color);
}

// Works as Shadow does, on fields of its own, so a text can have both.
FTextBuilder FTextBuilder::Outline(double OutlineSize, FLinearColor Color) const
{
    Widget->Effects.OutlineSize = OutlineSize;
    return Set(Widget->Effects.OutlineColor, Color);
}

FEditBoxBuilder EditBox(const FEditableTextBoxStyle& Style)
{
    const FEditBoxBuilder Made(std::make_shared<SEditableTextBox>());
    Made->Style = Style;
    return Made;
}

FEditBoxBuilder FEditBoxBuilder::Text(std::string_view InitialText) const
{
    // The handler is taken out while the text is set, so the first text is not reported to it. It
    // is put back below, which lets Text come before or after OnChanged in the chain. Without a
    // handler, an empty one goes out and comes back.
    auto Handler = std::exchange(Widget->ChangeHandler, nullptr);
    Widget->SetText(InitialText);
    return OnChanged(std::move(Handler));
}

FEditBoxBuilder FEditBoxBuilder::Hint(std::string HintText) const
{
    return Set(Widget->HintText, std::move(HintText));
}

FEditBoxBuilder FEditBoxBuilder::Password(bool bPassword) const
{
    return Set(Widget->bPassword, bPassword);
}

// Text also uses this to put the handler back.
FEditBoxBuilder FEditBoxBuilder::OnChanged(std::function<void(const std::string&)> Handler) const
{
    return Set(Widget->ChangeHandler, std::move(Handler));
}

FEditBoxBuilder FEditBoxBuilder::OnCommitted(std::function<void(const std::string&, ETextCommit)> Handler) const
{
    return Set(Widget->CommitHandler, std::move(Handler));
}

FEditBoxBuilder FEditBoxBuilder::OnKeyDown(std::function<bool(const FKeyEvent&)> Handler) const
{
    return Set(Widget->KeyDownHandler, std::move(Handler));
}

// The range is stored as given, without a check that the minimum is below the maximum. The value
// may be a getter, so the slider can follow a setting that is kept elsewhere.
FSliderBuilder Slider(const FSliderStyle& Style, float MinValue, float MaxValue, TAttribute<float> Value)
{
    const FSliderBuilder Made(std::make_shared<SSlider>());
    Made->Style = Style;
    Made->MinValue = MinValue;
    Made->MaxValue = MaxValue;
    Made->Value = std::move(Value);
    return Made;
}

FSliderBuilder FSliderBuilder::OnChanged(std::function<void(float)> Handler) const
{
    return Set(Widget->ChangeHandler, std::move(Handler));
}

// Separate from OnChanged and without a value, so a handler that needs the number must get it
// elsewhere.
FSliderBuilder FSliderBuilder::OnReleased(std::function<void()> Handler) const
{
    return Set(Widget->ReleaseHandler, std::move(Handler));
}
} // namespace UI
