/*
 * Builds the pages on which a player picks a weapon, perk, character or hat, or types a class
 * name. The builders read EditedClass to mark the current choice and number their cards or rows
 * from 1, as shown on the key caps. Clicks lead to menu methods such as PickWeapon, PickPerk and
 * ConfirmRename, while hovering over a perk or character row replaces the content of DetailBox.
 * Page and CategoryChoice decide which weapons are offered, so both must be set before the weapon
 * page is built.
 */
#include "Engine/Core/Text.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornClassMenuPanels.h"
#include "Overlays/VornClassMenuTexts.h"
#include "Sound/VornSounds.h"

using namespace VornClassMenu;
using namespace VornUI;

namespace
{
constexpr float UnusableCardOpacity = 0.35f;
// With overkill there are more cards than fit between the title and the hints.
constexpr double MaxCardGridHeight = 730;
// A longer weapon name is set smaller, to fit beside the key cap.
constexpr int32 MaxFullSizeNameLength = 18;

// Opacity dims the name and the stats, but not the key cap.
FWidgetRef MakeCardFace(const FVornWeaponCard& Card, int32 Number, float Opacity)
{
    // A name of 18 characters is still set at 30 and one of 19 at 26. Whatever is too long even
    // then ends in an ellipsis.
    const FFontInfo NameFont =
        Font(EVornFont::Display, Str::Len(Card.DisplayName) > MaxFullSizeNameLength ? 26 : 30, 20);
    const FWidgetRef Name = UI::Text(Card.DisplayName, NameFont, Palette::Text).Ellipsis();
    return UI::Column({
        UI::Row({Name.Opacity(Opacity).AlignMiddle().Fill(), MakeKeyCap(std::to_string(Number), true)}).Height(57),
        MakeWeaponStats(Card, 230).Opacity(Opacity).MarginTop(12),
    });
}

FWidgetRef MakeCardBadge(const FVornWeaponCard& Card)
{
    // The missing mesh is tested first because such a weapon can't be used at any rank, so naming
    // a rank would mislead.
    const FWidgetRef Badge = MakeBadge(Card.bHasMesh ? UnlockText(Card.UnlockRank) : "Coming soon");
    return Badge.AlignRight().AlignBottom().Margin(0, 0, 16.8, 16.8);
}

FWidgetRef MakePerkDetail(const UVornPerkData& Perk)
{
    // Depends on the perk alone, so the note also appears for a perk the player already has. Rank
    // 5 gives "UNLOCKS AT LEVEL 5"; rank 0 gives an empty note, which MakeTextDetail hides.
    const std::string Note = Perk.UnlockRank > 0 ? "UNLOCKS AT " + Str::ToUpper(UnlockText(Perk.UnlockRank)) : "";
    return MakeTextDetail(Perk.DisplayName, Perk.Description, Note);
}

FWidgetRef MakeSkinDetail(const FName& Id)
{
    return MakeTextDetail(SkinLabel(Id), SkinDescription(Id), "AS A ZOMBIE YOU KEEP THE ZOMBIE LOOK");
}

FWidgetRef MakePickHints()
{
    return MakeHints({{"1-9", "Pick"}, {"Esc", "Back"}});
}

const FEditableTextBoxStyle& RenameBoxStyle()
{
    const FBrush Flat = FBrush::Solid(Palette::Background.WithAlpha(0.9));
    // Static, so that the returned reference stays valid after the call.
    static const FEditableTextBoxStyle Style{Flat,          Flat,       Flat, Font(EVornFont::Display, 40, 20),
                                             Palette::Text, {16.8, 9.6}};
    return Style;
}
} // namespace

std::vector<FVornWeaponCard> SVornClassMenu::GetWeaponChoices() const
{
    // Any page other than Secondary gets the primary weapons of CategoryChoice. Overkill matters
    // only to the secondary list.
    return Page == EPage::Secondary ? VornLoadouts::GetSecondaryChoices(VornLoadouts::HasOverkill(EditedClass))
                                    : VornLoadouts::GetPrimaryChoices(CategoryChoice);
}

