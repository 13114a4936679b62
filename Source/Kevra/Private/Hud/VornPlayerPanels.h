#pragma once

#include "Hud/VornHudFrame.h"

// The team, the health, the score and the streak.
class FVornHealthPanel
{
public:
    void DrawHealth(const FVornHudFrame& Frame, const AVornPlayerState& State);

private:
    void Update(const AVornPlayerState& State, double DeltaSeconds);

    // It follows the real health, and is -1 before the first frame.
    double ShownHealth = -1;
    bool bLowHealth = false;
};

// The way to the next level, along the bottom edge.
class FVornXpLine
{
public:
    void DrawXpLine(const FVornHudFrame& Frame, const AVornPlayerState& State);

private:
    // It follows the real share upwards, and is -1 before the first frame.
    double ShownFraction = -1;
};

namespace VornHUD
{
void DrawLowHealthVignette(const FVornHudFrame& Frame, const AVornPlayerState& State);
void DrawLevel(const FVornHudFrame& Frame, const AVornPlayerState& State);
// The streak reward that is next to be used.
void DrawRewardPrompt(const FVornHudFrame& Frame, const AVornPlayerState& State);
} // namespace VornHUD
