#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"

#include <optional>

class ACharacter;

// All that the animation needs to know of a character in one frame.
struct FVornAnimSubject
{
    static FVornAnimSubject Of(const ACharacter& Character);

    bool bDedicatedServer = false;
    bool bZombieTeam = false;
    bool bArmed = true;
    // None when it is no character of the game's.
    FName WeaponArtName;
    // The same on every machine, so that all give a zombie the same look.
    int32 VarietySeed = 0;
    // Unknown without a player state.
    std::optional<int32> Health;

    double Yaw = 0;
    double AimPitch = 0;
    FRotator ViewRotation;
    FVector Velocity;
    // The bottom of the capsule.
    double FeetZ = 0;

    bool bInAir = false;
    bool bCrouched = false;
    bool bProne = false;
    float ProneAlpha = 0;
    float LeanAlpha = 0;
    float AimAlpha = 0;

    bool bClimbing = false;
    bool bLadder = false;
    // The share of the ladder or mantle clip to show.
    float ClimbProgress = 0;
    // Towards the ladder: a climber faces its rungs wherever he looks.
    std::optional<double> LadderYaw;

    // X is forward and Y to the right.
    FVector GetLocalVelocity() const { return FRotator(0, Yaw, 0).UnrotateVector(Velocity); }
};
