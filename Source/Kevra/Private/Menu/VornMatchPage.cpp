/*
 * Shows how the match and the player's rank stand, and offers the ways back, to other pages or
 * out. The widgets are built once and fed by lambdas that look up the game state, the player state
 * and the account whenever they are asked, so a missing one shows a placeholder until it turns up.
 * Clicks go through OnClicked, which acts at once or, for leaving and quitting, waits for a second
 * click by way of ConfirmClick.
 */
#include "Menu/VornMatchPage.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Map/VornMapFolders.h"
#include "Menu/VornMenuBlocks.h"
#include "Menu/VornPrestigePage.h"
#include "Settings/VornPlayerSettings.h"

using namespace VornMenu;

namespace
{
constexpr double TopMargin = 144;
// The inner width of the match box: 516 less a margin of 33.6 on each side is 448.8. Change them
// together.
constexpr double XpBarWidth = 448.8;
constexpr double ConfirmSeconds = 3;
constexpr const char* PrestigeNote = "At 175,000 XP";
constexpr const char* ConfirmNote = "Click again to confirm";

FWidgetRef MakeStatCell(std::string Label, const FWidgetRef& Value)
{
    return UI::Column({VornUI::MakeText(std::move(Label), 11, Palette::TextFaint), Value.MarginTop(7.2)}).Fill();
}

std::string GetRankTitle(const AVornPlayerState* Account)
{
    return Account ? VornRank::GetRow(VornRank::GetLevelForXp(Account->Xp)).Name : "OFFLINE";
}

std::string GetLevelText(const AVornPlayerState* Account)
{
    if (!Account)
        return {};
    // Levels count from 0 inside and from 1 on screen: level 4 with prestige 2 reads "P2 · Level
    // 5", and without prestige just "Level 5".
    const std::string Level = Printf("Level %d", VornRank::GetLevelForXp(Account->Xp) + 1);
    return Account->Prestige > 0 ? Printf("P%d · %s", Account->Prestige, Level) : Level;
}

double GetLevelProgress(const AVornPlayerState* Account)
{
    if (!Account)
        return 0;
    const int32 Level = VornRank::GetLevelForXp(Account->Xp);
    const double Start = VornRank::GetRow(Level).Xp, End = VornRank::GetRow(Level + 1).Xp;
    // The share of the way from this level's row to the next. If the rows stood at 1000 and 3000,
    // 1500 XP would give 500 / 2000 = 0.25. When the next row asks no more than this one, the bar
    // is full and nothing is divided by zero. The clamp keeps the bar inside its track.
    return Start < End ? FMath::Clamp((Account->Xp - Start) / (End - Start), 0, 1) : 1;
}

std::string GetXpText(const AVornPlayerState* Account)
{
    if (!Account)
        return "Progress is not saved";
    // The second number is the total XP of the next level's row, not what is still lacking.
    return Printf("%d / %d XP", Account->Xp, VornRank::GetRow(VornRank::GetLevelForXp(Account->Xp) + 1).Xp);
}
} // namespace

FWidgetRef SVornMatchPage::Build()
{
    return UI::Overlay({
        MakeBackdrop({0.92, 0.82, 0.70, 0.55, 0.45}),
        MakeMatchBox().Width(516).Margin(PageMargin, TopMargin, 0, 0).AlignLeft().AlignTop(),
        MakeButtons().Margin(0, TopMargin, PageMargin, 0).AlignRight().AlignTop(),
    });
}

FWidgetRef SVornMatchPage::MakeMatchBox()
{
    const FWidgetRef Content = UI::Column({
        VornUI::MakeText("This match", 12, Palette::TextFaint),
        MakeClocks().Margin(0, 9.6, 0, 21.6),
        MakeStats(),
        MakeDivider().MarginTop(21.6),
        MakeRank(),
    });
    return MakePanel(0.88, Content.Margin(33.6, 31.2, 33.6, 33.6));
}

