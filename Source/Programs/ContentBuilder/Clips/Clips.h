#pragma once

#include "Figures/Pose.h"

#include <functional>

class FOutput;

struct FClip
{
    std::string Name;
    double Seconds;
    // Progress runs from 0 to 1; a loop ends as it began.
    std::function<FFigurePose(double Progress)> At;
};

using FClips = std::vector<FClip>;

FClips GetBodyClips();
FClips GetFirstPersonClips();

void BuildBodyClips(FOutput& Output);
void BuildFirstPersonClips(FOutput& Output);

// Where the camera stands in the figure space of the arms, and how far the game shifts arms that are not aiming.
constexpr FVector FirstPersonEye(14.1, 0, 169);
constexpr FVector FirstPersonHipOffset(6, 0.5, -1.5);

constexpr FHandShape Claw{15, 11, 13, {0.8, -0.4, -0.45}, {0.45, -0.65, -0.6}};

// A sine that makes one turn as Cycles grows by 1.
inline double Wave(double Cycles)
{
    return std::sin(2 * Pi * Cycles);
}

// The height of a hand or foot on a ladder, about its mean, and how far it has left the rungs (0 to 1).
struct FRungStep
{
    double Height, Lift;
};
FRungStep StepOnLadder(double Phase);
