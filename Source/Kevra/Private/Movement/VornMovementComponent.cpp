/*
 * Gives player-controlled characters their own rules for speed, jumping, falling and landing, and
 * hands other cases to the base class. A move first ages the jump state and then runs the engine's
 * movement. Taking off restarts that state; the landing cost, the friction, the height of the next
 * jump and the step-up in the air depend on it. The climb component takes part in jumps off a
 * ladder and in crouching during a mantle.
 */
#include "Movement/VornMovementComponent.h"

#include "Armory/VornGameplayTuning.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Stats.h"
#include "Engine/Framework/Character.h"
#include "Engine/World/CapsuleComponent.h"
#include "Movement/VornClimbComponent.h"

namespace
{
FConsoleVariable CVarBrantMovement(
    "vorn.BrantMovement", 1,
    "1 = Brant-beweging (Pelk-versnelling, strafejumps, landingsdip), 0 = gewone engine-beweging");
FConsoleVariable CVarAirStepUp("vorn.AirStepUp", 1,
                               "1 = Brant air step-up: while jumping you can step up to 18 inch onto a ledge (never "
                               "above take-off + 39 inch), 0 = off. Must match on server and client.");

constexpr float GroundAccel = 9;
constexpr float AirAccel = 1;

constexpr double LadderJumpSpeed = 128 * CmPerInch;
constexpr double LadderJumpLift = 0.75;

constexpr double AirStepReachCm = 4;
constexpr double AirStepMinRoomCm = 1;
constexpr double AirStepMaxWallNormalZ = 0.3;
// Above the ledge that the down sweep found.
constexpr double AirStepLiftCm = 0.1;
} // namespace

void UVornMovementComponent::Tick(float DeltaSeconds)
{
    JumpScenes.Step(*CharacterOwner, JumpState.SinceJumpSeconds);
    UCharacterMovementComponent::Tick(DeltaSeconds);
}

bool UVornMovementComponent::IsBrantMovement() const
{
    return CVarBrantMovement.GetBool() && CharacterOwner->IsPlayerControlled();
}

float UVornMovementComponent::GetGravityZ() const
{
    return IsFalling() ? GetFallGravityZ() : UCharacterMovementComponent::GetGravityZ();
}

float UVornMovementComponent::GetFallGravityZ() const
{
    const float Scale = IsBrantMovement() ? UVornGameplayTuning::Get()->AirGravityScale : 1;
    return UCharacterMovementComponent::GetGravityZ() * Scale;
}

double UVornMovementComponent::GetMoveYaw() const
{
    // In a replay the control rotation is the present view, not the one the old move was made
    // with, so the saved yaw is used.
    return IsReplayingMoves() ? MoveYaw : CharacterOwner->GetControlRotation().Yaw;
}

bool UVornMovementComponent::IsOnLadder() const
{
    // The movement mode and the climb state must agree, as one can change before the other.
    return IsFlying() && Climb && Climb->ClimbState == EVornClimbState::Ladder;
}

// Brant lets a crouched player walk off a ledge too.
bool UVornMovementComponent::CanWalkOffLedges() const
{
    return IsBrantMovement() ? bCanWalkOffLedges : UCharacterMovementComponent::CanWalkOffLedges();
}

bool UVornMovementComponent::CanCrouchInCurrentState() const
{
    // A mantle under a low roof must crouch on its way up, whatever the base class says about the
    // current mode.
    return (Climb && Climb->IsMantlingUnderRoof()) || UCharacterMovementComponent::CanCrouchInCurrentState();
}

FVector UVornMovementComponent::GetFallingLateralAcceleration() const
{
    // CalcVelocity limits the air acceleration itself, so the wish goes in at full strength,
    // without its vertical part.
    return IsBrantMovement() ? Acceleration.Horizontal() : UCharacterMovementComponent::GetFallingLateralAcceleration();
}

void UVornMovementComponent::PerformMovement(float DeltaTime)
{
    // Aged first, so that a jump or landing in this move sees timers that include the move's own
    // time.
    JumpState.Advance(DeltaTime);
    UCharacterMovementComponent::PerformMovement(DeltaTime);
}

void UVornMovementComponent::CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration)
{
    if (!IsBrantMovement() || IsFlying())
        return UCharacterMovementComponent::CalcVelocity(DeltaTime, Friction, BrakingDeceleration);

    const FVector WishDir = Acceleration.GetSafeNormal2D();
    // How far the stick is pushed, from 0 to 1. The lower bound on the divisor prevents a division
    // by zero.
    const float Analog = static_cast<float>(FMath::Min(Acceleration.Size2D() / FMath::Max(GetMaxAcceleration(), 1), 1));
    if (IsFalling())
    {
        // No friction and no scaling by direction in the air, so speed gained there is kept.
        Velocity = VornPelkAccelerate(Velocity, WishDir, GetMaxSpeed() * Analog, AirAccel, DeltaTime);
        return;
    }

    const UVornGameplayTuning& Tuning = *UVornGameplayTuning::Get();
    const float MaxSpeed = GetMaxSpeed() * VornDirectionSpeedScale(WishDir, GetMoveYaw(), Tuning.BackpedalSpeedScale,
                                                                   Tuning.StrafeSpeedScale);
    // Friction goes first, and acceleration then fills the gap. At full speed, 9 outweighs a
    // friction of 5.5 and the runner keeps his pace. Just after a landing, 2.5 times 5.5 is 13.75,
    // which holds him to about 0.65 of it.
    Velocity = VornPelkFriction(Velocity, DeltaTime, JumpState.GetLandFactor(), MaxSpeed);
    Velocity = VornPelkAccelerate(Velocity, WishDir, MaxSpeed * Analog, GroundAccel, DeltaTime);
}

