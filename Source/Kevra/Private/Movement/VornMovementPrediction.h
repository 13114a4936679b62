#pragma once

#include "Engine/Framework/Movement/SavedMove.h"
#include "Movement/VornMovementModel.h"

// A landing that wore off on one side only would be corrected for ever, so the jump state is part of prediction.

// Set in the moves that the player made on a ladder or a ledge.
constexpr uint8 VornMoveFlag_Climbing = MoveFlag_Custom;

class FSavedMove_Vorn : public FSavedMove_Character
{
public:
    void SetMoveFor(const ACharacter& Character) override;
    void PrepMoveFor(ACharacter& Character) override;
    bool CanCombineWith(const FSavedMove_Character& NewMove, const ACharacter& Character) const override;

    // At the start of the move.
    FVornJumpState JumpState;
};

class FNetworkPredictionData_Client_Vorn : public FNetworkPredictionData_Client_Character
{
public:
    FNetworkPredictionData_Client_Vorn();
    std::unique_ptr<FSavedMove_Character> AllocateNewMove() const override;
};

class FVornMoveResponseDataContainer : public FCharacterMoveResponseDataContainer
{
public:
    void ServerFillResponseData(const UCharacterMovementComponent& Movement) override;
    void Serialize(FNetArchive& Ar) override;

    FVornJumpState JumpState;
};
