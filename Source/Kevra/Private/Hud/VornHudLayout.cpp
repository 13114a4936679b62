/*
 * Computes the rectangles of the HUD's panels from the canvas size alone, keeping no state between
 * calls. Side panels hang from the margins and middle ones are centred, with widths that are a
 * share of the screen up to a limit. Some rectangles are derived from earlier ones, so the order
 * of the assignments matters.
 */
#include "Hud/VornHudLayout.h"

FVornHudLayout FVornHudLayout::Compute(double Width, double Height, bool bRankBadge)
{
    using FMath::Max, FMath::Min;
    constexpr double Margin = 40, Top = 26, Gap = 12;
    const auto Centered = [&](double Y, double W, double H) { return FRect{(Width - W) / 2, Y, W, H}; };
    const auto AtRight = [&](double Y, double W, double H) { return FRect{Width - Margin - W, Y, W, H}; };

    FVornHudLayout Layout;
    Layout.TopLeft = {Margin, Top, Min(0.26 * Width, 320), 134};
    Layout.Events = {Margin, 170, Min(0.26 * Width, 420), 110};
    Layout.TopCenter = Centered(Top, 432, 92);
    Layout.Perf = AtRight(3, Min(0.34 * Width, 420), 20);
    Layout.Rank = AtRight(Top, Min(0.22 * Width, 300), 58);

    const double BesideTopBar = Width - Margin - Layout.TopCenter.GetRight() - Gap;
    // At 1600 wide the share decides, 448. At 1125 it would be 315, but only 294.5 are free beside
    // the top bar.
    const double KillfeedWidth = Max(Min(BesideTopBar, Min(0.28 * Width, 460)), 0);
    Layout.Killfeed = AtRight(bRankBadge ? Layout.Rank.GetBottom() + 10 : Top, KillfeedWidth, 175);

    // The wider neighbour is taken off both sides to keep the band centred: 1600 - 2 * (448 + 64)
    // = 576.
    const double BandWidth = Max(Width - 2 * (Max(Layout.Events.Width, KillfeedWidth) + 64), 300);
    Layout.BandA = Centered(150, BandWidth, 96);
    Layout.BandB = Centered(254, BandWidth, 118);
    Layout.BandC = Centered(380, 300, 50);

    Layout.Compass = {Margin, Height - 204, 164, 164};
    Layout.Chat = {Margin, Height - 355, Min(0.4 * Width, 620), 135};
    Layout.Ammo = AtRight(Height - 232, 300, 190);
    Layout.Status = AtRight(Layout.Ammo.Y - 84, 300, 72);
    Layout.Banner = Centered(Height - 210, Min(Width - 728, 760), 40);
    Layout.Spectator = Centered(Height - 128, Min(Width - 80, 660), 92);
    Layout.Reward = Centered(Height - 104, Min(Width - 712, 460), 36);
    Layout.XpLine = Centered(Height - 30, Min(Width - 712, 520), 26);
    Layout.Lagometer = {Layout.Ammo.X - 132, Layout.XpLine.Y - 36, 120, 30};

    Layout.FilmTop = {0, 0, Width, 92};
    Layout.FilmBottom = {0, Height - 188, Width, 188};
    Layout.KillfeedFilm = AtRight(112, KillfeedWidth, 175);
    Layout.ChatFilm = Layout.Chat;
    // Lifts the chat only if it would reach into the lower bar. At height 900 it stays at 545, as
    // the limit is 565.
    Layout.ChatFilm.Y = Min(Layout.Chat.Y, Layout.FilmBottom.Y - Gap - Layout.Chat.Height);
    return Layout;
}
