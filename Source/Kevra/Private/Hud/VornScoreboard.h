#pragma once

#include "Hud/VornHudFrame.h"

namespace VornHUD
{
// Every player by team, best first, from the top of the area. With more players than fit, the whole board shrinks.
// Answers its bottom edge.
double DrawScoreboard(const FVornHudFrame& Frame, const FRect& Area);
// In the middle of the screen, from Top to this far above the bottom.
FRect GetCenteredBoardArea(const FVornHudCanvas& Canvas, double Top, double Above = 0);
} // namespace VornHUD
