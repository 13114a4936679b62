/*
 * Builds the settings screen from the tables in VornSettingsRows and writes what the player
 * changes straight into the shared FVornPlayerSettings object. Build walks the sections, MakeRow
 * picks a control by the kind held in the row's variant, and MakeSettingsRow puts a label, a value
 * text and a hover effect around it. The controls keep no value of their own: their lambdas read
 * the settings again, so chips, slider fill and value text stay in step. Hovering stores the row's
 * address in HoveredRow, which the help text reads. A change goes through Apply and SaveSoon,
 * while GoBack saves at once.
 */
#include "Menu/VornSettingsPage.h"

#include "Engine/Core/Math.h"
#include "Engine/Core/Printf.h"
#include "Game/VornPlayerController.h"
#include "Menu/VornAccountPage.h"
#include "Menu/VornMenuBlocks.h"
#include "Sound/VornSounds.h"

#include <type_traits>

using namespace VornMenu;
using namespace VornSettingsRows;

namespace
{
constexpr double TopMargin = 252;
// Both the width of the control cell and the full length of a slider's fill, so the two must stay
// the same number.
constexpr double ControlWidth = 456;
constexpr double TrackHeight = 4.8;
// How far the stripe of the hovered row stands out to the left.
constexpr double StripeOverhang = 7.2;

FVornPlayerSettings& Settings()
{
    return FVornPlayerSettings::Get();
}

void PlayToggle()
{
    VornSound::PlayUi("UI_Toggle");
}

// The bar is drawn by the page, under the slider.
const FSliderStyle& SliderStyle()
{
    static const FSliderStyle Style{
        .Bar = {},
        .Thumb = FBrush::Solid(Palette::Amber, {7.2, 28.8}),
        .HoveredThumb = FBrush::Solid(FLinearColor::LerpUsingHSV(Palette::Amber, Palette::Text, 0.5), {7.2, 28.8}),
    };
    return Style;
}

FWidgetRef MakeChipFrame(const FWidgetRef& Chips)
{
    // The fill is fully transparent and the outline is 1.8 thick. The equal padding keeps the
    // chips from covering the outline.
    const FBrush Frame = FBrush::RoundedBox(Palette::Text.WithAlpha(0), 0, Palette::Text.WithAlpha(0.4), 1.8);
    return UI::Border(Frame).Padding(1.8).AlignLeft()[Chips];
}

FWidgetRef MakeLinkButton(const char* Label, FAction Open)
{
    const auto OnClick = [Open] {
        PlayToggle();
        Open();
    };
    return UI::Button().OnClick(OnClick).AlignLeft()[MakeChipFace(Label, Palette::Text, Palette::Background)];
}
} // namespace

FWidgetRef SVornSettingsPage::Build()
{
    // Must be set before the page is shown: the help lambdas dereference HoveredRow without a null
    // check. This needs a first section with at least one row.
    HoveredRow = &GetSections().front().Rows.front();
    const FWidgetRef RightColumn = UI::Column({
        MakeSectionLabel("Account"),
        MakeAccountRow(),
        MakeHelp().MarginTop(48),
    });
    // The scroll box starts StripeOverhang further left and its content is moved right by as much.
    // The rows therefore still begin at PageMargin, while the stripe that stands out from them
    // lies inside the scroll box.
    return UI::Overlay({
        MakeBackdrop(),
        MakeSavingPageTitle("SETTINGS", [] { return Settings().GetSaveError(); }),
        UI::ScrollBox()
            .Margin(PageMargin - StripeOverhang, TopMargin, 0, 156)
            .AlignLeft()[MakeSections().MarginLeft(StripeOverhang)],
        RightColumn.Width(456).Margin(0, TopMargin, PageMargin, 0).AlignRight().AlignTop(),
        MakePageFooter({MakeBackButton()}),
    });
}

FWidgetRef SVornSettingsPage::MakeSections()
{
    const auto Rows = UI::Column();
    // The loops must bind by reference. The widgets keep the address of each row, which stays
    // valid because GetSections returns a static table; a copy would leave them with a dangling
    // pointer.
    for (const FSection& Section : GetSections())
    {
        Rows.Add(MakeSectionLabel(Section.Title));
        for (const FRow& Row : Section.Rows)
            Rows.Add(MakeRow(Row));
    }
    return Rows;
}

