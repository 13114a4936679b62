/*
 * Draws where the match stands: the bar with clock and team sizes, the line for spectators, the
 * round's result, the countdown to a new round and the final scoreboard. The functions read the
 * state that comes with the frame and keep nothing of their own, so they can be called in any
 * combination. Text is chosen first and then fitted to the width it has. Most panels take their
 * place from the frame's layout, while the map-over screen covers the canvas and measures from it.
 */
#include "Hud/VornMatchScreens.h"

#include "Engine/Core/Text.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"
#include "Hud/VornScoreboard.h"
#include "Text/VornColorCodes.h"

#include <algorithm>

namespace VornHUD
{
namespace
{
// An older announcement is of an earlier round.
constexpr double NewRoundAnnounceSeconds = 30;
// Three lines of chat always have room under the final scoreboard.
constexpr double MapOverChatHeight = 100;

// Main is the large line of the top bar and Sub the caption below it.
struct FTopBarText
{
    std::string Main, Sub;
};

// Waiting and MapOver have no clock to show. In any other phase the round's time is the large line
// and the map's time goes into the caption.
FTopBarText GetTopBarText(const AVornGameState& Match)
{
    const std::string Map = Capitals(Match.MapName);
    if (Match.Phase == EVornRoundPhase::Waiting)
        return {"WAITING", Printf("MINIMUM %d PLAYERS · %s", MinimumPlayers, Map)};
    if (Match.Phase == EVornRoundPhase::MapOver)
        return {"MAP OVER", Map};
    return {VornUI::FormatClock(Match.RoundTimeLeft),
            Printf("MAP %s · %s", VornUI::FormatClock(Match.MapTimeLeft), Map)};
}

std::string DescribeSpectating(AVornPlayerController& Player)
{
    const APawn* Watched = Cast<APawn>(Player.GetViewTarget());
    // A player whose view target is his own pawn is not watching anyone. The last test also guards
    // the name lookup below, which needs a player state.
    if (!Watched || Watched == Player.GetPawn() || !Watched->GetPlayerState())
        return "FREE LOOK";
    return "SPECTATING " + Capitals(Watched->GetPlayerState()->GetPlayerName());
}
} // namespace

void DrawTopBar(const FVornHudFrame& Frame)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const double Middle = Frame.Layout.TopCenter.GetCenter().X, Top = Frame.Layout.TopCenter.Y;
    const FTopBarText Text = GetTopBarText(Frame.Match);
    // The bar is 260 wide and its texts get at most 236, which leaves 12 free on either side.
    Canvas.DrawRect({Middle - 130, Top, 260, Frame.Layout.TopCenter.Height}, PanelColor);
    Canvas.DrawTextFit(Text.Main, Middle, Top + 4, 236, 30, Display(46).Centered());
    Canvas.DrawTextFit(Text.Sub, Middle, Top + 70, 236, 8, Caption().Centered());

    const std::vector<const AVornPlayerState*> Players = GetPlayers(Frame.Match);
    // Compares the Team field of each listed player. Spectators match neither of the two teams
    // asked for, so the two numbers can add up to less than the number of players.
    const auto Count = [&](EVornTeam Team) {
        return std::to_string(std::ranges::count(Players, Team, &AVornPlayerState::Team));
    };
    // The team sizes stand 146 from the middle, 16 outside the bar's half width of 130. The
    // hunters' side is right-aligned, so longer numbers grow away from the bar.
    Canvas.DrawText(Count(EVornTeam::Hunter), Middle - 146, Top + 2, Display(40, Palette::Olive).Right().Shadowed());
    Canvas.DrawText("HUNTERS", Middle - 146, Top + 62, Caption().Right().Shadowed());
    Canvas.DrawText(Count(EVornTeam::Zombie), Middle + 146, Top + 2, Display(40, Palette::Green).Shadowed());
    Canvas.DrawText("ZOMBIES", Middle + 146, Top + 62, Caption().Shadowed());
}

void DrawSpectatorLine(const FVornHudFrame& Frame)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Panel = Frame.Layout.Spectator;
    const double Middle = Panel.GetCenter().X, MaxWidth = Panel.Width - 32;
    const FVornTextStyle HintStyle = Caption().Spaced(1).Centered();
    Canvas.DrawRect(Panel, Palette::Background.WithAlpha(0.72));
    Canvas.DrawRect({Panel.X, Panel.Y, Panel.Width, 2}, Palette::Text.WithAlpha(0.5));
    Canvas.DrawTextFit(DescribeSpectating(Frame.Player), Middle, Panel.Y + 10, MaxWidth, 22,
                       Display(34).Centered().Shadowed());
    Canvas.DrawTextFit("FIRE: NEXT PLAYER  ·  AIM: PREVIOUS  ·  JUMP: FREE LOOK", Middle, Panel.Y + 50, MaxWidth, 9,
                       HintStyle);
    Canvas.DrawText("TYPE !BACK TO PLAY", Middle, Panel.Y + 68, HintStyle.Colored(Palette::Amber.WithAlpha(0.9)));
}

