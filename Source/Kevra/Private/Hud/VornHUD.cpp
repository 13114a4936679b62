#include "Hud/VornHUD.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/Stats.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornFilmScreens.h"
#include "Hud/VornMatchScreens.h"
#include "Hud/VornMessageLists.h"
#include "Hud/VornScoreboard.h"
#include "Hud/VornWeaponPanels.h"
#include "Overlays/VornLoadingScreen.h"
#include "Overlays/VornQuickMenu.h"
#include "Settings/VornPlayerSettings.h"
#include "Text/VornColorCodes.h"

using namespace VornHUD;

namespace
{
constexpr double ScoresFadeSeconds = 0.15, MapEndFadeSeconds = 0.3;
constexpr double ScoresTop = 70;
constexpr double VoteWinnerSeconds = 4;
// A round's result stays up into the pause until it has had this long.
constexpr double RoundResultSeconds = 4;
constexpr double VoteHintsHeight = 90;

bool IsSpectator(const FVornHudFrame& Frame)
{
    return Frame.State && Frame.State->Team == EVornTeam::Spectator;
}

constexpr double ChatGap = 8;

// For the screens whose panels stand in the chat's usual place. It has as many lines as fit between them and Bottom.
void DrawChatUnder(const FVornHudFrame& Frame, double PanelsBottom, double Bottom)
{
    FRect Region = Frame.Layout.Chat;
    Region.Height = FMath::Min(Region.Height, Bottom - PanelsBottom - ChatGap);
    Region.Y = Bottom - Region.Height;
    DrawChat(Frame, Region);
}

double GetScreenBottom(const FVornHudFrame& Frame, double Above = 0)
{
    return Frame.Canvas.GetHeight() - Above - ChatGap;
}
} // namespace

void AVornHUD::FCondition::Update(bool bHolds, double Now)
{
    StartTime = bHolds ? std::optional(StartTime.value_or(Now)) : std::nullopt;
}

void AVornHUD::DrawHUD()
{
    STAT_SCOPE("Hud");
    const AVornGameState* Match = GetWorld()->GetGameState<AVornGameState>();
    AVornPlayerController* Player = Cast<AVornPlayerController>(GetOwningPlayerController());
    if (!Match || !Player || Player->IsFrontEnd())
        return;

    const AVornPlayerState* State = Player->GetVornPlayerState();
    const FVornHudCanvas HudCanvas(*Canvas);
    const FVornHudLayout Layout =
        FVornHudLayout::Compute(HudCanvas.GetWidth(), HudCanvas.GetHeight(), State && State->bHasAccount);
    const FVornHudFrame Frame{
        HudCanvas, Layout, *GetWorld(), *Match, *Player, State, Player->GetVornCharacter(), FPlatformTime::Seconds()};

    UpdateConditions(Frame);
    UpdateKillfeedRows(Frame);
    VornUI::SetColorCodeMap(Match->MapName);
    WeaponPanelLeft.reset();
    bUnderEscMenu = Player->Menu != nullptr;
    // The class menu covers the match; what the notices said waits until it closes.
    if (!Player->IsClassMenuOpen())
        DrawScreen(Frame);
    DrawDiagnostics(Frame);
}

void AVornHUD::UpdateConditions(const FVornHudFrame& Frame)
{
    const AVornGameState& Match = Frame.Match;
    const double Now = Frame.Now;
    const bool bMapVote = Match.Phase == EVornRoundPhase::MapOver && !Match.VoteOptions.empty();
    bOutOfRound = Match.Phase == EVornRoundPhase::Round && Frame.State && !Frame.State->bAlive && !IsSpectator(Frame);
    // Who waits for his class has not died: he is asked to choose.
    Dead.Update(bOutOfRound && !Frame.State->bAwaitingClass, Now);
    Killcam.Update(Frame.Player.KillcamView.bActive && Frame.Player.KillcamView.bPlaying && !bMapVote, Now);
    ScoresHeld.Update(Frame.Player.bShowScores, Now);

    VoteDecided.Update(bMapVote && !Match.VoteWinner.empty(), Now);
    const bool bJustDecided = VoteDecided && VoteDecided.GetAge(Now) < VoteWinnerSeconds;
    VoteScreen.Update(bMapVote && (Match.IntermissionTimeLeft <= 0 || bJustDecided), Now);
    MapOverScreen.Update(bMapVote && !VoteScreen, Now);
    if (bJustDecided)
        VornLoadingScreen::SetPendingMapName(Match.VoteWinner);
}