FWidgetRef SVornSettingsPage::MakeRow(const FRow& Row)
{
    // Chosen at compile time for each kind in the variant. The last branch is for FLink, and such
    // a row gets the key bindings button whatever its label says. A new kind without its own
    // branch would land there too.
    const auto MakeKindRow = [this, &Row]<class TKind>(const TKind& Kind) {
        if constexpr (std::is_same_v<TKind, FSlider>)
            return MakeSliderRow(Row, Kind);
        else if constexpr (std::is_same_v<TKind, FSwitch>)
            return MakeSwitchRow(Row, Kind);
        else if constexpr (std::is_same_v<TKind, FChoice>)
            return MakeChoiceRow(Row, Kind);
        else
            return MakeSettingsRow(Row, MakeKeyBindsButton());
    };
    return std::visit(MakeKindRow, Row.Control);
}

std::string SVornSettingsPage::GetRowValueText(const FRow& Row)
{
    // Switches, choices and links give an empty text, since their control already shows the value
    // or there is none.
    const FSlider* Slider = std::get_if<FSlider>(&Row.Control);
    return Slider ? FormatSliderValue(Settings().*Slider->Setting, Slider->FractionalDigits, Slider->bPercent) : "";
}

std::string SVornSettingsPage::FormatSliderValue(float Value, int32 FractionalDigits, bool bPercent)
{
    // Percent values are stored as fractions, so 0.35 is shown as 35%. FractionalDigits plays no
    // part here.
    if (bPercent)
        return Printf("%d%%", FMath::RoundToInt(Value * 100));
    // The digit count becomes part of the format: 2 gives "%.2f", so a value of 2.5 reads 2.50.
    return Printf("%." + std::to_string(FractionalDigits) + "f", Value);
}

FWidgetRef SVornSettingsPage::MakeSettingsRow(const FRow& Row, const FWidgetRef& Control)
{
    // Rows are told apart by address, not by label. The lambdas here hold a reference to Row, so
    // it has to outlive the widgets.
    const auto IsHovered = [this, &Row] { return HoveredRow == &Row; };
    const FWidgetRef Cells = UI::Row({
        MakeStyledText(Row.Label, EVornFont::SemiBold, 21, Palette::Text).Width(360).AlignMiddle(),
        UI::Box().Width(ControlWidth).AlignMiddle()[Control],
        MakeStyledText([&Row] { return GetRowValueText(Row); }, EVornFont::Mono, 18, Palette::Text)
            .Justify(EAlign::End)
            .Width(108)
            .AlignMiddle(),
    });
    const auto Band = UI::Border([IsHovered] { return Palette::Text.WithAlpha(IsHovered() ? 0.07 : 0); });
    return UI::Overlay({
        UI::Column(
            {Band.Padding(24, 0).Height(74.4).OnHover([this, &Row] { HoveredRow = &Row; })[Cells], MakeDivider()}),
        VornUI::MakeAccentStripe(6, 38)
            .Offset(FVector2D(-StripeOverhang, 0))
            .AlignLeft()
            .AlignMiddle()
            .VisibleIf(IsHovered),
    });
}

FWidgetRef SVornSettingsPage::MakeAccountRow()
{
    const auto Fill = [this] { return Palette::Text.WithAlpha(HoveredRow == &GetAccountRow() ? 0.07 : 0.03); };
    // This way out does not pass through GoBack, so it saves by itself before the account page
    // opens.
    const auto Manage = [this] {
        Settings().Save();
        Menu->OpenAccountPage(EVornMenuPage::Settings);
    };
    return UI::Border(Fill).OnHover([this] { HoveredRow = &GetAccountRow(); })[UI::Column({
        MakeStyledText(SVornAccountPage::GetAccountStatusText, EVornFont::Mono, 14, Palette::TextSoft).Ellipsis(),
        MakeLinkButton("MANAGE", Manage),
    })];
}

FWidgetRef SVornSettingsPage::MakeHelp()
{
    // Read through lambdas, so the text follows HoveredRow without a rebuild. Leaving a row does
    // not clear the pointer, so its help stays until another row is entered.
    return UI::Column({
        MakeCapsText([this] { return HoveredRow->Label; }, 11, Palette::TextFaint),
        MakeWrappedText([this] { return HoveredRow->Help; }, 18, Palette::TextSoft),
    });
}

