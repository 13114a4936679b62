#pragma once

#include "Armory/VornClassEditing.h"
#include "Ui/VornUI.h"

// The pieces of the class menu that only show something.
namespace VornClassMenu
{
inline constexpr FLinearColor PanelColor = VornUI::Palette::Background.WithAlpha(0.85);
// What lies left of a row's label, for the selection stripe. Titles are indented by as much.
inline constexpr double Gutter = 36;

struct FHint
{
    std::string Key;
    std::string Label;
};

// A key cap and what the key does.
FWidgetRef MakeHint(const FHint& Hint);
FWidgetRef MakeHints(std::initializer_list<FHint> Hints);
FWidgetRef MakeDivider();
UI::FTextBuilder MakeTitleText(std::string Text, EVornFont Face, float Size, FLinearColor Color,
                               int32 LetterSpacing = 0);
FWidgetRef MakeBadge(std::string_view Text);
// The width is in interface units.
FWidgetRef MakeWeaponStats(const FVornWeaponCard& Card, double Width);

// The panel on the right of a page.
FWidgetRef MakeDetailPanel(const FWidgetRef& Content);
FWidgetRef MakeDescription(std::string Text);
FWidgetRef MakeTextDetail(std::string_view Title, std::string Description, std::string Note = {});
FWidgetRef MakeClassDetail(const FVornClassDef& Class, bool bNarrowScreen);
FWidgetRef MakeLockedClassDetail(const FVornClassEntry& Entry);
} // namespace VornClassMenu
