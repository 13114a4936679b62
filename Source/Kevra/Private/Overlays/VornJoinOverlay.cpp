/*
 * Builds the panel a player sees on arrival and turns presses into joining or opening the menu.
 * Construct lays the content out once. The player line, the side he joins and its colour are
 * passed as functions, so they can follow the player and game state without a rebuild. Keys and
 * mouse buttons both go through OnPress, which checks how long the overlay has been open before it
 * calls Owner. Owner is a weak pointer and is tested before use, since the controller may be gone
 * first.
 */
#include "Overlays/VornJoinOverlay.h"

#include "Backend/VornRank.h"
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Overlays/VornMotd.h"
#include "Text/VornColorCodes.h"
#include "Ui/VornUI.h"

using namespace VornUI;

namespace
{
// The click or key that connected to the server must not also join the match.
constexpr double InputGuardSeconds = 0.4;
// The mouse button stands among the keys because OnPress handles both alike.
constexpr FKey JoinKeys[] = {EKeys::Enter, EKeys::SpaceBar, EKeys::Gamepad_FaceButton_Bottom, EKeys::LeftMouseButton};

constexpr double PanelWidth = 768;
// However long the message, the join plate stays on the screen.
constexpr double MaxMotdHeight = 560;

FWidgetRef MakeServerLine(std::string_view ServerName)
{
    // The codes are stripped before the test for an empty name, so a name made of nothing but
    // colour codes also falls back to "Kevra".
    const std::string Name = StripColorCodes(ServerName);
    return MakeText(Name.empty() ? "Kevra" : Name, 12, Palette::Amber).Wrap();
}

FWidgetRef MakeMotd(std::string_view Motd)
{
    // The test for an empty message uses the normalized text, so one that normalizing leaves empty
    // shows no box.
    const std::string Lines = NormalizeMotd(Motd);
    const auto Text = UI::Text(Lines, Font(EVornFont::Regular, 19), Palette::Text).Wrap().LineHeight(1.15);
    return UI::ScrollBox().MaxHeight(MaxMotdHeight).ShownIf(!Lines.empty())[Text];
}

FWidgetRef MakeJoinPlate()
{
    return UI::Border(Palette::Red)
        .Padding(26.4, 14.4)[UI::Row({
            UI::Text("JOIN THE ASHMOOR", Font(EVornFont::Display, 36, 10), Palette::Text).AlignMiddle().Fill(),
            MakeKeyCap("ENTER", true),
        })];
}
} // namespace

void SVornJoinOverlay::Construct(const FArguments& Arguments)
{
    Owner = Arguments.Owner;
    const FWidgetRef Panel = UI::Column({
        MakeAccentBar(4),
        UI::Border(Palette::Background.WithAlpha(0.96)).Padding(52.8, 36)[MakeContent(Arguments)],
    });
    // As limits rather than a width, so that the text wraps sooner where half the screen is narrower.
    const FWidgetRef Sized = Panel.MinWidth(PanelWidth).MaxWidth(PanelWidth);
    SetContent(UI::Row({Sized.Margin(48, 0, 16.8, 0).AlignRight().AlignMiddle().Fill(), UI::Spacer()}));
}

FWidgetRef SVornJoinOverlay::MakeContent(const FArguments& Arguments) const
{
    const auto PlayerLine = [this] { return GetPlayerLine(); };
    return UI::Column({
        MakeServerLine(Arguments.ServerName),
        UI::Text("KEVRA", Font(EVornFont::Display, 60, 20), Palette::Text).MarginTop(4.8),
        UI::Text("Home of the strong zombies.", Font(EVornFont::Regular, 20), Palette::TextFaint),
        UI::Text(PlayerLine, Font(EVornFont::SemiBold, 19), Palette::Text).Wrap().MarginTop(19.2),
        MakeMotd(Arguments.Motd).MarginTop(16.8),
        MakeJoinAsRow().MarginTop(16.8),
        MakeJoinPlate().MarginTop(26.4),
        MakeText("Click, Enter or Space to join  ·  Esc for the menu", 11, Palette::TextFaint).Wrap().MarginTop(14.4),
    });
}

