#pragma once

#include "Engine/Widgets/Builders.h"
#include "Ui/VornStyle.h"

// The small widgets and styles that all screens share. Sizes are in interface units (see VornUI::Scale).
namespace VornUI
{
// A caption: the Mono face, widely spaced.
UI::FTextBuilder MakeText(TAttribute<std::string> Text, float Size, TAttribute<FLinearColor> Color);
// With a width of 0 it takes the width of its slot.
FWidgetRef MakeColorBox(double Width, double Height, TAttribute<FLinearColor> Color);
// Red above amber: the marker beside a heading.
FWidgetRef MakeAccentStripe(double Width, double Height);
// Red beside amber: the rule under a heading.
FWidgetRef MakeAccentBar(double Height);
FWidgetRef MakeKeyCap(std::string Label, bool bSmall);

// For buttons that draw their own look.
const FButtonStyle& FlatButtonStyle();
const FButtonStyle& TextTintButtonStyle();
// For the main action of a page.
const FButtonStyle& PrimaryButtonStyle();

// Call from Tick: fades the widget in while it slides up into its place.
void PlayOpenAnimation(SWidget& Widget, double SecondsSinceOpened, double SlideDistance);
} // namespace VornUI
