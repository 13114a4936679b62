/*
 * Composes the class menu's display widgets from the bottom up. Small makers turn a caption, a
 * value or a share into a row or block. The detail makers stack those blocks in a column and pass
 * it to MakeDetailPanel, which adds the frame and the stripe. No function keeps state between
 * calls: they read their arguments and, for weapons, the armory's selectable list. Texts and bar
 * lengths are worked out while the widget is built, so a changed class or weapon needs a newly
 * built piece.
 */
#include "Overlays/VornClassMenuPanels.h"

#include "Engine/Core/Text.h"
#include "Overlays/VornClassMenuTexts.h"

#include <algorithm>

using namespace VornUI;

namespace VornClassMenu
{
namespace
{
// The mobility bar runs between these speeds, and never looks empty.
constexpr double SlowestSpeedScale = 0.8;
constexpr double FastestSpeedScale = 1.15;
constexpr double MinMobilityShare = 0.05;
// Of a stat row's width, in interface units.
constexpr double LabelAndValueWidth = 150;

// Damage of all pellets together. A pellet count of 0 is taken as 1, so 20 damage with 8 pellets
// gives 160 and 20 damage with 0 pellets gives 20.
int32 GetShotDamage(const FVornWeaponCard& Card)
{
    return Card.Damage * FMath::Max(Card.Pellets, 1);
}

// Stat may be a free function such as GetShotDamage or a pointer to a data member, since
// std::invoke takes both.
template <typename TStat>
double GetShareOfBest(const FVornWeaponCard& Card, TStat Stat)
{
    // Starting at 1 keeps the division below defined when the list is empty or all its weapons
    // have 0 in this stat.
    int32 Best = 1;
    for (const FVornWeaponCard& Other : UVornArmory::GetSelectableWeapons())
        Best = FMath::Max(Best, std::invoke(Stat, Other));
    // The cast must come before the division: 30 / 40 between integers would be 0 instead of 0.75.
    // A card that is not in the selectable list can give more than 1, which MakeStatRow clamps.
    return double(std::invoke(Stat, Card)) / Best;
}

FWidgetRef MakeStatRow(const char* Label, std::string Value, double Share, double Width)
{
    // A Width of 508 leaves 358 for the bar, and 448 leaves 298.
    const double TrackWidth = Width - LabelAndValueWidth;
    // The filled part lies over the full-length track. Its share is clamped to 0..1, so it can't
    // run past the track, and it is at least 1 unit long, so a share of 0 still shows a sliver.
    const FWidgetRef Bar = UI::Overlay({
        MakeColorBox(TrackWidth, 4, Palette::Hairline),
        MakeColorBox(FMath::Max(FMath::Clamp(Share, 0, 1) * TrackWidth, 1), 4, Palette::Text).AlignLeft(),
    });
    const auto ValueText = UI::Text(std::move(Value), Font(EVornFont::Mono, 11, 100), Palette::Text);
    const FWidgetRef Row = UI::Row({
        MakeText(Label, 11, Palette::TextSoft).Width(96),
        Bar.AlignMiddle(),
        ValueText.Justify(EAlign::End).Width(84),
    });
    return Row.Margin(0, 3.6);
}

FWidgetRef MakeDetailTitle(std::string_view Title)
{
    return MakeTitleText(Str::ToUpper(Title), EVornFont::Display, 44, Palette::Text, 10).Wrap();
}

FWidgetRef MakeRule()
{
    return MakeColorBox(0, 1, Palette::Hairline);
}

// An Id that the armory does not list as selectable still gets its caption and label, but no stat
// rows. bNarrowScreen changes only the width handed to the stats.
FWidgetRef MakeWeaponBlock(const char* Caption, const FName& Id, bool bNarrowScreen)
{
    const std::vector<FVornWeaponCard>& Cards = UVornArmory::GetSelectableWeapons();
    const auto Card = std::ranges::find(Cards, Id, &FVornWeaponCard::Id);
    return UI::Column({
        MakeText(Caption, 11, Palette::TextFaint),
        MakeTitleText(WeaponLabel(Id), EVornFont::Display, 32, Palette::Text, 20).Ellipsis().Margin(0, 4.8, 0, 7.2),
        Card == Cards.end() ? FWidgetRef() : MakeWeaponStats(*Card, bNarrowScreen ? 448 : 508),
    });
}

FWidgetRef MakeTrait(const char* Caption, std::string_view Value)
{
    return UI::Column({
        MakeText(Caption, 11, Palette::TextFaint),
        MakeTitleText(Str::ToUpper(Value), EVornFont::Display, 24, Palette::Text, 20).Wrap().MarginTop(4.8),
    });
}
} // namespace

FWidgetRef MakeHint(const FHint& Hint)
{
    return UI::Row({
        MakeKeyCap(Hint.Key, true).MarginRight(9.6),
        MakeText(Hint.Label, 11, Palette::TextSoft).AlignMiddle().MarginRight(26.4),
    });
}

FWidgetRef MakeHints(std::initializer_list<FHint> Hints)
{
    const auto Row = UI::Row();
    for (const FHint& Hint : Hints)
        Row.Add(MakeHint(Hint));
    return Row;
}

UI::FTextBuilder MakeTitleText(std::string Text, EVornFont Face, float Size, FLinearColor Color, int32 LetterSpacing)
{
    return UI::Text(std::move(Text), Font(Face, Size, LetterSpacing), Color);
}

FWidgetRef MakeDivider()
{
    return MakeColorBox(0, 1, Palette::Hairline).Margin(Gutter, 6, 0, 6);
}

FWidgetRef MakeBadge(std::string_view Text)
{
    const FBrush Frame = FBrush::RoundedBox(Palette::Background.WithAlpha(0.6), 0, Palette::Text, 3);
    const FWidgetRef Label = MakeTitleText(Str::ToUpper(Text), EVornFont::Display, 24, Palette::Text, 60).Wrap();
    return UI::Border(Frame).Padding(12, 4.8, 12, 2.4)[Label];
}

FWidgetRef MakeWeaponStats(const FVornWeaponCard& Card, double Width)
{
    // The text keeps the pellets apart, as in "20×8", while the bar beside it compares the product
    // from GetShotDamage.
    const std::string Damage =
        Card.Pellets < 2 ? Printf("%d", Card.Damage) : Printf("%d×%d", Card.Damage, Card.Pellets);
    // A speed scale of 1.0 gives 0.2 / 0.35, about 0.57 of the bar. At 0.8 or below the result is
    // 0 or negative and is raised to MinMobilityShare; above 1.15 it passes 1 and MakeStatRow
    // clamps it.
    const double Mobility = (Card.MoveSpeedScale - SlowestSpeedScale) / (FastestSpeedScale - SlowestSpeedScale);
    // These bars are relative to the best selectable weapon, unlike mobility with its fixed range.
    // The CLIP bar compares the clip size alone, though its text also gives MaxAmmo.
    const auto Share = [&Card](auto Stat) { return GetShareOfBest(Card, Stat); };
    return UI::Column({
        MakeStatRow("DMG", Damage, Share(GetShotDamage), Width),
        MakeStatRow("RPM", Printf("%d", Card.RoundsPerMinute), Share(&FVornWeaponCard::RoundsPerMinute), Width),
        MakeStatRow("RANGE", Printf("%d M", Card.RangeMetres), Share(&FVornWeaponCard::RangeMetres), Width),
        MakeStatRow("MOBILITY", Printf("%d%%", FMath::RoundToInt(Card.MoveSpeedScale * 100)),
                    FMath::Max(Mobility, MinMobilityShare), Width),
        MakeStatRow("CLIP", Printf("%d / %d", Card.ClipSize, Card.MaxAmmo), Share(&FVornWeaponCard::ClipSize), Width),
    });
}

FWidgetRef MakeDetailPanel(const FWidgetRef& Content)
{
    // Red above amber down the whole side of the panel, however tall its text makes it.
    constexpr double StripeWidth = 4;
    const FWidgetRef Stripe = UI::Column({UI::Rectangle(Palette::Red).Fill(), UI::Rectangle(Palette::Amber).Fill()})
                                  .Width(StripeWidth * Scale);
    return UI::Border(PanelColor)[UI::Row({Stripe, Content.Margin(31.2, 26.4, 31.2, 31.2).Fill()})];
}

FWidgetRef MakeDescription(std::string Text)
{
    return MakeTitleText(std::move(Text), EVornFont::Regular, 18, Palette::TextSoft).Wrap();
}

FWidgetRef MakeTextDetail(std::string_view Title, std::string Description, std::string Note)
{
    // Description may be moved because it is used once. Note is read twice, for the text and for
    // the test that hides an empty one, so moving it into MakeText could hide a note that has
    // words.
    return MakeDetailPanel(UI::Column({
        MakeDetailTitle(Title),
        MakeDescription(std::move(Description)).MarginTop(12),
        MakeText(Note, 11, Palette::TextFaint).Wrap().MarginTop(16.8).ShownIf(!Note.empty()),
    }));
}

FWidgetRef MakeClassDetail(const FVornClassDef& Class, bool bNarrowScreen)
{
    return MakeDetailPanel(UI::Column({
        MakeDetailTitle(Class.Name),
        MakeWeaponBlock("Primary", Class.Primary, bNarrowScreen).MarginTop(19.2),
        MakeRule(),
        MakeWeaponBlock("Secondary", Class.Secondary, bNarrowScreen),
        MakeRule(),
        UI::Row({
            MakeTrait("Perk", PerkLabel(Class.Perk)).MarginRight(12).Fill(),
            MakeTrait("Character", SkinLabel(Class.Character)).MarginRight(12).Fill(),
            MakeTrait("Hat", HatLabel(Class.Hat)).Fill(),
        }),
    }));
}

// Shows just the name and what unlocks the class; the weapons and traits of Entry.Def are left
// out.
FWidgetRef MakeLockedClassDetail(const FVornClassEntry& Entry)
{
    const std::string Unlock = UnlockedAtText(Entry.UnlockLevel, Entry.PrestigeNeeded);
    return MakeDetailPanel(
        UI::Column({MakeDetailTitle(Entry.Def.Name), MakeBadge(Unlock).AlignLeft().MarginTop(16.8)}));
}
} // namespace VornClassMenu
