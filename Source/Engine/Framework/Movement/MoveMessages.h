#pragma once

#include "Engine/Framework/Movement/MovementTypes.h"

#include <vector>

class UCharacterMovementComponent;

enum EMoveFlag : uint8
{
    MoveFlag_Jump = 1 << 0,
    MoveFlag_Crouch = 1 << 1,
    // For the game's own movement.
    MoveFlag_Custom = 1 << 2,
};

// All that the server learns of a move. The client rounds it first, so that both compute with the same numbers.
struct FMoveInput
{
    static constexpr double SecondsPerTick = 1e-5;
    static constexpr uint32 MinTicks = 100;
    static constexpr uint32 MaxTicks = 12500;

    uint32 Ticks = 0;
    uint8 Flags = 0;
    // In whole cm/s^2.
    FVector Acceleration;
    FRotator ControlRotation;

    float GetDeltaTime() const { return static_cast<float>(Ticks * SecondsPerTick); }
};

// From the client: its latest moves, numbered consecutively, and where the last of them left it.
struct FMoveBatch
{
    static constexpr uint32 MaxMoves = 64;

    uint32 FirstMoveId = 0;
    std::vector<FMoveInput> Moves;
    FBasedLocation EndFeet;
    EMovementMode EndMode = MOVE_None;

    void NetSerialize(FNetArchive& Ar);
};

// From the server: a move was good, or else the state that it really ended in. A game adds its own state by deriving.
class FCharacterMoveResponseDataContainer
{
public:
    virtual ~FCharacterMoveResponseDataContainer() = default;

    // For a correction.
    virtual void ServerFillResponseData(const UCharacterMovementComponent& Movement);
    virtual void Serialize(FNetArchive& Ar);

    uint32 MoveId = 0;
    bool bGoodMove = true;

    FBasedLocation Feet;
    FVector Velocity;
    EMovementMode Mode = MOVE_None;
    bool bCrouched = false;
};
