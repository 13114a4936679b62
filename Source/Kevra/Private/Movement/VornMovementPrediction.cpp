/*
 * Carries the jump state and the climbing flag through client prediction and server correction.
 * Each saved move keeps the jump state and marks whether the character was climbing. A rejected
 * move brings back the server's jump state, from which the replay goes on. The climb component
 * follows each autonomous move before the engine runs it, and follows the movement mode after a
 * correction. Simulated proxies are kept from falling on a local guess.
 */
#include "Movement/VornMovementPrediction.h"

#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Framework/Character.h"
#include "Movement/VornClimbComponent.h"
#include "Movement/VornMovementComponent.h"

namespace
{
FConsoleVariable CVarProxyHoldFloor("vorn.ProxyHoldFloor", 1,
                                    "1 = simulated proxies only fall when the server replicates them as falling (no "
                                    "local fall at ledges), 0 = engine default");

// Over a second of moves at 240 frames a second.
constexpr size_t MaxSavedMoves = 256;

// These moves and responses are only ever made by the game's own component.
UVornMovementComponent& GetMovement(const ACharacter& Character)
{
    return static_cast<UVornMovementComponent&>(*Character.GetCharacterMovement());
}
} // namespace

void FSavedMove_Vorn::SetMoveFor(const ACharacter& Character)
{
    FSavedMove_Character::SetMoveFor(Character);
    const UVornMovementComponent& Movement = GetMovement(Character);
    JumpState = Movement.JumpState;
    if (Movement.Climb && Movement.Climb->IsClimbing())
        Input.Flags |= VornMoveFlag_Climbing;
}

void FSavedMove_Vorn::PrepMoveFor(ACharacter& Character)
{
    // In a replay the state evolves from the one that the server sent.
    UVornMovementComponent& Movement = GetMovement(Character);
    if (!Movement.IsReplayingMoves())
        Movement.JumpState = JumpState;
    // Set in a replay too, since that is when GetMoveYaw reads it.
    Movement.MoveYaw = Input.ControlRotation.Yaw;
}

bool FSavedMove_Vorn::CanCombineWith(const FSavedMove_Character& NewMove, const ACharacter& Character) const
{
    const FVornJumpState& Next = static_cast<const FSavedMove_Vorn&>(NewMove).JumpState;
    // The timers differ from move to move, so only whether they run is compared. Merging across a
    // take-off or a landing would hide the change.
    if (JumpState.bJumpCycle != Next.bJumpCycle || (JumpState.LandTimerMs > 0) != (Next.LandTimerMs > 0))
        return false;

    const UVornMovementComponent& Movement = GetMovement(Character);
    // The step-up in the air is tested once for each falling step, so one long step could end
    // elsewhere than two short ones.
    if (Movement.IsBrantMovement() && Movement.IsFalling())
        return false;
    return FSavedMove_Character::CanCombineWith(NewMove, Character);
}

FNetworkPredictionData_Client_Vorn::FNetworkPredictionData_Client_Vorn()
{
    MaxSavedMoveCount = MaxSavedMoves;
}

std::unique_ptr<FSavedMove_Character> FNetworkPredictionData_Client_Vorn::AllocateNewMove() const
{
    return std::make_unique<FSavedMove_Vorn>();
}

void FVornMoveResponseDataContainer::ServerFillResponseData(const UCharacterMovementComponent& Movement)
{
    FCharacterMoveResponseDataContainer::ServerFillResponseData(Movement);
    JumpState = static_cast<const UVornMovementComponent&>(Movement).JumpState;
}

void FVornMoveResponseDataContainer::Serialize(FNetArchive& Ar)
{
    FCharacterMoveResponseDataContainer::Serialize(Ar);
    // An accepted move needs no state, which saves bandwidth. The base class goes first, because
    // the reader must know bGoodMove before it can tell whether a state follows.
    if (!bGoodMove)
        Ar(JumpState);
}

std::unique_ptr<FNetworkPredictionData_Client_Character> UVornMovementComponent::MakePredictionData() const
{
    return std::make_unique<FNetworkPredictionData_Client_Vorn>();
}

std::unique_ptr<FCharacterMoveResponseDataContainer> UVornMovementComponent::MakeMoveResponse() const
{
    return std::make_unique<FVornMoveResponseDataContainer>();
}

void UVornMovementComponent::ClientHandleMoveResponse(const FCharacterMoveResponseDataContainer& Response)
{
    // Taken over before the base class handles the correction, so that the old moves are replayed
    // from the server's state.
    if (!Response.bGoodMove)
        JumpState = static_cast<const FVornMoveResponseDataContainer&>(Response).JumpState;
    UCharacterMovementComponent::ClientHandleMoveResponse(Response);
}

void UVornMovementComponent::OnCorrected()
{
    // A correction can change the movement mode, and a climb state that did not follow would no
    // longer fit it.
    if (Climb)
        Climb->MatchMovementMode();
}

void UVornMovementComponent::MoveAutonomous(float DeltaTime, uint8 Flags, const FVector& NewAcceleration)
{
    if (Climb)
    {
        // Turns the acceleration back into an input of length 1 at most: 1000 out of a maximum of
        // 2000 becomes 0.5.
        const FVector Input = (NewAcceleration / FMath::Max(GetMaxAcceleration(), 1)).GetClampedToMaxSize(1);
        // Comes before the engine's move, so that the move already runs with the climb that this
        // input starts, steers or ends.
        Climb->FollowMove(DeltaTime, Input, Flags & VornMoveFlag_Climbing);
    }
    UCharacterMovementComponent::MoveAutonomous(DeltaTime, Flags, NewAcceleration);
}

void UVornMovementComponent::SimulateMovement(float DeltaTime)
{
    // Read before the base class moves the proxy, because that step may be the one that starts the
    // fall.
    const bool bWasOnGround = IsMovingOnGround();
    UCharacterMovementComponent::SimulateMovement(DeltaTime);

    // Coasting over a ledge is a guess; the player may well have stopped at it.
    const EMovementMode Replicated = GetReplicatedMovementMode();
    if (bWasOnGround && IsFalling() && Replicated != MOVE_Falling && CVarProxyHoldFloor.GetBool())
    {
        // The fall's first downward speed is dropped along with the mode, or it would linger on
        // the ground.
        Velocity.Z = 0;
        // When no mode has been replicated, walking is the fallback, as the proxy was on the
        // ground a step ago.
        SetMovementMode(Replicated == MOVE_None ? MOVE_Walking : Replicated);
    }
}