void DrawRoundOver(const FVornHudFrame& Frame)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect& Band = Frame.Layout.BandA;
    // The panel is as wide as its band but at most 760, and its texts stay 24 inside either edge.
    const double Middle = Band.GetCenter().X, Width = FMath::Min(Band.Width, 760), MaxWidth = Width - 48;
    const FRect Panel{Middle - Width / 2, Band.Y + 10, Width, 168};
    Canvas.Cover(Black(0.3));
    Canvas.DrawRect(Panel, PanelColor);
    Canvas.DrawAccent(Panel);

    const char* Title = "ROUND OVER";
    FVornTextStyle TitleStyle = Display(64).Centered();
    // With a winner, "ROUND OVER" shrinks to a caption and the winner takes the large line in the
    // team's colour. Without one, "ROUND OVER" itself stays the large line.
    if (Frame.Match.RoundWinner != EVornRoundWinner::None)
    {
        const bool bZombies = Frame.Match.RoundWinner == EVornRoundWinner::Zombies;
        Canvas.DrawText(Title, Middle, Panel.Y + 20, Caption(Palette::Amber).Centered());
        Title = bZombies ? "ZOMBIES WIN" : "HUNTERS WIN";
        TitleStyle.Color = Palette::Team(bZombies);
    }
    Canvas.DrawTextFit(Title, Middle, Panel.Y + 42, MaxWidth, 36, TitleStyle);
    Canvas.DrawTextFit(Capitals(Frame.Match.RoundReason), Middle, Panel.Y + 128, MaxWidth, 12, Caption().Centered());
}

void DrawNewRound(const FVornHudFrame& Frame)
{
    constexpr double MinSize = 10;
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const AVornGameState& Match = Frame.Match;
    const FRect& Band = Frame.Layout.BandA;
    Canvas.DrawTextFit("NEW ROUND", Band.GetCenter().X, Band.Y + 2, Band.Width, 40, Display(64).Centered().Shadowed());

    // The end of the phase is measured against the server's world time, whereas the age of the
    // announcement below is measured against the frame's Now. The two clocks must not be mixed.
    std::string Line = Printf("STARTS IN %d", WholeSeconds(Match.PhaseEndTime - Match.GetServerWorldTimeSeconds()));
    // The announcement joins the countdown only if it has this prefix and is at most 30 seconds
    // old. Otherwise the countdown stands alone.
    if (Str::StartsWith(Match.AnnounceText, "New round! ") && Frame.Now - Match.AnnounceTime <= NewRoundAnnounceSeconds)
        Line = Printf("%s  ·  %s", Capitals(Match.AnnounceText), Line);

    // A long name costs the line its letter spacing rather than its countdown.
    FVornTextStyle Style = Caption().Spaced(300).Centered().Shadowed();
    // Measured at the smallest size that the fit below may choose. Spacing is given up only if the
    // line would be too wide even then.
    if (Canvas.MeasureText(Line, Style.Sized(MinSize)) > Band.Width)
        Style.Spacing = 0;
    Canvas.DrawTextFit(Line, Band.GetCenter().X, Band.Y + 74, Band.Width, MinSize, Style);
}

double DrawMapOver(const FVornHudFrame& Frame)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const AVornGameState& Match = Frame.Match;
    // A missing winner counts as a tie, since the title would otherwise have no name before
    // "WINS".
    const bool bTie = Match.bMapTie || Match.MapWinner.empty();
    // The winner may have left.
    const AVornPlayerState* Winner = bTie ? nullptr : FindPlayerStateByName(Match, Match.MapWinner);
    // If no player state is found under the winner's name, the name stored in the match is shown
    // instead.
    const std::string Title =
        bTie ? "TIE" : Capitals(VornUI::EndColorsAfter(Winner ? GetBareName(*Winner) : Match.MapWinner)) + " WINS";
    // Amber is for the winner's own screen. Testing Winner first keeps a frame without a player
    // state from matching a winner that is null as well.
    const FLinearColor TitleColor = Winner && Winner == Frame.State ? Palette::Amber : Palette::Text;
    const std::string NextMap = Match.VoteWinner.empty() ? "" : Printf("NEXT MAP: %s · ", Capitals(Match.VoteWinner));

    const double Middle = Canvas.GetCenter().X;
    Canvas.Cover(Black(0.72));
    Canvas.DrawText("MAP OVER", Middle, 40, Caption(Palette::Amber).Centered());
    Canvas.DrawTextFit(Title, Middle, 58, Canvas.GetWidth() - 80, 48, Display(96, TitleColor).Centered().Shadowed());
    // The next map is put in front only once it is known. With 12 seconds left the line reads "12
    // S" or "NEXT MAP: <map> · 12 S".
    Canvas.DrawText(Printf("%s%d S", NextMap, WholeSeconds(Match.IntermissionTimeLeft)), Middle, 184,
                    Caption().Centered());
    // The board area starts at 224, below the captions, and leaves the chat's height free.
    return DrawScoreboard(Frame, GetCenteredBoardArea(Canvas, 224, MapOverChatHeight));
}
} // namespace VornHUD
