#pragma once

#include "Hud/VornHudFrame.h"

// The two screens between film bars. Age is how long the screen has been up, in seconds.
namespace VornHUD
{
void DrawDeathScreen(const FVornHudFrame& Frame, double Age);
void DrawKillcamOverlay(const FVornHudFrame& Frame, double Age);
} // namespace VornHUD
