#pragma once

#include "Engine/Core/Vector.h"

#include <optional>

class ACharacter;
class UVornClimbComponent;
struct FVornClimbVolumes;

// -VornTestJump: the character jumps every second and logs its landings.
// -VornTestCrouchJump: logs how high its feet come, crouching at the top of every second jump.
class FVornJumpScenes
{
public:
    FVornJumpScenes();

    void Step(ACharacter& Character, float SinceJumpSeconds);
    void OnLanded(double SpeedBefore, double SpeedAfter) const;

private:
    void StepCrouchJump(ACharacter& Character);

    const bool bJump;
    const bool bCrouchJump;
    bool bInTestJump = false;
    int32 JumpCount = 0;
    double TakeoffFeetZ = 0;
    double HighestFeetZ = 0;
};

// -VornTestMantle=N: a character near mantle volume N jumps at it and logs where it ends up.
class FVornMantleScene
{
public:
    FVornMantleScene();

    void Step(ACharacter& Character, UVornClimbComponent& Climb, const FVornClimbVolumes& Map);
    void OnMantlePlanned(bool bClear, bool bCrouch, const FVector& Target) const;

private:
    const std::optional<int32> MantleIndex;
    const bool bLogPlans;
    bool bStarted = false;
    bool bDone = false;
};
