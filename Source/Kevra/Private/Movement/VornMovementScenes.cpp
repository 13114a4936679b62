/*
 * Drives the local character through scripted jumps and mantles picked by command-line switches,
 * and logs what came of them. Both scenes are stepped from outside and keep their progress in
 * members between steps, while a step whose switch is absent returns without touching the
 * character. The landing and planning callbacks change no state and just write a log line.
 */
#include "Movement/VornMovementScenes.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Movement/VornClimbComponent.h"

namespace
{
constexpr float JumpIntervalSeconds = 1;
constexpr float JumpHoldSeconds = 0.12f;
// Upward speeds: of a fall that counts as a jump, and of one that is near its top.
constexpr double JumpSpeed = 300;
constexpr double NearTopSpeed = 150;

constexpr FVector MantleStartRangeCm(105, 105, 200);
} // namespace

FVornJumpScenes::FVornJumpScenes()
    : bJump(CommandLine::HasSwitch<"VornTestJump">()), bCrouchJump(CommandLine::HasSwitch<"VornTestCrouchJump">())
{
}

// SinceJumpSeconds decides between pressing and releasing: at 0.05 the jump stays held, at 0.5 it
// is released, and at 1.2 on the ground a new one starts. At 1.2 in the air the release branch
// runs instead, so a long flight delays the next jump.
void FVornJumpScenes::Step(ACharacter& Character, float SinceJumpSeconds)
{
    if ((!bJump && !bCrouchJump) || !Character.IsLocallyControlled())
        return;

    if (bJump && SinceJumpSeconds > JumpIntervalSeconds && Character.GetCharacterMovement()->IsMovingOnGround())
        Character.Jump();
    else if (bJump && SinceJumpSeconds > JumpHoldSeconds)
        Character.StopJumping();

    if (bCrouchJump)
        StepCrouchJump(Character);
}

void FVornJumpScenes::OnLanded(double SpeedBefore, double SpeedAfter) const
{
    if (bJump)
        Log::Info("[jump] landing met %.0f cm/s, daarna %.0f", SpeedBefore, SpeedAfter);
}

void FVornJumpScenes::StepCrouchJump(ACharacter& Character)
{
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    const double FeetZ = Character.GetFeetLocation().Z;
    // The speed test keeps a walk off an edge from counting as a jump. The flag then holds the
    // takeoff height until the character is on the ground again.
    if (!bInTestJump && Movement.IsFalling() && Movement.Velocity.Z >= JumpSpeed)
    {
        bInTestJump = true;
        ++JumpCount;
        TakeoffFeetZ = HighestFeetZ = FeetZ;
    }
    if (!bInTestJump)
        return;

    // JumpCount went up at takeoff, so jump 1 is made standing and jump 2 crouched, which gives
    // pairs to compare.
    const bool bCrouchThisJump = JumpCount % 2 == 0;
    if (Movement.IsFalling())
    {
        HighestFeetZ = FMath::Max(HighestFeetZ, FeetZ);
        if (bCrouchThisJump && Movement.Velocity.Z < NearTopSpeed)
            Character.Crouch();
    }
    else if (Movement.IsMovingOnGround())
    {
        bInTestJump = false;
        Log::Info("[crouchjump] sprong %d, %s: voeten tot %.0f cm boven de afzet", JumpCount,
                  bCrouchThisJump ? "gehurkt bij de top" : "staand", HighestFeetZ - TakeoffFeetZ);
        Character.UnCrouch();
    }
}

FVornMantleScene::FVornMantleScene()
    : MantleIndex(CommandLine::GetInt<"VornTestMantle">()),
      bLogPlans(CommandLine::HasSwitch<"VornTestMantle">() || CommandLine::GetValue<"VornTestMantle">())
{
}

void FVornMantleScene::Step(ACharacter& Character, UVornClimbComponent& Climb, const FVornClimbVolumes& Map)
{
    if (!MantleIndex || bDone || !IsValidIndex(Map.Mantles, *MantleIndex) ||
        !Character.GetCharacterMovement()->IsMovingOnGround())
        return;

    const FVornMantle& Mantle = Map.Mantles[*MantleIndex];
    const FVector Location = Character.GetActorLocation();
    // Negative while the feet are below the ledge: feet at 0 and a box top at 120 give -120, which
    // the start message negates.
    const double AboveLedge = Character.GetFeetLocation().Z - Mantle.Box.Max.Z;
    // Steps in the air have returned above, so a started scene that gets here is on the ground,
    // and that ends the test.
    if (bStarted)
    {
        bDone = true;
        Climb.TestInput = {};
        Character.StopJumping();
        Log::Info("[mantle] test klaar: voeten %.0f cm t.o.v. de rand, %.0f cm (horizontaal) van het midden van het "
                  "volume, gehurkt %d",
                  AboveLedge, FVector::Dist2D(Location, Mantle.Box.GetCenter()), Character.bIsCrouched);
    }
    else if (Mantle.Box.ExpandBy(MantleStartRangeCm).IsInsideOrOn(Location))
    {
        bStarted = true;
        // Pushes against the edge normal, and stays set until the ending branch clears it.
        Climb.TestInput = -Mantle.GetEdgeNormal(Location);
        Character.Jump();
        Log::Info("[mantle] test: springen naar volume %d (rand op %.0f cm boven de voeten)", *MantleIndex,
                  -AboveLedge);
    }
}

void FVornMantleScene::OnMantlePlanned(bool bClear, bool bCrouch, const FVector& Target) const
{
    if (bLogPlans)
    {
        Log::Info("[mantle] start: rand %s, gehurkt %d, eindpunt %s", bClear ? "ja" : "nee (oud gedrag)", bCrouch,
                  ToString(Target));
    }
}
