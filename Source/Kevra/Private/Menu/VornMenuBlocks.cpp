/*
 * Makes the widgets that the menu pages share, from backdrops and titles to selectors and buttons,
 * so that they look and sound alike. The functions build on one another: the clickable ones start
 * from MakeSoundingButton, which adds the hover and click sounds, and their labels come from the
 * text makers. Texts, colours and conditions may be given as functions that a widget asks later,
 * so the lambdas it keeps capture by value.
 */
#include "Menu/VornMenuBlocks.h"

#include "Engine/Core/Text.h"
#include "Sound/VornSounds.h"
#include "Ui/VornGradient.h"

namespace VornMenu
{
namespace
{
FWidgetRef MakeArrowButton(const char* Glyph, FAction OnClick)
{
    const auto Button = MakeSoundingButton(VornUI::FlatButtonStyle(), "UI_Click", std::move(OnClick));
    // The hover query is copied into the lambda and asked at each read, so the colour follows the
    // mouse long after this function has returned.
    const auto Color = [IsHovered = Button.HoverQuery()] { return IsHovered() ? Palette::Amber : Palette::TextFaint; };
    return Button.Padding(9.6, 0)[MakeStyledText(Glyph, EVornFont::SemiBold, 24, Color)];
}

FLinearColor GetMenuButtonColor(const FMenuButton& Button, bool bHovered)
{
    // Being disabled comes first: such a button stays at 0.22 even when it is selected or under
    // the mouse. A selected one has its full colour either way; the others go from 0.5 to 0.6 on
    // hover.
    if (!Button.Enabled.Get())
        return Palette::Text.WithAlpha(0.22);
    return Button.Selected.Get() ? Palette::Text : Palette::Text.WithAlpha(bHovered ? 0.6 : 0.5);
}
} // namespace

FWidgetRef MakeBackdrop(std::initializer_list<double> Opacities)
{
    SVornGradient::FArguments Gradient;
    // One colour per opacity, in the order given: the five numbers of the main page make five
    // colours.
    for (const double Opacity : Opacities)
        Gradient.Colors.push_back(Palette::Background.WithAlpha(Opacity));
    return SNew<SVornGradient>(Gradient);
}

FWidgetRef MakePageTitle(std::string Title, TAttribute<std::string> Note, TAttribute<FLinearColor> NoteColor)
{
    const FWidgetRef Row = UI::Row({
        MakeBigText(std::move(Title), 78),
        VornUI::MakeText(std::move(Note), 12, std::move(NoteColor)).MarginLeft(28.8).AlignMiddle(),
    });
    return Row.Margin(PageMargin, 91.2, 0, 0).AlignLeft().AlignTop();
}

FWidgetRef MakeSavingPageTitle(std::string Title, std::function<std::string()> GetSaveError)
{
    // In the header, where the player looks for it.
    const auto Note = [GetSaveError] {
        // Asked at every read, since saving may fail or recover while the page is open. An empty
        // error means saved. The colour below asks the same function, so it turns amber together
        // with the text.
        const std::string Error = GetSaveError();
        return Error.empty() ? std::string("Saved automatically") : "NOT SAVED: " + Error;
    };
    const auto NoteColor = [GetSaveError] { return GetSaveError().empty() ? Palette::TextFaint : Palette::Amber; };
    return MakePageTitle(std::move(Title), Note, NoteColor);
}

FWidgetRef MakePageFooter(UI::FChildren Buttons)
{
    return UI::Row(Buttons).Gap(19.2).Margin(PageMargin, 0, 0, 72).AlignLeft().AlignBottom();
}

FWidgetRef MakePanel(double Opacity, const FWidgetRef& Content)
{
    return UI::Border(Palette::Background.WithAlpha(Opacity))[UI::Column({VornUI::MakeAccentBar(4), Content.Fill()})];
}

FWidgetRef MakeDivider()
{
    return VornUI::MakeColorBox(1, 1, Palette::Hairline);
}

UI::FTextBuilder MakeStyledText(FText Text, EVornFont Face, float Size, TAttribute<FLinearColor> Color,
                                int32 LetterSpacing)
{
    return UI::Text(std::move(Text), VornUI::Font(Face, Size, LetterSpacing), std::move(Color));
}

UI::FTextBuilder MakeCapsText(FText Text, float Size, TAttribute<FLinearColor> Color)
{
    // Put in capitals at each read, not once, so that a text given as a function stays in capitals
    // when it changes.
    return VornUI::MakeText([Text] { return Str::ToUpper(Text.Get()); }, Size, std::move(Color));
}

UI::FTextBuilder MakeBigText(FText Text, float Size)
{
    return MakeStyledText(std::move(Text), EVornFont::Display, Size, Palette::Text);
}

UI::FTextBuilder MakeWrappedText(FText Text, float Size, FLinearColor Color)
{
    return MakeStyledText(std::move(Text), EVornFont::Regular, Size, Color).Wrap();
}

UI::FTextBuilder MakeSectionLabel(std::string Label)
{
    return VornUI::MakeText(std::move(Label), 12, Palette::Amber);
}

FWidgetRef MakeSteadyText(FText Text, const std::vector<std::string>& Texts,
                          const std::function<UI::FTextBuilder(FText)>& MakeText)
{
    // Each possible text is laid in the same place, hidden but keeping its room, so the overlay is
    // as wide as the widest. A selector's arrows therefore stay put when "Off" becomes "Fill to 16
    // players". MakeText makes the hidden texts and the visible one alike, as another font would
    // give other widths. With an empty list the text just has its own width.
    const auto Steady = UI::Overlay();
    for (const std::string& Other : Texts)
        Steady.Add(MakeText(Other).VisibleIf(false));
    return Steady.Add(MakeText(std::move(Text)));
}

const FEditableTextBoxStyle& TextBoxStyle()
{
    // Built on the first call and kept until the program ends, so the returned reference may be
    // held.
    static const FEditableTextBoxStyle Style{
        .Normal = FBrush::Solid(Palette::Background.WithAlpha(0.7)),
        .Hovered = FBrush::Solid(Palette::Background.WithAlpha(0.9)),
        .Focused = FBrush::Solid(Palette::Background.WithAlpha(0.9)),
        .Font = VornUI::Font(EVornFont::Medium, 22),
        .TextColor = Palette::Text,
        .Padding = {14.4, 9.6},
    };
    return Style;
}

const FEditableTextBoxStyle& PlainTextBoxStyle()
{
    // Normal is left at its default; only hovering or focus sets a tint of its own here.
    static const FEditableTextBoxStyle Style{
        .Hovered = FBrush::Solid(Palette::Text.WithAlpha(0.06)),
        .Focused = FBrush::Solid(Palette::Text.WithAlpha(0.06)),
        .Font = VornUI::Font(EVornFont::Display, 36, 60),
        .TextColor = Palette::Text,
        .Padding = {2.4, 0},
    };
    return Style;
}

std::function<void(const std::string&, ETextCommit)> OnEnter(FAction Action)
{
    return [Action](const std::string&, ETextCommit Cause) {
        // Without this check any other kind of commit would run the action too.
        if (Cause == ETextCommit::OnEnter)
            Action();
    };
}

UI::FButtonBuilder MakeSoundingButton(const FButtonStyle& Style, const char* ClickSound, FAction OnClick)
{
    // ClickSound is captured as a bare pointer, so it must outlive the button, as a string literal
    // does. OnClick is called without a check and must be set.
    return UI::Button(Style).OnHover([] { VornSound::PlayUi("UI_Hover"); }).OnClick([=] {
        VornSound::PlayUi(ClickSound);
        OnClick();
    });
}

FWidgetRef MakePrimaryButton(std::string Label, FAction OnClick, TAttribute<bool> bHasEnter)
{
    const auto Button = MakeSoundingButton(VornUI::PrimaryButtonStyle(), "UI_Confirm", std::move(OnClick));
    // The ENTER cap is only a hint, shown while bHasEnter holds. The key itself goes through
    // SVornMenu::OnKeyDown to the page's Confirm.
    return Button.Padding(36, 16.8, 36, 14.4)[UI::Row({
        MakeStyledText(std::move(Label), EVornFont::Display, 30, Palette::Text, 20).AlignMiddle(),
        VornUI::MakeKeyCap("ENTER", true).MarginLeft(19.2).ShownIf(std::move(bHasEnter)),
    })];
}

FWidgetRef MakeKeyButton(std::string Label, std::string KeyCap, FAction OnClick)
{
    const auto Button = MakeSoundingButton(VornUI::TextTintButtonStyle(), "UI_Click", std::move(OnClick));
    // With no key cap an empty widget takes its place in the row, as for the "Download" button.
    return Button.Padding(24, 12, 26.4, 9.6)[UI::Row({
        KeyCap.empty() ? FWidgetRef() : VornUI::MakeKeyCap(KeyCap, true).MarginRight(14.4),
        MakeStyledText(std::move(Label), EVornFont::Display, 26, Palette::Text, 20).AlignMiddle(),
    })];
}

FWidgetRef MakeSelector(std::string Label, FText Value, const std::vector<std::string>& Values,
                        std::function<void(int32 Step)> OnStep)
{
    // Makes the shown value and the hidden ones that set the width, centred so that a short value
    // sits midway between the arrows.
    const auto MakeValue = [](FText Text) {
        return MakeStyledText(std::move(Text), EVornFont::SemiBold, 22, Palette::Text).AlignCenter();
    };
    // OnStep gets only the direction, -1 or +1. The caller finds the next value and deals with the
    // ends of its list, as StepThrough does.
    return UI::Row({
        VornUI::MakeText(std::move(Label), 12, Palette::TextFaint).Width(108).AlignMiddle(),
        MakeArrowButton("‹", [OnStep] { OnStep(-1); }).AlignMiddle(),
        MakeSteadyText(std::move(Value), Values, MakeValue).AlignMiddle(),
        MakeArrowButton("›", [OnStep] { OnStep(+1); }).AlignMiddle(),
    });
}

FWidgetRef MakeChipFace(std::string Label, TAttribute<FLinearColor> Fill, TAttribute<FLinearColor> Ink,
                        double SidePadding, int32 LetterSpacing)
{
    // Only the look, with no click or sound of its own.
    const FWidgetRef Text = MakeStyledText(std::move(Label), EVornFont::Display, 20, std::move(Ink), LetterSpacing);
    return UI::Border(std::move(Fill)).Padding(SidePadding, 9.6, SidePadding, 7.2)[Text];
}

FWidgetRef MakeMenuButton(const FMenuButton& Spec)
{
    const auto Button = MakeSoundingButton(VornUI::FlatButtonStyle(), "UI_Click", Spec.OnClick);
    // Spec is a reference that may be gone once this function returns, while the colour is asked
    // for as long as the button lives, so the lambda takes a copy.
    const auto LabelColor = [Spec, IsHovered = Button.HoverQuery()] { return GetMenuButtonColor(Spec, IsHovered()); };
    const auto NoteColor = [Enabled = Spec.Enabled] { return Enabled.Get() ? Palette::Amber : Palette::TextFaint; };
    const auto OnHover = [Action = Spec.OnHover] {
        VornSound::PlayUi("UI_Hover");
        // The hover action is optional: the main page gives none.
        if (Action)
            Action();
    };
    // The stripe sits in a box of fixed width, so the label does not shift when the stripe
    // appears. The note maker may capture by reference, because MakeSteadyText calls it before it
    // returns and does not keep it.
    const FWidgetRef Row = UI::Row({
        UI::Box().Width(36)[VornUI::MakeAccentStripe(7, 36).VisibleIf(Spec.Selected).AlignLeft().AlignMiddle()],
        UI::Box().Height(
            69.6)[MakeStyledText(Str::ToUpper(Spec.Label), EVornFont::Display, 50, LabelColor, 10).AlignMiddle()],
        MakeSteadyText(Spec.Note, Spec.Notes, [&](FText Note) { return MakeCapsText(std::move(Note), 13, NoteColor); })
            .MarginLeft(16.8)
            .AlignMiddle(),
    });
    return Button.OnHover(OnHover).EnabledIf(Spec.Enabled)[Row];
}
} // namespace VornMenu
