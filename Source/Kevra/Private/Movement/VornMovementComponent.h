#pragma once

#include "Engine/Framework/CharacterMovementComponent.h"
#include "Movement/VornMovementModel.h"
#include "Movement/VornMovementScenes.h"

class UVornClimbComponent;

// Moves players as Brant does: friction and acceleration that allow strafe jumping, a fixed jump height, landings that
// cost speed, and a step up onto ledges in mid-air. Bots keep the engine's rules, except on ladders.
class UVornMovementComponent : public UCharacterMovementComponent
{
public:
    void Tick(float DeltaSeconds) override;

    bool IsBrantMovement() const;
    float GetGravityZ() const override;
    // As in the air, whatever the character is doing now.
    float GetFallGravityZ() const;
    bool CanAttemptJump() const override;

    FVornJumpState JumpState;
    // The view's yaw in the move that is being replayed.
    double MoveYaw = 0;
    // The owner's climb component, once it has one, sets this.
    TWeakObjectPtr<UVornClimbComponent> Climb;

protected:
    void PerformMovement(float DeltaTime) override;
    void CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration) override;
    bool DoJump() override;
    bool CanWalkOffLedges() const override;
    bool CanCrouchInCurrentState() const override;
    FVector GetFallingLateralAcceleration() const override;
    void PhysFalling(float DeltaTime) override;
    void ProcessLanded(float RemainingTime) override;

    // In VornMovementPrediction.cpp.
    void MoveAutonomous(float DeltaTime, uint8 Flags, const FVector& NewAcceleration) override;
    std::unique_ptr<FNetworkPredictionData_Client_Character> MakePredictionData() const override;
    std::unique_ptr<FCharacterMoveResponseDataContainer> MakeMoveResponse() const override;
    void ClientHandleMoveResponse(const FCharacterMoveResponseDataContainer& Response) override;
    void OnCorrected() override;
    void SimulateMovement(float DeltaTime) override;

private:
    double GetMoveYaw() const;
    bool IsOnLadder() const;
    void JumpOffLadder();
    void TakeOff();
    void TryAirStepUp();

    FVornJumpScenes JumpScenes;
};
