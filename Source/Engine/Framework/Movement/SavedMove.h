#pragma once

#include "Engine/Framework/Movement/MoveMessages.h"

#include <deque>
#include <memory>

class ACharacter;

// A move that the owning client made and the server has not acknowledged yet. A game adds its own state by deriving.
class FSavedMove_Character
{
public:
    virtual ~FSavedMove_Character() = default;

    // Before the move is made: takes its flags and the state that it starts from.
    virtual void SetMoveFor(const ACharacter& Character);
    // Before the move is made again: in a replay, or from its own start after a newer move was merged into it.
    virtual void PrepMoveFor(ACharacter& /*Character*/) {}
    // Whether this move, not sent yet, and the next may be made and sent as one.
    virtual bool CanCombineWith(const FSavedMove_Character& NewMove, const ACharacter& Character) const;

    struct FState
    {
        FVector Location;
        FVector Velocity;
        EMovementMode Mode = MOVE_None;
        bool bCrouched = false;

        static FState Of(const ACharacter& Character);
        bool operator==(const FState&) const = default;
    };

    uint32 Id = 0;
    FMoveInput Input;
    FState Start, End;
    FBasedLocation EndFeet;
    float MaxSpeed = 0;
    int32 TimesSent = 0;
    bool bReplayed = false;
};

// The owning client's side of prediction.
class FNetworkPredictionData_Client_Character
{
public:
    virtual ~FNetworkPredictionData_Client_Character() = default;
    virtual std::unique_ptr<FSavedMove_Character> AllocateNewMove() const;

    // Beyond this the oldest move is forgotten.
    size_t MaxSavedMoveCount = 96;
    // Oldest first.
    std::deque<std::unique_ptr<FSavedMove_Character>> SavedMoves;

    uint32 LastMoveId = 0;
    uint32 LastAnsweredMoveId = 0;
    int32 CorrectionCount = 0;
    // Frame time that was too little, or too fine, to go into a move.
    double UnspentSeconds = 0;
    double SecondsSinceSend = 0;
};