FWidgetRef SVornMatchPage::MakeClocks()
{
    // Without a game state the clock shows dashes and the line beside it stays empty.
    const auto Round = [this] { return GetMatch() ? VornUI::FormatClock(GetMatch()->RoundTimeLeft) : "-:--"; };
    const auto Map = [this] {
        return GetMatch() ? "Round left · Map " + VornUI::FormatClock(GetMatch()->MapTimeLeft) : "";
    };
    return UI::Row({
        MakeBigText(Round, 72),
        MakeCapsText(Map, 12, Palette::TextSoft).Margin(16.8, 0, 0, 14.4).AlignBottom(),
    });
}

FWidgetRef SVornMatchPage::MakeStats()
{
    // At the join overlay, the side that joining gives him, as the overlay and the scoreboard say.
    const auto IsZombie = [this] {
        // No player state counts as not being a zombie, so the badge then reads "HUNTER".
        return GetOwnerPlayerState() && GetOwnerPlayerState()->GetListedTeam() == EVornTeam::Zombie;
    };
    // Takes a pointer to a member, so that score, kills and deaths share one null check. Without a
    // player state each reads 0.
    const auto Read = [this](int32 AVornPlayerState::*Stat) {
        return GetOwnerPlayerState() ? GetOwnerPlayerState()->*Stat : 0;
    };
    const auto Team = [=] { return IsZombie() ? "ZOMBIE" : "HUNTER"; };
    const auto Score = [=] { return Printf("%d", Read(&AVornPlayerState::VornScore)); };
    // Two counts side by side, not a quotient: 7 kills and 3 deaths read "7 / 3", and zero deaths
    // need no special case.
    const auto Ratio = [=] {
        return Printf("%d / %d", Read(&AVornPlayerState::Kills), Read(&AVornPlayerState::Deaths));
    };

    const auto Badge = UI::Border([=] { return Palette::Team(IsZombie()); }).Padding(10.8, 4.8, 10.8, 3.6).AlignLeft();
    return UI::Row({
        MakeStatCell("Team", Badge[MakeStyledText(Team, EVornFont::Display, 18, Palette::Background, 40)]),
        MakeStatCell("Score", MakeBigText(Score, 40)),
        MakeStatCell("K / D", MakeBigText(Ratio, 40)),
    });
}

FWidgetRef SVornMatchPage::MakeRank()
{
    const FWidgetRef Title = UI::Row({
        MakeBigText([this] { return GetRankTitle(GetAccount()); }, 30).Ellipsis(),
        // Apart from the title, so that the two do not read as one word.
        MakeCapsText([this] { return GetLevelText(GetAccount()); }, 11, Palette::TextFaint)
            .Margin(12, 0, 0, 4.8)
            .AlignBottom(),
    });
    // The faint track lies below, the bright bar on top. At a progress of 0.25 the bar is 448.8 *
    // 0.25 = 112.2 wide.
    const FWidgetRef XpBar = UI::Overlay({
        UI::Rectangle(Palette::Text.WithAlpha(0.18)),
        UI::Rectangle(Palette::Text).Width([this] { return XpBarWidth * GetLevelProgress(GetAccount()); }).AlignLeft(),
    });
    return UI::Column({
        Title,
        XpBar.Size(XpBarWidth, 4.8).MarginTop(12),
        MakeCapsText([this] { return GetXpText(GetAccount()); }, 11, Palette::TextFaint).MarginTop(9.6),
    });
}

FWidgetRef SVornMatchPage::MakeButtons()
{
    const auto Where = [this] { return GetMatch() ? "In game · " + FormatMapName(GetMatch()->MapName) : ""; };
    const FWidgetRef EscHint = UI::Row({
        VornUI::MakeKeyCap("Esc", false),
        VornUI::MakeText("Back to the fight", 12, Palette::TextFaint).MarginLeft(12).AlignMiddle(),
    });
    return UI::Column({
        MakeCapsText(Where, 13, Palette::TextSoft).Margin(36, 0, 0, 26.4),
        MakeButton(EButton::Resume, "Resume"),
        MakeButton(EButton::Settings, "Settings"),
        MakeButton(EButton::Prestige, "Prestige"),
        MakeButton(EButton::Leave, "Leave game"),
        MakeButton(EButton::Quit, "Quit game"),
        EscHint.Margin(36, 43.2, 0, 0),
    });
}

