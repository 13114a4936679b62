#pragma once

#include "Hud/VornHudFrame.h"

namespace VornHUD
{
// Every player by team, best first. With more players than fit below Top, the whole board shrinks.
void DrawScoreboard(const FVornHudFrame& Frame, double Top, double Left, double Width);
// In the middle of the screen.
void DrawScoreboard(const FVornHudFrame& Frame, double Top);
} // namespace VornHUD
