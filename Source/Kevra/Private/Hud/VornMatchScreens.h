#pragma once

#include "Hud/VornHudFrame.h"

// Where the match stands.
namespace VornHUD
{
void DrawTopBar(const FVornHudFrame& Frame);
void DrawSpectatorLine(const FVornHudFrame& Frame);
void DrawRoundOver(const FVornHudFrame& Frame);
void DrawNewRound(const FVornHudFrame& Frame);
void DrawMapOver(const FVornHudFrame& Frame);
void DrawMapVote(const FVornHudFrame& Frame);
} // namespace VornHUD