FWidgetRef SVornClassMenu::BuildWeaponPage()
{
    const bool bSecondary = Page == EPage::Secondary;
    const FName& Current = bSecondary ? EditedClass.Secondary : EditedClass.Primary;
    const auto Grid = UI::WrapBox().Gap(19.2);
    // Numbers the cards from 1 and afterwards holds their total for the key hint. With no cards
    // the hint reads "1-1" instead of "1-0".
    int32 Count = 0;
    for (const FVornWeaponCard& Card : GetWeaponChoices())
        Grid.Add(MakeWeaponCard(Card, ++Count, Card.Id == Current));

    const char* SecondaryTitle =
        VornLoadouts::HasOverkill(EditedClass) ? "Second Weapon (Overkill)" : "Secondary Weapon";
    const std::string Title = Str::ToUpper(bSecondary ? SecondaryTitle : CategoryTitle(CategoryChoice));
    const FWidgetRef Content = UI::Column({
        MakeText(EditedClass.Name, 13, Palette::TextSoft).Margin(Gutter, 0, 0, 7.2),
        MakeTitleText(Title, EVornFont::Display, 64, Palette::Text, 10).Margin(Gutter, 0, 0, 28.8),
        UI::ScrollBox().MaxHeight(MaxCardGridHeight).MarginBottom(28.8)[Grid],
        MakeErrorLine().Margin(Gutter, 0, 0, 14.4),
        MakeHints({{Printf("1-%d", FMath::Max(Count, 1)), "Pick"}, {"Esc", "Back"}}).MarginLeft(Gutter),
    });
    return Content.Margin(GetSideMargin(), 84, GetSideMargin(), 0);
}

FWidgetRef SVornClassMenu::MakeWeaponCard(const FVornWeaponCard& Card, int32 Number, bool bSelected)
{
    // Both conditions must hold. An unusable card is dimmed and gets a badge, but its click
    // handler stays attached.
    const bool bUsable = Card.bHasMesh && VornLoadouts::CanUseWeapon(Card.Id, GetProgress());
    // The handler copies Card, because the list it comes from lives only as long as the loop that
    // builds the grid.
    const auto Button = UI::Button(FlatButtonStyle())
                            .OnHover([] { VornSound::PlayUi("UI_Hover"); })
                            .OnClick(Guarded([this, Card] { PickWeapon(Card); }, false));
    // A function rather than a colour, so that the fill can follow the pointer. bSelected is fixed
    // when the card is built, so showing another selection takes a new card.
    const auto Fill = [bSelected, IsHovered = Button.HoverQuery()] {
        return bSelected || IsHovered() ? FLinearColor::FromHex(0x262522, 235 / 255.0) : PanelColor;
    };
    return Button.Width(314.4)[UI::Overlay({
        UI::Border(Fill).Padding(19.2, 16.8)[MakeCardFace(Card, Number, bUsable ? 1 : UnusableCardOpacity)],
        MakeAccentBar(4).AlignTop().ShownIf(bSelected),
        MakeCardBadge(Card).ShownIf(!bUsable),
    })];
}

FWidgetRef SVornClassMenu::BuildPerkPage()
{
    const auto Rows = UI::Column();
    // Counts from 0, where the "None" row stands; MakePerkRow adds 1 for the key.
    int32 Position = 0;
    for (const UVornPerkData* Perk : GetPerkRows())
        Rows.Add(MakePerkRow(*Perk, Position++));
    // The detail panel starts with the perk in use. Hovering over a row replaces it later.
    return MakePage(
        {EditedClass.Name, "Perk", Rows, MakePerkDetail(FindPerkChoice(EditedClass.Perk)), MakePickHints()});
}

// The handlers refer to the perk record itself, not to the list of pointers it came from. That
// list may go once the rows are built, but the record must outlive them.
FWidgetRef SVornClassMenu::MakePerkRow(const UVornPerkData& Perk, int32 Position)
{
    const bool bLocked = IsPerkLocked(Perk);
    return MakeOptionRow({
        .Key = std::to_string(Position + 1),
        .Label = Perk.DisplayName,
        .Info = bLocked ? UnlockText(Perk.UnlockRank) : "",
        .bDimmed = bLocked,
        .IsSelected = [this, &Perk] { return EditedClass.Perk == Perk.Id; },
        .OnClick = [this, &Perk] { PickPerk(Perk); },
        .OnHover = [this, &Perk] { DetailBox->SetContent(MakePerkDetail(Perk)); },
    });
}

