#pragma once

#include "Engine/Widgets/Geometry.h"

// Where the HUD's panels go, in the units of its canvas. From 5:4 to 32:9, the regions that show together stay on the
// screen and clear of each other.
struct FVornHudLayout
{
    // With a rank badge the kill feed starts below it.
    static FVornHudLayout Compute(double Width, double Height, bool bRankBadge);

    FRect TopLeft, Events, TopCenter, Rank, Killfeed;
    // Down the middle: announcements, notices and the score popup.
    FRect BandA, BandB, BandC;
    FRect Compass, Chat, Ammo, Perf, Lagometer, Status, Reward, XpLine, Spectator, Banner;
    // The bars of the death screen and the killcam, and what moves out of their way.
    FRect FilmTop, FilmBottom, KillfeedFilm, ChatFilm;
};
