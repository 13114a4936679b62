#pragma once

#include "Hud/VornHudFrame.h"

// Where the match stands.
namespace VornHUD
{
void DrawTopBar(const FVornHudFrame& Frame);
void DrawSpectatorLine(const FVornHudFrame& Frame);
void DrawRoundOver(const FVornHudFrame& Frame);
void DrawNewRound(const FVornHudFrame& Frame);

// These two cover the screen, and answer how far down their scoreboard or their cards reach.
double DrawMapOver(const FVornHudFrame& Frame);
double DrawMapVote(const FVornHudFrame& Frame);
} // namespace VornHUD