FWidgetRef SVornSettingsPage::MakeKeyBindsButton()
{
    return MakeLinkButton("CHANGE", [this] { Menu->OpenKeyBindsPage(); });
}

FWidgetRef SVornSettingsPage::MakeSliderRow(const FRow& Row, const FSlider& Slider)
{
    const auto GetValue = [Slider] { return Settings().*Slider.Setting; };
    // The share of the range times the full width: a field of view of 90 between 70 and 110 gives
    // 0.5, so 228 of 456. The clamp keeps a stored value outside the range from drawing past the
    // track. Max must differ from Min.
    const auto GetFillWidth = [=] {
        return ControlWidth * FMath::Clamp((GetValue() - Slider.Min) / (Slider.Max - Slider.Min), 0, 1);
    };
    // The value is written first, because Apply and SaveSoon work on the settings object. The
    // sound is tied to the release instead, so that it does not repeat during a drag.
    const auto OnChanged = [this, Slider](float Value) {
        Settings().*Slider.Setting = Value;
        Apply();
        Settings().SaveSoon();
    };
    const FWidgetRef Layers = UI::Overlay({
        UI::Rectangle(Palette::Text.WithAlpha(0.2)).Height(TrackHeight).AlignMiddle(),
        UI::Rectangle(Palette::Text).Width(GetFillWidth).Height(TrackHeight).AlignLeft().AlignMiddle(),
        UI::Slider(SliderStyle(), Slider.Min, Slider.Max, GetValue).OnChanged(OnChanged).OnReleased(PlayToggle),
    });
    return MakeSettingsRow(Row, Layers.Height(36));
}

// One chip stands for one value of a setting. Chips of the same setting need not know each other:
// each compares its own value with the current one, so choosing one clears the rest. When the
// stored value matches no chip, none is lit.
template <class T>
FWidgetRef SVornSettingsPage::MakeOptionChip(T FVornPlayerSettings::*Setting, T Value, const char* Label,
                                             double SidePadding, int32 LetterSpacing)
{
    const auto IsChosen = [=] { return Settings().*Setting == Value; };
    const auto Fill = [=] { return Palette::Text.WithAlpha(IsChosen() ? 1 : 0); };
    const auto Ink = [=] { return IsChosen() ? Palette::Background : Palette::TextFaint; };
    const auto Choose = [=, this] {
        // A click on the chip that is already chosen makes no sound and causes no apply or save.
        if (IsChosen())
            return;
        Settings().*Setting = Value;
        PlayToggle();
        Apply();
        Settings().SaveSoon();
    };
    return UI::Button().OnClick(Choose)[MakeChipFace(Label, Fill, Ink, SidePadding, LetterSpacing)];
}

FWidgetRef SVornSettingsPage::MakeSwitchRow(const FRow& Row, const FSwitch& Switch)
{
    return MakeSettingsRow(Row, MakeChipFrame(UI::Row({
                                    MakeOptionChip(Switch.Setting, false, Switch.Off, 21.6, 40),
                                    MakeOptionChip(Switch.Setting, true, Switch.On, 21.6, 40),
                                })));
}

FWidgetRef SVornSettingsPage::MakeChoiceRow(const FRow& Row, const FChoice& Choice)
{
    const auto Chips = UI::Row();
    // Value and label are copied into the chip's widgets and lambdas, so the chips do not depend
    // on the Options vector afterwards.
    for (const auto& [Value, Label] : Choice.Options)
        Chips.Add(MakeOptionChip(Choice.Setting, Value, Label, 16.8, 0));
    return MakeSettingsRow(Row, MakeChipFrame(Chips));
}

void SVornSettingsPage::Apply() const
{
    // Without an owner the change is still stored and saved, but not applied to a running game.
    if (GetOwner())
        Settings().Apply(*GetOwner()->GetLocalPlayer());
}

void SVornSettingsPage::GoBack()
{
    // Writes now instead of waiting for the delayed save that the last change may have started.
    Settings().Save();
    VornSound::PlayUi("UI_Back");
    Menu->ShowFirstPage();
}
