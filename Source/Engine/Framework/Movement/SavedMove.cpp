/*
 * Records the state a client's move starts from and decides whether two successive moves may
 * become one. SetMoveFor fills part of a move; its ticks, acceleration and end state must be set
 * elsewhere before CanCombineWith can judge it.
 */
#include "Engine/Framework/Movement/SavedMove.h"

#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"

FSavedMove_Character::FState FSavedMove_Character::FState::Of(const ACharacter& Character)
{
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    return {Character.GetActorLocation(), Movement.Velocity, Movement.GetMovementMode(), Character.bIsCrouched};
}

void FSavedMove_Character::SetMoveFor(const ACharacter& Character)
{
    const UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
    // This overwrites all flags, so a derived class has to add MoveFlag_Custom after calling this
    // method.
    Input.Flags = (Character.bPressedJump ? MoveFlag_Jump : 0) | (Movement.bWantsToCrouch ? MoveFlag_Crouch : 0);
    Input.ControlRotation = Character.GetControlRotation();
    Input.ControlRotation.Roll = 0;
    Start = FState::Of(Character);
    MaxSpeed = Movement.GetMaxSpeed();
}

bool FSavedMove_Character::CanCombineWith(const FSavedMove_Character& NewMove, const ACharacter& /*Character*/) const
{
    // A move with the jump flag is never merged. Control rotation is not compared, so turning the
    // view does not by itself prevent a merge.
    const bool bSameInput = Input.Flags == NewMove.Input.Flags && !(Input.Flags & MoveFlag_Jump) &&
                            Input.Acceleration == NewMove.Input.Acceleration && MaxSpeed == NewMove.MaxSpeed;
    // Going back to this move's start must undo nothing but its own motion.
    const bool bUneventful =
        End == NewMove.Start && Start.Mode == End.Mode && Start.bCrouched == End.bCrouched && !bReplayed;
    // Longer steps change speed a little differently, which would show as a twitch.
    const bool bSteady = Start.Velocity.Equals(End.Velocity, 1);
    // The sum must stay within what SerializeMove accepts: 8000 and 4000 ticks may merge, 8000 and
    // 5000 may not.
    return bSameInput && bUneventful && bSteady && Input.Ticks + NewMove.Input.Ticks <= FMoveInput::MaxTicks;
}

std::unique_ptr<FSavedMove_Character> FNetworkPredictionData_Client_Character::AllocateNewMove() const
{
    return std::make_unique<FSavedMove_Character>();
}
