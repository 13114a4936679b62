#pragma once

#include "Hud/VornHudFrame.h"

// What the local player carries, at the lower right.
namespace VornHUD
{
// Answers how far to the left its row of key hints reaches.
double DrawWeaponPanel(const FVornHudFrame& Frame, const AVornCharacter& Character);
// The extra ammunition, and the time that the player's devices have left.
void DrawEquipmentPanel(const FVornHudFrame& Frame, const AVornCharacter& Character);
} // namespace VornHUD
