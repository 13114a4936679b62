/*
 * Draws the death screen and the replay overlay as text between two film bars that slide in from
 * the top and bottom edges. Both screens call DrawFilmBars first, which paints the bars and
 * returns canvases that move and fade with them; the other helpers draw on those canvases, so
 * their Y values count from the top of a bar. The killer stands on the left of the bottom bar, the
 * comeback or the skip hint on the right. Nothing is remembered between frames: the caller's Age
 * drives the entrance.
 */
#include "Hud/VornFilmScreens.h"

#include "Engine/Core/Printf.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"
#include "Hud/VornHudParts.h"
#include "Text/VornColorCodes.h"

namespace VornHUD
{
namespace
{
constexpr double BarsInSeconds = 0.3;
constexpr double BlinkSeconds = 1.2;
constexpr double DefaultRespawnSeconds = 2;
constexpr double Margin = 48;

// The two bars on their way in. Each canvas has the top of its bar at Y = 0.
struct FFilm
{
    FVornHudCanvas Top, Bottom;
    double Right;
    // Of what stands on either side of the bottom bar.
    double ColumnWidth;
};

FFilm DrawFilmBars(const FVornHudFrame& Frame, double Age, double BarAlpha, std::string_view Label)
{
    const FVornHudCanvas& Canvas = Frame.Canvas;
    const FRect &TopBar = Frame.Layout.FilmTop, &BottomBar = Frame.Layout.FilmBottom;
    const double In = EaseOut(Age, BarsInSeconds);
    // At In = 0.5 a bar 100 high shows 50 of it: the top canvas is shifted to -50, and the bottom
    // bar begins 50 above the lower edge.
    const double TopY = (In - 1) * TopBar.Height, BottomY = Canvas.GetHeight() - In * BottomBar.Height;
    Canvas.DrawRect({0, 0, TopBar.Width, In * TopBar.Height}, Palette::Shade.WithAlpha(BarAlpha));
    Canvas.DrawRect({0, BottomY, BottomBar.Width, In * BottomBar.Height}, Palette::Shade.WithAlpha(BarAlpha));

    // On a canvas 1280 wide a column is 568: the left one spans 48 to 616 and the right one 664 to
    // 1232.
    const FFilm Film{Canvas.Faded(In, {0, TopY}), Canvas.Faded(In, {0, BottomY}), Canvas.GetWidth() - Margin,
                     Canvas.GetWidth() / 2 - 72};
    // Lit for the first 0.6 s of every 1.2 s by the frame's clock, not by Age, so the blink does
    // not start with the screen.
    if (std::fmod(Frame.Now, BlinkSeconds) < BlinkSeconds / 2)
        Film.Top.DrawRect({Margin, 41, 10, 10}, Palette::Text);
    Film.Top.DrawText(Label, Margin + 20, 37, Caption());
    return Film;
}

void DrawKiller(const FFilm& Film, std::string_view Lead, std::string_view Name, FLinearColor Color)
{
    Film.Bottom.DrawTextFit(Lead, Margin, 38, Film.ColumnWidth, 9, Caption(Palette::TextFaint));
    Film.Bottom.DrawTextFit(Capitals(Name), Margin, 56, Film.ColumnWidth, 36, Display(78, Color));
}

void DrawComeback(const FFilm& Film, bool bAsZombie, double Progress)
{
    // The tag is placed by its left edge but has to end at Film.Right, so it is measured first,
    // with the same fit as it is drawn.
    const double TagX = Film.Right - MeasureTeamTag(Film.Bottom, bAsZombie, EVornTagFit::AsDrawn);
    DrawTeamTag(Film.Bottom, bAsZombie, TagX, 100, EVornTagFit::AsDrawn);
    Film.Bottom.DrawText("BACK AS A", TagX - 14, 106, Caption().Right());

    const double BarWidth = FMath::Min(Film.ColumnWidth, 420);
    Film.Bottom.DrawBar({Film.Right - BarWidth, 142, BarWidth, 4}, Progress, Palette::Team(bAsZombie),
                        Palette::Text.WithAlpha(0.18));
}

void DrawSkipHint(const FFilm& Film, std::string_view Key)
{
    // Laid out from right to left, each piece placed by the left edge of the one after it, because
    // the key's width varies.
    const double TextLeft = Film.Right - Film.Bottom.DrawText("TO SKIP", Film.Right, 128, Caption().Right());
    // For a short key the cap is drawn 2 wider than this, into the gap.
    constexpr double MinKeyRoom = 30;
    // A key name 10 wide would need 24 and gets 30; one 40 wide gets 54.
    const double KeyRoom = FMath::Max(Film.Bottom.MeasureText(Key, Mono(17)) + 14, MinKeyRoom);
    const double KeyX = TextLeft - 10 - KeyRoom;
    Film.Bottom.DrawKeyCap(Key, KeyX, 120, EVornKeyCap::Large);
    Film.Bottom.DrawText("PRESS", KeyX - 10, 128, Caption().Right());
}
} // namespace

void DrawDeathScreen(const FVornHudFrame& Frame, double Age)
{
    Frame.Canvas.Cover(Black(0.2 * EaseOut(Age, BarsInSeconds)));
    const FFilm Film = DrawFilmBars(Frame, Age, 1, "DEATHCAM");

    const std::string& KillerName = Frame.Player.DeathCamKillerName;
    // A name that matches no player state is still shown, but in the neutral text color, and the
    // death does not count as a bite.
    const AVornPlayerState* Killer = KillerName.empty() ? nullptr : FindPlayerStateByName(Frame.Match, KillerName);
    const bool bBitten = Killer && Killer->IsZombie();
    if (KillerName.empty())
        Film.Bottom.DrawTextFit("YOU DIED", Margin, 52, Film.ColumnWidth, 40, Display(78));
    else
        DrawKiller(Film, "KILLED BY", KillerName, Killer ? Palette::Team(bBitten) : Palette::Text);

    // With a delay of 5 the bar below stands at 0.4 after 2 s.
    const double RespawnSeconds = Frame.Player.RespawnDelay > 0 ? Frame.Player.RespawnDelay : DefaultRespawnSeconds;
    Film.Bottom.DrawTextFit(bBitten ? "YOU GOT BIT. NOW GO BITE SOMEONE." : "GET UP. STAY UP.", Film.Right, 44,
                            Film.ColumnWidth, 22, Display(40).Right());
    // A bite announces a return as a zombie even if the player's own state does not say so yet.
    DrawComeback(Film, bBitten || (Frame.State && Frame.State->IsZombie()), Age / RespawnSeconds);
}

void DrawKillcamOverlay(const FVornHudFrame& Frame, double Age)
{
    const FVornKillcamView& View = Frame.Player.KillcamView;
    const FFilm Film = DrawFilmBars(Frame, Age, 0.85, "REPLAY");
    const double Middle = Frame.Canvas.GetCenter().X;
    Film.Top.DrawTextFit(View.bRound ? "ROUND KILLCAM" : "KILLCAM", Middle, 22, Middle, 28, Display(44).Centered());

    // DrawKiller capitalizes only the name it is given, so the victim's is done here. Ending its
    // colors keeps a color code in it from running on into the words that follow.
    const std::string Lead =
        View.bRound ? Printf("%s WAS THE LAST HUNTER. KILLED BY", Capitals(VornUI::EndColorsAfter(View.VictimName)))
                    : "KILLED BY";
    DrawKiller(Film, Lead, View.KillerName.empty() ? "?" : View.KillerName, Palette::Team(View.bKillerZombie));

    // Held at 0, as a slightly negative time would print with a minus sign.
    Film.Bottom.DrawText(Printf("%.1f", FMath::Max(View.Seconds, 0)), Film.Right, 30, Display(64).Right());
    if (View.bSkippable)
        DrawSkipHint(Film, View.SkipKeyName.empty() ? "F" : View.SkipKeyName);
    else
        Film.Bottom.DrawText("NEW ROUND AFTER THE REPLAY", Film.Right, 128, Caption().Right());
}
} // namespace VornHUD