bool UVornMovementComponent::CanAttemptJump() const
{
    return IsOnLadder() || UCharacterMovementComponent::CanAttemptJump();
}

bool UVornMovementComponent::DoJump()
{
    // Bots pass this test on a ladder too, so they jump off it in the same way as players.
    if (!IsOnLadder() && !IsBrantMovement())
        return UCharacterMovementComponent::DoJump();
    if (!JumpState.MayJumpAgain())
        return false;

    if (IsOnLadder())
    {
        JumpOffLadder();
        return true;
    }

    // The jump velocity only says whether the character may jump: it is 0 on a mounted gun.
    if (!CharacterOwner->CanJump() || JumpZVelocity <= 0)
        return false;
    // Worked out before TakeOff, which clears the landing timer and switches to falling:
    // afterwards neither the landing's effect nor the ground's gravity would count.
    Velocity.Z = JumpState.GetJumpSpeed(GetGravityZ());
    TakeOff();
    return true;
}

// Where the player looks; or, when that is at the ladder, its mirror image.
void UVornMovementComponent::JumpOffLadder()
{
    const FVector View = FRotator(CharacterOwner->GetControlRotation().Pitch, GetMoveYaw(), 0).Vector();
    const FVector& Face = Climb->SurfaceNormal;
    FVector Away = View.GetSafeNormal2D();
    if (View.Dot(Face) < 0)
        Away = (Away - Face * (2 * Away.Dot(Face))).GetSafeNormal();

    Velocity = Away * LadderJumpSpeed;
    // A fresh jump state has a land factor of 1, so an earlier landing does not weaken this jump.
    // Height goes with the square of speed: 0.75 of the speed gives about 0.56 of the height.
    Velocity.Z = LadderJumpLift * FVornJumpState().GetJumpSpeed(GetGravityZ());
    // TakeOff follows, so that the mode ends as falling whatever leaving the ladder sets.
    Climb->LeaveLadder();
    TakeOff();
}

void UVornMovementComponent::TakeOff()
{
    JumpState.TakeOff(GetLocation().Z);
    SetMovementMode(MOVE_Falling);
}

void UVornMovementComponent::ProcessLanded(float RemainingTime)
{
    const float SpeedKept = IsBrantMovement() ? JumpState.Land(GetLocation().Z) : 1;
    // Shown once, not again for each replay. It needs the speed from before the loss, so it comes
    // ahead of the scaling.
    if (SpeedKept < 1 && !IsReplayingMoves())
        JumpScenes.OnLanded(Velocity.Size2D(), Velocity.Size2D() * SpeedKept);
    Velocity *= SpeedKept;
    UCharacterMovementComponent::ProcessLanded(RemainingTime);
}

void UVornMovementComponent::PhysFalling(float DeltaTime)
{
    UCharacterMovementComponent::PhysFalling(DeltaTime);
    // Tested after the engine's own step, which may already have landed the character. Walking off
    // an edge without a recent jump gives no step-up.
    if (IsFalling() && JumpState.bJumpCycle && CVarAirStepUp.GetBool() && IsBrantMovement())
        TryAirStepUp();
}

// A jump that runs into a wall steps onto it, if its top is no higher than a step, nor than the jump would have come.
void UVornMovementComponent::TryAirStepUp()
{
    STAT_SCOPE("VornAirStepUp");
    const FVector Wish = Acceleration.GetSafeNormal2D();
    const FVector Ahead = (Wish.IsZero() ? Velocity.GetSafeNormal2D() : Wish) * AirStepReachCm;
    const FVector Start = GetLocation();
    // With a take-off at 100 the limit is 199.06. At 120 the room is cut to the step's 45.72 cm;
    // at 180 only 19.06 cm is left.
    const double Room =
        FMath::Min(JumpState.TakeoffZ + FVornJumpState::JumpHeightCm - Start.Z, FVornJumpState::StepHeightCm);
    if (Ahead.IsZero() || Room < AirStepMinRoomCm)
        return;

    // It must be a wall, within about 17 degrees of upright; a gentler slope is left to the normal
    // movement.
    const FHitResult Wall = Capsule->TestMove(Start, Start + Ahead);
    if (!Wall.bBlockingHit || Wall.bStartPenetrating || FMath::Abs(Wall.ImpactNormal.Z) > AirStepMaxWallNormalZ)
        return;

    const FVector Raised = Start + FVector(0, 0, Room);
    // The way up and then the way forward must both be free, or the capsule would pass through a
    // ceiling or into a higher wall.
    if (Capsule->TestMove(Start, Raised).bBlockingHit || Capsule->TestMove(Raised, Raised + Ahead).bBlockingHit)
        return;

    const FHitResult Ledge = Capsule->TestMove(Raised + Ahead, Start + Ahead - FVector(0, 0, MaxFloorGapCm));
    if (Ledge.bStartPenetrating || !IsWalkable(Ledge) || Ledge.Location.Z < Start.Z)
        return;

    SetLocation(Ledge.Location + FVector(0, 0, AirStepLiftCm));
    // Upward speed would lift the character off the ledge again. The landing then costs speed like
    // any other.
    Velocity.Z = FMath::Min(Velocity.Z, 0.0);
    ProcessLanded(0);
}
