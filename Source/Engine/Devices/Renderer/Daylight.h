#pragma once

#include "Engine/Core/Math.h"

struct FSceneFrame;

// The few colours that stand for a frame's sun, atmosphere and clouds, as red, green and blue. A light of 1 makes a
// white surface that faces it as bright as 1.
struct FDaylight
{
    explicit FDaylight(const FSceneFrame& Frame);

    FVector Sun;
    FVector AmbientAbove;
    // What the ground throws back.
    FVector AmbientBelow;

    FVector Zenith;
    FVector Horizon;
    FVector GlowAroundSun;
    FVector SunDisc;
    FVector CloudAmbient;
};
