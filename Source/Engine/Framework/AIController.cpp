/*
 * Steers a pawn along a path from the navigation system. MoveToLocation finds the path and stores
 * a follower for it; each Tick then asks the follower for a direction, passes that on as movement
 * input, and turns the view and the pawn. An empty answer from the follower ends the move.
 */
#include "Engine/Framework/AIController.h"

#include "Engine/Framework/NavigationSystem.h"
#include "Engine/Framework/Pawn.h"
#include "Engine/World/PrimitiveComponent.h"

namespace
{
// How quickly the view swings after a bend in the path, per second.
constexpr double WalkTurnSpeed = 10;

FCollisionShape GetShape(const APawn& Pawn)
{
    const auto* Root = Cast<UPrimitiveComponent>(Pawn.GetRootComponent());
    return Root ? Root->GetCollisionShape() : FCollisionShape();
}
} // namespace

bool AAIController::MoveToLocation(const FVector& Goal, double AcceptanceRadiusCm)
{
    // The old move goes first, so a failed request leaves the pawn idle.
    StopMovement();
    if (!GetPawn())
        return false;

    // The pawn's own radius is added because distance is measured from its centre: a radius of 50
    // for a pawn of 34 gives 84.
    if (std::optional<FNavPath> Path = GetWorld()->GetSubsystem<UNavigationSystem>().FindPath(GetPawnFeet(), Goal))
        Move.emplace(std::move(*Path), AcceptanceRadiusCm + GetShape(*GetPawn()).Radius);
    return Move.has_value();
}

void AAIController::Tick(float DeltaSeconds)
{
    if (!GetPawn())
        return;
    // Sets MoveDirection, which the turn below reads in the same tick.
    FollowPath(DeltaSeconds);
    UpdateControlRotation(DeltaSeconds);
    GetPawn()->FaceRotation(GetControlRotation());
}

void AAIController::FollowPath(float DeltaSeconds)
{
    const std::optional<FVector> Direction = Move ? Move->Step(GetPawnFeet(), DeltaSeconds) : std::nullopt;
    MoveDirection = Direction.value_or(FVector());
    if (Direction)
        GetPawn()->AddMovementInput(*Direction);
    else
        StopMovement();
}

void AAIController::UpdateControlRotation(float DeltaSeconds)
{
    // A focus is faced at once, while the walking direction is approached smoothly. With neither,
    // the view stays as it is.
    if (FocalPoint)
        SetControlRotation((*FocalPoint - GetPawn()->GetPawnViewLocation()).Horizontal().Rotation());
    else if (!MoveDirection.IsZero())
        SetControlRotation(
            FMath::RInterpTo(GetControlRotation(), MoveDirection.Rotation(), DeltaSeconds, WalkTurnSpeed));
}

void AAIController::PostInitializeComponents()
{
    if (bWantsPlayerState)
        InitPlayerState();
}

void AAIController::OnUnPossess()
{
    // Keeps the next pawn from taking over this one's path and focus.
    StopMovement();
    ClearFocus();
}

FVector AAIController::GetPawnFeet() const
{
    // Needs a pawn. Its location is taken as the centre of its shape, so half the height leads
    // down to the feet.
    return GetPawn()->GetActorLocation() - FVector(0, 0, GetShape(*GetPawn()).HalfHeight);
}