FWidgetRef SVornClassMenu::BuildCharacterPage()
{
    const auto Rows = UI::Column();
    int32 Number = 0;
    // Each handler holds its own copy of Id. bWorn is worked out once while the row is built,
    // unlike the perk row's test, which reads EditedClass whenever it is called.
    for (const FName& Id : VornLoadouts::SkinIds())
        Rows.Add(MakeOptionRow({
            .Key = std::to_string(++Number),
            .Label = SkinLabel(Id),
            .IsSelected = [bWorn = IsCharacterRowSelected(Id)] { return bWorn; },
            .OnClick = [this, Id] { SetCharacterAndApply(Id); },
            .OnHover = [this, Id] { DetailBox->SetContent(MakeSkinDetail(Id)); },
        }));
    return MakePage({EditedClass.Name, "Character", Rows, MakeSkinDetail(EditedClass.Character), MakePickHints()});
}

FWidgetRef SVornClassMenu::BuildHatPage()
{
    // The one row is already the selected one, so clicking it has nothing to store and just leads
    // to the Edit page.
    const auto Keep = [this] { ClickTo(EPage::Edit); };
    return MakePage({
        .Eyebrow = EditedClass.Name,
        .Title = "Hat",
        .List = MakeOptionRow({.Key = "1", .Label = "None", .IsSelected = [] { return true; }, .OnClick = Keep}),
        .Detail = MakeDetailPanel(MakeDescription("Hats arrive with the hat shop.")),
        .Hints = MakeHints({{"Esc", "Back"}}),
    });
}

FWidgetRef SVornClassMenu::BuildRenamePage()
{
    const auto Save = UI::Button(PrimaryButtonStyle()).OnClick([this] { ConfirmRename(); }).Padding(26.4, 9.6);
    // The count below the box is passed as a function, so that it can follow the typing without
    // the page being built again.
    const FWidgetRef Form = UI::Column({
        MakeText("Enter the new class name", 12, Palette::TextFaint).MarginBottom(12),
        UI::Overlay({MakeRenameBox(), MakeColorBox(0, 2, Palette::Text).AlignBottom()}),
        MakeText([this] { return GetNameCountText(); }, 11, Palette::TextFaint).MarginTop(9.6),
        Save.AlignLeft().MarginTop(26.4)[MakeTitleText("SAVE NAME", EVornFont::Display, 28, Palette::Text, 20)],
    });
    return MakePage({
        .Eyebrow = EditedClass.Name,
        .Title = "Rename Class",
        .List = Form.MarginLeft(Gutter),
        .Hints = MakeHints({{"Enter", "Save"}, {"Esc", "Cancel"}}),
    });
}

std::string SVornClassMenu::GetNameCountText() const
{
    // RenameBox is null until MakeRenameBox has assigned it; the count is 0 until then.
    const int32 Length = RenameBox ? Str::Len(RenameBox->GetText()) : 0;
    return Printf("%d / %d · LETTERS, DIGITS, SPACE AND - _ .", Length, VornLoadouts::MaxTypedNameLength);
}

void SVornClassMenu::FilterRenameText(const std::string& Typed)
{
    // The text is written back only if the filter changed it. Should SetText report a change of
    // its own, the second call finds the text already filtered and stops there, instead of calling
    // itself without end.
    if (const std::string Kept = VornLoadouts::FilterTypedName(Typed); Kept != Typed)
        RenameBox->SetText(Kept);
}

FWidgetRef SVornClassMenu::MakeRenameBox()
{
    // Only Enter saves. A commit for any other cause is ignored, so leaving the box does not
    // rename the class.
    const auto Commit = [this](const std::string&, ETextCommit Cause) {
        if (Cause == ETextCommit::OnEnter)
            ConfirmRename();
    };
    // Assign stores the box in RenameBox, which FilterRenameText and GetNameCountText rely on.
    const auto Box = UI::EditBox(RenameBoxStyle()).Text(EditedClass.Name).Assign(RenameBox);
    return Box.OnChanged([this](const std::string& Typed) { FilterRenameText(Typed); }).OnCommitted(Commit);
}