FWidgetRef SVornJoinOverlay::MakeJoinAsRow() const
{
    return UI::Row({
        MakeText("You join as: ", 12, Palette::TextFaint),
        UI::Text([this] { return GetJoinAsText(); }, Font(EVornFont::Mono, 12), [this] { return GetJoinAsColor(); }),
    });
}

std::string SVornJoinOverlay::GetJoinAsText() const
{
    // A player state that is not there yet counts as a hunter here, since JoinsAsZombie is false
    // without one.
    if (!JoinsAsZombie())
        return "HUNTER";
    // Drawn ahead of a round that his join starts, he is the zombie of no round in progress yet.
    const AVornGameState* Match = Owner ? Owner->GetWorld()->GetGameState<AVornGameState>() : nullptr;
    // Without a game state, or in any phase but Round, the plain word is shown.
    return Match && Match->Phase == EVornRoundPhase::Round ? "ZOMBIE  ·  ROUND IN PROGRESS" : "ZOMBIE";
}

FLinearColor SVornJoinOverlay::GetJoinAsColor() const
{
    return Palette::Team(JoinsAsZombie());
}

std::string SVornJoinOverlay::GetPlayerLine() const
{
    // The line stays empty while there is no player state, and fills in once a later call finds
    // one.
    const AVornPlayerState* Player = Owner ? Owner->GetVornPlayerState() : nullptr;
    if (!Player)
        return {};
    // Levels count from 0 in the rank table and from 1 on the screen: level 0 looks up row 0 and
    // reads "Level 1".
    const int32 Level = VornRank::GetLevelForXp(Player->Xp);
    const std::string Line = Printf("%s  ·  Level %d %s  ·  %d XP", StripColorCodes(Player->GetPlayerName()), Level + 1,
                                    VornRank::GetRow(Level).Name, Player->Xp);
    return Player->Prestige > 0 ? Line + Printf("  ·  Prestige %d", Player->Prestige) : Line;
}

bool SVornJoinOverlay::JoinsAsZombie() const
{
    const AVornPlayerState* Player = Owner ? Owner->GetVornPlayerState() : nullptr;
    return Player && Player->JoinTeam == EVornTeam::Zombie;
}

void SVornJoinOverlay::Tick(float)
{
    PlayOpenAnimation(*this, FPlatformTime::Seconds() - OpenTime, 10);
}

bool SVornJoinOverlay::OnKeyDown(const FKeyEvent& Event)
{
    // A held key sends repeats. Without this test, a key held down since connecting would join as
    // soon as the guard time is over.
    if (!Event.bRepeat)
        OnPress(Event.Key);
    // True for every key, including those without an action and those that come during the guard
    // time.
    return true;
}

bool SVornJoinOverlay::OnMouseButtonDown(const FPointerEvent& Event)
{
    OnPress(Event.Button);
    return true;
}

// Looks at the key alone and needs no overlay or owner. A key that is not in JoinKeys and is not
// Escape does nothing.
EVornJoinOverlayKey SVornJoinOverlay::ClassifyKey(FKey Key)
{
    if (Contains(JoinKeys, Key))
        return EVornJoinOverlayKey::Join;
    return Key == EKeys::Escape ? EVornJoinOverlayKey::Menu : EVornJoinOverlayKey::None;
}

void SVornJoinOverlay::OnPress(FKey Key)
{
    // The guard holds back Escape as well as the join keys. A press after 0.3 seconds is dropped,
    // not kept for later; one after 0.4 seconds counts.
    if (!Owner || FPlatformTime::Seconds() - OpenTime < InputGuardSeconds)
        return;
    switch (ClassifyKey(Key))
    {
    case EVornJoinOverlayKey::Join: Owner->JoinFromOverlay(); break;
    case EVornJoinOverlayKey::Menu: Owner->OnMenuKey(); break;
    case EVornJoinOverlayKey::None: break;
    }
}
