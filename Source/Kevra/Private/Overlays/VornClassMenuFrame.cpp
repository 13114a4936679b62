/*
 * Lays out the frame that the pages share: a titled list on the left, details on the right and a
 * footer with the error, the key hints and the countdown. Pages hand their parts to MakePage and
 * build their rows with MakeOptionRow, which adds the click guard and the hover rules. Texts and
 * fills that may change while a page is open are lambdas over the menu's members, so they need no
 * rebuild.
 */
#include "Engine/Core/Printf.h"
#include "Engine/Widgets/Viewport.h"
#include "Game/VornPlayerController.h"
#include "Overlays/VornClassMenu.h"
#include "Overlays/VornClassMenuPanels.h"
#include "Sound/VornSounds.h"

using namespace VornClassMenu;
using namespace VornUI;

namespace
{
constexpr double NarrowAspectRatio = 1.6;
constexpr float DimmedOpacity = 0.3f;
} // namespace

// A screen of 1280 by 960 has a ratio of 1.33 and is narrow; 1920 by 1200 is exactly 1.6 and is
// not. Without an owner the wide layout is used.
bool SVornClassMenu::IsNarrowScreen() const
{
    // The owner's viewport, since the first page is built before the menu is on it.
    return Owner && Owner->GetViewport()->GetAspectRatio() < NarrowAspectRatio;
}

double SVornClassMenu::GetSideMargin() const
{
    return IsNarrowScreen() ? 52.8 : 115.2;
}

FWidgetRef SVornClassMenu::MakePage(const FPageContent& Content)
{
    const double Side = GetSideMargin();
    const FWidgetRef Left = UI::Column({
        MakeText(Content.Eyebrow, 13, Palette::TextSoft).Ellipsis().Margin(Gutter, 0, 0, 7.2),
        MakeTitleText(Content.Title, EVornFont::Display, 56, Palette::Text, 10).Ellipsis().Margin(Gutter, 0, 0, 21.6),
        Content.List,
    });
    // DetailBox is kept so that hovering a row can replace the details without building the page
    // again, which would reset the pointer state.
    const FWidgetRef Right = UI::Box().Assign(DetailBox)[Content.Detail];
    const FWidgetRef Footer = UI::Column({MakeErrorLine().MarginBottom(14.4), Content.Hints, MakeAutoCloseLine()});
    // With both margins the columns take 1526.4 units on a wide screen and 1269.6 on a narrow one.
    return UI::Overlay({
        Left.Width(IsNarrowScreen() ? 564 : 624).AlignLeft().AlignTop().Margin(Side, 67.2, 0, 0),
        Right.Width(IsNarrowScreen() ? 600 : 672).AlignRight().AlignTop().Margin(0, 204, Side, 0),
        Footer.AlignLeft().AlignBottom().Margin(Side + Gutter, 0, 0, 43.2),
    });
}

FWidgetRef SVornClassMenu::MakeOptionRow(const FOptionRow& Row)
{
    // Dimming is for show: the row still takes clicks, so its OnClick has to refuse what is locked
    // or empty.
    const float Opacity = Row.bDimmed ? DimmedOpacity : 1;
    const FWidgetRef Label = MakeTitleText(Row.Label, EVornFont::Display, 25, Palette::Text, 20).Ellipsis();
    const auto Content = UI::Row({
        MakeKeyCap(Row.Key, true).Opacity(Opacity).MarginRight(14.4),
        Label.Opacity(Opacity).AlignMiddle().Fill(),
        MakeText(Row.Info, 11, Palette::TextSoft).Opacity(Opacity).AlignMiddle().MarginLeft(14.4),
        UI::Box().AlignMiddle().MarginLeft(14.4)[Row.Extra],
    });

    const auto Button = UI::Button(FlatButtonStyle()).OnClick(Guarded(Row.OnClick));
    Button.OnHover(WhenPointedAt(
        [OnHover = Row.OnHover] {
            VornSound::PlayUi("UI_Hover");
            OnHover();
        },
        Button.HoverQuery()));
    const auto Fill = [this, IsSelected = Row.IsSelected, IsHovered = Button.HoverQuery()] {
        // Selection wins over hovering, and the hover fill waits for a pointer move as the hover
        // action does.
        return Palette::Text.WithAlpha(IsSelected() ? 0.08 : bPointerMoved && IsHovered() ? 0.04 : 0);
    };
    return UI::Row({
        UI::Box().Width(Gutter)[MakeAccentStripe(6, 26).AlignLeft().AlignMiddle().VisibleIf(Row.IsSelected)],
        Button.Fill()[UI::Border(Fill).Padding(12, 0)[Content.Height(38.4)]],
    });
}

SVornClassMenu::FAction SVornClassMenu::WhenPointedAt(FAction OnHover, std::function<bool()> IsHovered)
{
    return [this, OnHover = std::move(OnHover), IsHovered = std::move(IsHovered)] {
        if (bPointerMoved)
            return OnHover();
        // What the page shows stays until the player points at something himself.
        PendingHover = [OnHover, IsHovered] {
            // Asked again when the pointer moves, as that move may have taken it off the row.
            if (IsHovered())
                OnHover();
        };
    };
}

FWidgetRef SVornClassMenu::MakeErrorLine() const
{
    // Read through the member, so a refused empty name shows its message without a new page.
    return MakeText([this] { return ErrorText; }, 12, Palette::Amber).ShownIf([this] { return !ErrorText.empty(); });
}

FWidgetRef SVornClassMenu::MakeAutoCloseLine() const
{
    const auto Text = [this] {
        // The fallback of 0 covers a countdown that has been stopped; the result is then clamped
        // to 0 and the line is hidden.
        const double SecondsLeft = FMath::Max(AutoCloseDeadline.value_or(0) - FPlatformTime::Seconds(), 0.0);
        return Printf("CLOSES IN %d S · PRESS ANY KEY TO STAY", FMath::CeilToInt(SecondsLeft));
    };
    const auto IsCountingDown = [this] { return AutoCloseDeadline.has_value(); };
    return MakeText(Text, 11, Palette::TextFaint).MarginTop(14.4).ShownIf(IsCountingDown);
}
