#pragma once

#include "Clips/Clips.h"
#include "Clips/Handling.h"

// The poses that third-person clips are made of. T is the progress of a loop.

enum class EBearing
{
    Hunter, // Bladed behind a Thompson; the game lays the arms of the weapon in hand over it.
    Zombie, // Hunched, and reaching.
};

struct FGait
{
    const char* Name;
    double Speed;       // Must be the speed at which the game plays the clip at rate 1.
    double Seconds;     // For a step with each foot.
    double GroundShare; // The part of that time that one foot is down.
    double HipHeight;
    double Lift; // Of the swinging foot.
    double Lean; // Degrees, into the movement.
};

constexpr double StandingHipHeight = 93;
constexpr double CrouchingHipHeight = 56;

FFigurePose Standing(EBearing Bearing, double T, double HipHeight = StandingHipHeight);
// Heading is in degrees to the right of straight ahead.
FFigurePose Striding(EBearing Bearing, const FGait& Gait, double Heading, double T);
FFigurePose Airborne(EBearing Bearing, double T);
// Effort is 0 at rest and 1 when crawling.
FFigurePose Prone(EBearing Bearing, double Heading, double Effort, double T);
FFigurePose OnAllFours(EBearing Bearing);

// Where a standing hunter carries the weapon.
FTransform CarriedBy(const FFigurePose& Pose, const FWeapon& Weapon);
// An open hand, palm down.
FHandPose Reaching(Skeleton::ESide Side, const FVector& Point, double Rise, const FHandShape& Shape = Claw);