bool AVornHUD::UpdateRoundResult(const FVornHudFrame& Frame)
{
    if (LastRoundResult && LastRoundResult != Frame.Match.RoundResultSeq)
    {
        RoundResultTime = Frame.Now;
        Notices.Clear();
    }
    LastRoundResult = Frame.Match.RoundResultSeq;

    const EVornRoundPhase Phase = Frame.Match.Phase;
    return RoundResultTime && (Phase == EVornRoundPhase::RoundOver ||
                               (Phase == EVornRoundPhase::Pause && Frame.Now - *RoundResultTime < RoundResultSeconds));
}

void AVornHUD::DrawScreen(const FVornHudFrame& Frame)
{
    if (Frame.Player.JoinOverlay)
        DrawBehindJoinOverlay(Frame);
    else if (Killcam)
        DrawKillcam(Frame);
    else if (VoteScreen || MapOverScreen)
        DrawMapEnd(Frame);
    else if (UpdateRoundResult(Frame))
        DrawRoundResult(Frame);
    else
        DrawMatch(Frame);
}

void AVornHUD::DrawBehindJoinOverlay(const FVornHudFrame& Frame) const
{
    constexpr double Top = 110;
    const double Middle = Frame.Canvas.GetCenter().X;
    Frame.Canvas.Cover(Palette::Shade.WithAlpha(0.72));
    if (!bUnderEscMenu)
        DrawScoreboard(Frame, {Middle + 14, Top, FMath::Min(Middle - 54, 660), Frame.Canvas.GetHeight() - Top});
    DrawChatUnder(Frame, 0, GetScreenBottom(Frame));
}

void AVornHUD::DrawKillcam(const FVornHudFrame& Frame)
{
    if (const AVornCharacter* Watched = Cast<AVornCharacter>(Frame.Player.GetViewTarget());
        Watched && Watched->bKillcamPuppet)
        DrawScopeOverlay(Frame, Watched);
    DrawKillcamOverlay(Frame, Killcam.GetAge(Frame.Now));
    // Held scores stand where the kill feed is; it waits for them, as it does outside the replay.
    if (!bUnderEscMenu && !ScoresHeld)
        DrawKillfeed(Frame);
    DrawNotices(Frame);
    DrawChatBox(Frame);
    DrawScoresWhileHeld(Frame);
}

void AVornHUD::DrawMapEnd(const FVornHudFrame& Frame) const
{
    const FCondition& Screen = MapOverScreen ? MapOverScreen : VoteScreen;
    const FVornHudFrame FadingIn = Frame.Faded(EaseOut(Screen.GetAge(Frame.Now), MapEndFadeSeconds));
    if (MapOverScreen)
        DrawChatUnder(Frame, DrawMapOver(FadingIn), GetScreenBottom(Frame));
    else
        DrawChatUnder(Frame, DrawMapVote(FadingIn), GetScreenBottom(Frame, VoteHintsHeight));
}

void AVornHUD::DrawRoundResult(const FVornHudFrame& Frame) const
{
    const double Age = Frame.Now - *RoundResultTime;
    if (!ScoresHeld)
        DrawRoundOver(Frame.Faded(EaseOut(Age, SlideSeconds), {0, SlideLeft(Age, 8)}));
    DrawChatBox(Frame);
    DrawScoresWhileHeld(Frame);
}

void AVornHUD::DrawMatch(const FVornHudFrame& Frame)
{
    if (!ScoresHeld)
    {
        if (IsSpectator(Frame))
            DrawSpectatorLine(Frame);
        // Who is not alive has no character: out of the round, and also in the pause before it, whether he still has
        // to pick his class or the pause holds him out of the field after it.
        else if (!Frame.State || Frame.State->bAlive)
        {
            DrawAim(Frame);
            if (Frame.State)
                DrawOwnPanels(Frame, *Frame.State);
        }
        DrawMatchNews(Frame);
    }

    DrawChatBox(Frame);
    DrawNotices(Frame);
    if (!ScoresHeld)
        DrawScorePopups(Frame);
    if (Dead)
        DrawDeathScreen(Frame, Dead.GetAge(Frame.Now));
    DrawScoresWhileHeld(Frame);
}

void AVornHUD::DrawAim(const FVornHudFrame& Frame)
{
    if (Frame.State)
        DrawLowHealthVignette(Frame, *Frame.State);
    if (!DrawScopeOverlay(Frame, Frame.Character))
        DrawCrosshair(Frame);
    FriendlyName.DrawTeammateNames(Frame);
    if (!Frame.Character)
        return;
    DrawHitMarker(Frame, *Frame.Character);
    DrawDamageIndicators(Frame, *Frame.Character);
    if (Frame.State)
        DrawExplosiveMarkers(Frame, *Frame.Character, *Frame.State);
    DrawPickupPrompt(Frame, *Frame.Character);
}

