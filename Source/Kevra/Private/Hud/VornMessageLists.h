#pragma once

#include "Hud/VornHudFrame.h"

// The two lists of recent lines that slide in and fade away. Each shows as many as its region has room for.
namespace VornHUD
{
// It stands on the region's bottom edge, and gives way to the chat input.
void DrawChat(const FVornHudFrame& Frame, const FRect& Region);
void DrawEventList(const FVornHudFrame& Frame);
} // namespace VornHUD
