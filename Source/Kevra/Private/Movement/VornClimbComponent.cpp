/*
 * Runs the climb state shared by ladders and mantles, and turns it into movement input and flying
 * mode. On the controlling machine, Tick reads the player's input, starts or checks a climb, and
 * replaces the input with steering before the movement component ticks. FollowMove takes the same
 * decisions from the input of a sent or replayed move. EnterClimb and TakeHold change the fly
 * settings, and LetGo puts them back, so the two sides have to alternate.
 */
#include "Movement/VornClimbComponent.h"

#include "Engine/Framework/Controller.h"
#include "Engine/World/CapsuleComponent.h"
#include "Game/VornCharacter.h"
#include "Movement/VornMovementComponent.h"

namespace
{
constexpr float LadderSpeed = 160;
constexpr float MantleSpeed = 380;
constexpr float ClimbBraking = 4000;
constexpr float RegrabSeconds = 0.6f;
// Only steering has a vertical part, so it tells the server that the player has taken hold of something.
constexpr double SteeringInputZ = 0.2;

// Acts only for the local player who is aiming. The flag is cleared here at once, and a client
// also tells the server.
void StopAiming(ACharacter& Character)
{
    AVornCharacter* Player = Cast<AVornCharacter>(&Character);
    if (!Player || !Player->IsLocallyControlled() || !Player->bAiming)
        return;
    Player->bAiming = false;
    if (!Player->HasAuthority())
        Player->ServerSetAiming(false);
}
} // namespace

UVornClimbComponent::UVornClimbComponent()
{
    bCanEverTick = true;
}

void UVornClimbComponent::BeginPlay()
{
    Character = Cast<ACharacter>(GetOwner());
    if (!Character)
        return;
    Movement = Character->GetCharacterMovement();
    // Movement has to tick after this component, or it would use the player's raw input before
    // Steer has replaced it.
    Movement->AddTickPrerequisite(this);
    if (UVornMovementComponent* VornMovement = Cast<UVornMovementComponent>(Movement))
        VornMovement->Climb = this;
}

void UVornClimbComponent::Tick(float DeltaSeconds)
{
    // The lock keeps the volumes alive until the end of the tick, even if their owner drops them
    // meanwhile.
    const std::shared_ptr<const FVornClimbVolumes> Map = Volumes.lock();
    if (!Character || !Map)
        return;

    // Comes before the check for local control, because watched characters need it too.
    UpdateAnimState(*Map, DeltaSeconds);
    bMantleBlocked = bMantleBlocked && Movement->IsFalling();
    // Something else has changed the movement mode, so the climb is over. Only the state and fly
    // settings are reset; the new mode stays.
    if (IsClimbing() && !Movement->IsFlying())
        LetGo();
    if (!Character->IsLocallyControlled())
        return;

    // Has to be read before Steer, which throws the pending input away.
    const FVector Input = ReadInput(*Map);
    RegrabCooldown = FMath::Max(RegrabCooldown - DeltaSeconds, 0.0f);
    if (IsClimbing())
        CheckClimb(*Map, DeltaSeconds);
    else
        TryStartClimb(*Map, Input, true);

    // Already in the frame of the grab, so that the server grabs in the same move.
    if (ClimbState == EVornClimbState::Mantle)
        return Steer(GetMantleSteering());
    if (ClimbState != EVornClimbState::Ladder)
        return;
    // No steering means that the player steps off at the foot, so he goes on walking instead of
    // falling.
    if (const std::optional<FVector> Steering = GetLadderSteering(Input))
        Steer(*Steering);
    else
        ExitClimb(true);
}

void UVornClimbComponent::FollowMove(float DeltaTime, const FVector& Input, bool bWasClimbing)
{
    const std::shared_ptr<const FVornClimbVolumes> Map = Volumes.lock();
    if (!Map)
        return;

    // A replay goes over time that was counted before, and repeats only the grabs that were allowed then.
    const bool bReplay = Movement->IsReplayingMoves();
    // Passed on to CheckClimb, so that a replay adds no time to the mantle a second time.
    const float NewSeconds = bReplay ? 0 : DeltaTime;
    RegrabCooldown = FMath::Max(RegrabCooldown - DeltaTime, 0.0f);
    if (bReplay && bWasClimbing)
    {
        RegrabCooldown = 0;
        bMantleBlocked = false;
    }

    if (IsClimbing() && !Movement->IsFlying())
        LetGo();
    if (!IsClimbing())
    {
        // Ordinary input is level. A vertical part of 0.5, up or down, passes the limit of 0.2 and
        // allows a grab; 0.1 does not.
        if (FMath::Abs(Input.Z) > SteeringInputZ)
            TryStartClimb(*Map, Input, false);
        return;
    }

    CheckClimb(*Map, NewSeconds);
    // The climb goes on here, but the move was sent by a client that was not climbing. CheckClimb
    // comes first, so that a climb which has just ended by itself is not ended twice.
    if (IsClimbing() && !bWasClimbing)
        ExitClimb(ClimbState == EVornClimbState::Ladder && IsAtLadderFoot());
}

