#pragma once

#include "Hud/VornHudCanvas.h"
#include "Hud/VornHudLayout.h"

class AVornCharacter;
class AVornGameState;
class AVornPlayerController;
class AVornPlayerState;
class UWorld;

// What the panels of one frame draw on, and what they draw from.
struct FVornHudFrame
{
    FVornHudFrame Faded(double Alpha, FVector2D Slide = {}) const
    {
        return {Canvas.Faded(Alpha, Slide), Layout, World, Match, Player, State, Character, Now};
    }

    FVornHudCanvas Canvas;
    const FVornHudLayout& Layout;
    const UWorld& World;
    const AVornGameState& Match;
    AVornPlayerController& Player;
    // The local player's. Either may be missing.
    const AVornPlayerState* State;
    const AVornCharacter* Character;
    // Platform time.
    double Now;
};