void AVornHUD::DrawOwnPanels(const FVornHudFrame& Frame, const AVornPlayerState& State)
{
    if (!bUnderEscMenu)
        HealthPanel.DrawHealth(Frame, State);
    DrawLevel(Frame, State);
    if (Frame.Character)
    {
        WeaponPanelLeft = DrawWeaponPanel(Frame, *Frame.Character);
        DrawEquipmentPanel(Frame, *Frame.Character);
        DrawRadar(Frame, *Frame.Character);
    }
    DrawRewardPrompt(Frame, State);
    XpLine.DrawXpLine(Frame, State);
}

void AVornHUD::UpdateKillfeedRows(const FVornHudFrame& Frame)
{
    Killfeed.Update(Frame.Match.KillfeedEntries, Frame.Now);
}

void AVornHUD::DrawKillfeed(const FVornHudFrame& Frame) const
{
    Killfeed.Draw(Frame, IsFullScreen() ? Frame.Layout.KillfeedFilm : Frame.Layout.Killfeed);
}

void AVornHUD::DrawMatchNews(const FVornHudFrame& Frame) const
{
    if (!bUnderEscMenu)
        DrawKillfeed(Frame);
    if (bOutOfRound)
        return;
    DrawTopBar(Frame);
    if (Frame.Match.Phase == EVornRoundPhase::Pause && !bUnderEscMenu)
        DrawNewRound(Frame);
    // The history of an open chat box stands where the lower events are.
    if (!bUnderEscMenu && !Frame.Player.ChatInput)
        DrawEventList(Frame);
    DrawServerBanner(Frame);
}

void AVornHUD::DrawNotices(const FVornHudFrame& Frame)
{
    // Held scores stand in the middle bands, and would show them through the board; they wait for it. So they do for
    // the Esc menu, whose cards the long lines run into, and for the history of an open chat box.
    if (ScoresHeld || bUnderEscMenu || Frame.Player.ChatInput)
        return;
    DrawAnnouncement(Frame);
    Notices.Draw(Frame);
}

void AVornHUD::DrawChatBox(const FVornHudFrame& Frame) const
{
    // A board of more than a few players reaches into the chat's place; the chat then goes under it.
    if (ScoresHeld)
        return;
    FRect Region = IsFullScreen() ? Frame.Layout.ChatFilm : Frame.Layout.Chat;
    // The quick messages stand over the chat's upper lines; it keeps those that fit under them.
    if (const std::optional<double> MenuBottom =
            Frame.Player.QuickMenu ? Frame.Player.QuickMenu->GetPanelBottomPixels() : std::nullopt)
    {
        constexpr double Gap = 8;
        const double Top = FMath::Max(Region.Y, *MenuBottom / Frame.Canvas.GetScale() + Gap);
        Region.Height = FMath::Max(Region.GetBottom() - Top, 0.0);
        Region.Y = Top;
    }
    DrawChat(Frame, Region);
}

void AVornHUD::DrawScoresWhileHeld(const FVornHudFrame& Frame) const
{
    if (!ScoresHeld)
        return;
    const FVornHudFrame FadingIn = Frame.Faded(EaseOut(ScoresHeld.GetAge(Frame.Now), ScoresFadeSeconds));
    FadingIn.Canvas.Cover(Black(0.45));
    if (!Killcam)
    {
        DrawChatUnder(Frame, DrawScoreboard(FadingIn, GetCenteredBoardArea(Frame.Canvas, ScoresTop)),
                      GetScreenBottom(Frame));
        return;
    }
    // The replay's title and its killer stay in sight: the board stands between the film bars, and the chat keeps
    // its place above the lower one for as long as the board leaves it room.
    const FVornHudLayout& Layout = Frame.Layout;
    const double BoardBottom = DrawScoreboard(
        FadingIn, GetCenteredBoardArea(Frame.Canvas, Layout.FilmTop.GetBottom() + ChatGap, Layout.FilmBottom.Height));
    DrawChatUnder(Frame, BoardBottom, Layout.ChatFilm.GetBottom());
}

void AVornHUD::DrawDiagnostics(const FVornHudFrame& Frame)
{
    const FVornPlayerSettings& Settings = FVornPlayerSettings::Get();
    if (Settings.DrawLagometer && !IsFullScreen())
    {
        FRect Region = Frame.Layout.Lagometer;
        // The spectator line and a long row of key hints run into its place; it then stands in the corner.
        if (IsSpectator(Frame) || (WeaponPanelLeft && *WeaponPanelLeft < Region.GetRight()))
            Region = {Frame.Layout.Ammo.GetRight() - 8 - Region.Width, Region.GetBottom(), Region.Width, Region.Height};
        Lagometer.Draw(Frame, Region);
    }
    if (Settings.ShowPerformance)
        PerfLine.Draw(Frame);
}
