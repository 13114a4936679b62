#pragma once

#include "Ui/VornUI.h"

// What the pages of the menu are built from. Lengths are in widget units.
namespace VornMenu
{
namespace Palette = VornUI::Palette;
using FAction = std::function<void()>;
using FText = TAttribute<std::string>;

// The frame of a page
constexpr double PageMargin = 115.2;
// The background colour at these opacities, from left to right.
FWidgetRef MakeBackdrop(std::initializer_list<double> Opacities = {0.97, 0.95, 0.93, 0.85, 0.72});
// At the top left, with an optional note beside it.
FWidgetRef MakePageTitle(std::string Title, TAttribute<std::string> Note = {},
                         TAttribute<FLinearColor> NoteColor = Palette::TextFaint);
// A title whose note says "Saved automatically", or "NOT SAVED: " and why while the page's last save has failed.
FWidgetRef MakeSavingPageTitle(std::string Title, std::function<std::string()> GetSaveError);
// At the bottom left.
FWidgetRef MakePageFooter(UI::FChildren Buttons);
// A dark card under the accent bar.
FWidgetRef MakePanel(double Opacity, const FWidgetRef& Content);
FWidgetRef MakeDivider();

// Texts
UI::FTextBuilder MakeStyledText(FText Text, EVornFont Face, float Size, TAttribute<FLinearColor> Color,
                                int32 LetterSpacing = 0);
UI::FTextBuilder MakeCapsText(FText Text, float Size, TAttribute<FLinearColor> Color);
UI::FTextBuilder MakeBigText(FText Text, float Size);
UI::FTextBuilder MakeWrappedText(FText Text, float Size, FLinearColor Color);
UI::FTextBuilder MakeSectionLabel(std::string Label);
// A text that changes, as wide as the widest of the texts it may show, so that what stands beside it stays put.
FWidgetRef MakeSteadyText(FText Text, const std::vector<std::string>& Texts,
                          const std::function<UI::FTextBuilder(FText)>& MakeText);

// Text boxes
const FEditableTextBoxStyle& TextBoxStyle();
// Large, and without a background until it is pointed at.
const FEditableTextBoxStyle& PlainTextBoxStyle();
// For UI::EditBox(...).OnCommitted.
std::function<void(const std::string&, ETextCommit)> OnEnter(FAction Action);

// Buttons
// Sounds when it is pointed at, and plays ClickSound before the action.
UI::FButtonBuilder MakeSoundingButton(const FButtonStyle& Style, const char* ClickSound, FAction OnClick);
// The main action of a page, with an ENTER key cap for as long as that key does the same.
FWidgetRef MakePrimaryButton(std::string Label, FAction OnClick, TAttribute<bool> bHasEnter = true);
// Outlined, with a key cap unless that is empty.
FWidgetRef MakeKeyButton(std::string Label, std::string KeyCap, FAction OnClick);
// A label and a value between two arrows, which step by -1 and +1. The arrows stay where they are whichever of the
// values is shown.
FWidgetRef MakeSelector(std::string Label, FText Value, const std::vector<std::string>& Values,
                        std::function<void(int32 Step)> OnStep);
// The face of a small button: a label on a filled rectangle.
FWidgetRef MakeChipFace(std::string Label, TAttribute<FLinearColor> Fill, TAttribute<FLinearColor> Ink,
                        double SidePadding = 21.6, int32 LetterSpacing = 40);

// One of the large words of the two first pages.
struct FMenuButton
{
    std::string Label;
    TAttribute<bool> Selected = false;
    FAction OnClick;
    FAction OnHover;
    TAttribute<bool> Enabled = true;
    FText Note;
    // Every note that it may show: room is kept for the widest, so that the buttons do not move when one comes.
    std::vector<std::string> Notes;
};
FWidgetRef MakeMenuButton(const FMenuButton& Button);
} // namespace VornMenu