void UVornClimbComponent::MatchMovementMode()
{
    // Uses TakeHold and not EnterClimb, which would zero the velocity. The box and normals are
    // still those of the last climb.
    if (IsClimbing() && !Movement->IsFlying())
        LetGo();
    else if (!IsClimbing() && Movement->IsFlying() && LastClimb != EVornClimbState::None)
        TakeHold(LastClimb);
}

FVornClimber UVornClimbComponent::GetClimber() const
{
    const FCollisionShape Capsule = Character->GetCapsuleComponent()->GetCollisionShape();
    return {Character->GetActorLocation(), Capsule.Radius, Capsule.HalfHeight};
}

double UVornClimbComponent::GetViewPitch() const
{
    // Brings the angle into the range from -180 to 180: looking down by 10 degrees may arrive as
    // 350 and becomes -10.
    return FRotator::NormalizeAxis(Character->GetBaseAimRotation().Pitch);
}

// What the player presses in this frame: the last frame's input would be this component's own steering.
FVector UVornClimbComponent::ReadInput(const FVornClimbVolumes& Map)
{
    // The controller must tick first for its input to be from this frame. When the character
    // changes hands, the dependency moves to the new controller.
    if (Character->GetController() != LastController)
    {
        RemoveTickPrerequisite(LastController);
        LastController = Character->GetController();
        AddTickPrerequisite(LastController);
    }

    MantleScene.Step(*Character, *this, Map);
    if (!TestInput.IsZero())
    {
        Character->ConsumeMovementInputVector();
        Character->AddMovementInput(TestInput);
    }
    // Reads without consuming, so the input still moves the character if no climb starts.
    return Character->GetPendingMovementInputVector().GetClampedToMaxSize(1);
}

void UVornClimbComponent::Steer(const FVector& Steering)
{
    Character->ConsumeMovementInputVector();
    Character->AddMovementInput(Steering.GetClampedToMaxSize(1));
}

bool UVornClimbComponent::TryStartClimb(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal)
{
    if (!Movement->IsMovingOnGround() && !Movement->IsFalling())
        return false;
    // The ladder wins where both are in reach, as the ledge is tried only when no ladder was
    // grabbed.
    return TryGrabLadder(Map, Input, bLocal) || TryGrabLedge(Map, Input, bLocal);
}

void UVornClimbComponent::EnterClimb(EVornClimbState Kind, const FBox& Box, const FVector& Normal,
                                     const FVector& Contact)
{
    ClimbBox = Box;
    ClimbNormal = Normal;
    SurfaceNormal = Contact.GetSafeNormal();
    TakeHold(Kind);
    // Without this the speed of the run or fall would carry on into the climb.
    Movement->Velocity = {};
    Movement->SetMovementMode(MOVE_Flying);
    StopAiming(*Character);
}

void UVornClimbComponent::TakeHold(EVornClimbState Kind)
{
    ClimbState = LastClimb = Kind;
    // Call only when not climbing. A second call would save the climb's own speed, such as 160, as
    // the normal one, and LetGo would then restore that.
    SavedMaxFlySpeed = Movement->MaxFlySpeed;
    SavedBrakingDecelerationFlying = Movement->BrakingDecelerationFlying;
    Movement->MaxFlySpeed = Kind == EVornClimbState::Ladder ? LadderSpeed : MantleSpeed;
    Movement->BrakingDecelerationFlying = ClimbBraking;
}

void UVornClimbComponent::LetGo()
{
    // LastClimb is left alone, since MatchMovementMode may need it to take hold again.
    ClimbState = EVornClimbState::None;
    Movement->MaxFlySpeed = SavedMaxFlySpeed;
    Movement->BrakingDecelerationFlying = SavedBrakingDecelerationFlying;
}

void UVornClimbComponent::LeaveLadder()
{
    LetGo();
    // Set after a jump off, so that the ladder is not taken again straight away. Tick and
    // FollowMove count it down.
    RegrabCooldown = RegrabSeconds;
}

void UVornClimbComponent::ExitClimb(bool bToWalking)
{
    LetGo();
    Movement->SetMovementMode(bToWalking ? MOVE_Walking : MOVE_Falling);
}

void UVornClimbComponent::CheckClimb(const FVornClimbVolumes& Map, float DeltaTime)
{
    // Callers make sure that a climb is going on; with None this would run the mantle check.
    if (ClimbState == EVornClimbState::Ladder)
        CheckLadder(Map);
    else
        CheckMantle(DeltaTime);
}
