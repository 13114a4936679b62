#pragma once

#include "Engine/Framework/Controller.h"
#include "Engine/Framework/PathFollower.h"

enum class EPathFollowingStatus : uint8
{
    Idle = 0,
    Moving = 3
};

// A controller that walks its pawn along paths, with the same movement input as a player gives, and turns its view.
// It exists on the server only.
class AAIController : public AController
{
public:
    // Replaces the running move. It ends when the pawn's side is within the radius of the goal or, for a goal that
    // cannot be reached, as near as the pawn can get. False, and no move, when pawn or goal has no nav mesh nearby.
    bool MoveToLocation(const FVector& Goal, double AcceptanceRadiusCm = 0);
    void StopMovement() { Move.reset(); }
    EPathFollowingStatus GetMoveStatus() const
    {
        return Move ? EPathFollowingStatus::Moving : EPathFollowingStatus::Idle;
    }
    // Null while idle.
    const FNavPath* GetPath() const { return Move ? &Move->GetPath() : nullptr; }
    int32 GetNextPathIndex() const { return Move ? Move->GetNextIndex() : INDEX_NONE; }

    // Without a focus the pawn looks where it walks.
    void SetFocalPoint(const FVector& Point) { FocalPoint = Point; }
    void ClearFocus() { FocalPoint.reset(); }
    const std::optional<FVector>& GetFocalPoint() const { return FocalPoint; }

    void Tick(float DeltaSeconds) override;

protected:
    // Turns the yaw only, and levels the pitch.
    virtual void UpdateControlRotation(float DeltaSeconds);
    void PostInitializeComponents() override;
    void OnUnPossess() override;

    FVector GetPawnFeet() const;

    bool bWantsPlayerState = false;

private:
    void FollowPath(float DeltaSeconds);

    std::optional<FPathFollower> Move;
    FVector MoveDirection;
    std::optional<FVector> FocalPoint;
};