FWidgetRef SVornMatchPage::MakeButton(EButton Button, const char* Label)
{
    // HoveredButton is set on hover and not cleared when the mouse leaves, so the last button
    // touched stays marked. Notes keeps room for the texts that Note may give later.
    return MakeMenuButton({
        .Label = Label,
        .Selected = [this, Button] { return HoveredButton == Button; },
        .OnClick = [this, Button] { OnClicked(Button); },
        .OnHover = [this, Button] { HoveredButton = Button; },
        .Enabled = [this, Button] { return IsAvailable(Button); },
        .Note = [this, Button] { return GetNote(Button); },
        .Notes = GetNotes(Button),
    });
}

const AVornGameState* SVornMatchPage::GetMatch() const
{
    return GetOwner() ? GetOwner()->GetWorld()->GetGameState<AVornGameState>() : nullptr;
}

const AVornPlayerState* SVornMatchPage::GetAccount() const
{
    const AVornPlayerState* Player = GetOwnerPlayerState();
    // A player state without an account is treated like none at all, so the callers need just one
    // null check.
    return Player && Player->bHasAccount ? Player : nullptr;
}

bool SVornMatchPage::IsAvailable(EButton Button) const
{
    const AVornPlayerState* Account = GetAccount();
    // Only Prestige can be barred. It stays open while kept weapons are left, even if CanPrestige
    // says no.
    return Button != EButton::Prestige || CanPrestige(Account) || (Account && Account->KeptWeaponsLeft > 0);
}

std::vector<std::string> SVornMatchPage::GetNotes(EButton Button)
{
    // Must list every text that GetNote can give for the button, or the row changes its width when
    // the note appears.
    switch (Button)
    {
    case EButton::Prestige: return {PrestigeNote};
    case EButton::Leave:
    case EButton::Quit: return {ConfirmNote};
    default: return {};
    }
}

std::string SVornMatchPage::GetNote(EButton Button) const
{
    // This can only be Prestige, since the other buttons are always available, so the button
    // itself needs no check.
    if (!IsAvailable(Button))
        return PrestigeNote;
    return IsArmed(Button) ? ConfirmNote : "";
}

bool SVornMatchPage::IsArmed(EButton Button) const
{
    // An empty ArmedButton equals no button. The limit itself is out: armed at 10.0, a click at
    // 12.9 confirms, and one at 13.0 arms anew.
    return ArmedButton == Button && FPlatformTime::Seconds() - ArmedTime < ConfirmSeconds;
}

bool SVornMatchPage::ConfirmClick(EButton Button)
{
    // Read before the lines below change what IsArmed looks at. A confirming click clears the
    // arming, so a third click starts over. Any other click arms its own button and drops the
    // former one: "Leave game" and then "Quit game" within the three seconds only arms the second.
    const bool bConfirmed = IsArmed(Button);
    ArmedButton = bConfirmed ? std::nullopt : std::optional(Button);
    ArmedTime = FPlatformTime::Seconds();
    return bConfirmed;
}

void SVornMatchPage::OnClicked(EButton Button)
{
    switch (Button)
    {
    case EButton::Resume: return GoBack();
    case EButton::Settings: return Menu->SetPage(EVornMenuPage::Settings);
    case EButton::Prestige: return Menu->SetPage(EVornMenuPage::Prestige);
    case EButton::Leave:
        if (ConfirmClick(Button) && GetOwner())
            GetOwner()->ReturnToFrontEnd();
        return;
    case EButton::Quit:
        if (ConfirmClick(Button) && GetOwner())
            FVornPlayerSettings::Get().SaveAndQuit(*GetOwner());
        return;
    }
}

void SVornMatchPage::GoBack()
{
    // Reached by the Resume button and, through SVornMenu::OnKeyDown, by Esc.
    if (GetOwner())
        GetOwner()->CloseMenu();
}
