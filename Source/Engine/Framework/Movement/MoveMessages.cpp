/*
 * Carries predicted movement between client and server: a batch of moves one way, the verdict on a
 * move the other. Each routine both writes and reads, the archive setting the direction, so the
 * order of fields is the format itself. Within a batch a move is stored as its difference from the
 * one before, so moves must be read in order.
 */
#include "Engine/Framework/Movement/MoveMessages.h"

#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"

namespace
{
constexpr double ReportedLocationStepCm = 0.1;

// A move's first byte holds its flags, and says which of its fields differ from those of the move before.
constexpr uint8 FlagsMask = 0x3F;
constexpr uint8 NewAcceleration = 1 << 6;
constexpr uint8 NewRotation = 1 << 7;

void SerializeMove(FNetArchive& Ar, FMoveInput& Move, const FMoveInput& Previous)
{
    uint8 Header = (Move.Flags & FlagsMask) | (Move.Acceleration != Previous.Acceleration ? NewAcceleration : 0) |
                   (Move.ControlRotation != Previous.ControlRotation ? NewRotation : 0);
    // Fields that the header marks as unchanged are not in the archive, so on loading they are
    // first copied from the move before.
    if (Ar.IsLoading())
        Move = Previous;

    Ar(Header, Move.Ticks);
    Move.Flags = Header & FlagsMask;
    if (Header & NewAcceleration)
        Ar.SerializeQuantized(Move.Acceleration, 1);
    if (Header & NewRotation)
    {
        Ar.SerializeAngle(Move.ControlRotation.Pitch);
        Ar.SerializeAngle(Move.ControlRotation.Yaw);
    }
    // From 100 to 12500 ticks of 1e-5 s, a move lasts 1 ms to 125 ms.
    if (Move.Ticks < FMoveInput::MinTicks || Move.Ticks > FMoveInput::MaxTicks)
        Ar.Fail();
}

// A correction is rare, and exact: both sides go on from the very same state.
void SerializeExact(FNetArchive& Ar, FVector& Vector)
{
    Ar(Vector.X, Vector.Y, Vector.Z);
}
} // namespace

void FMoveBatch::NetSerialize(FNetArchive& Ar)
{
    uint32 Count = static_cast<uint32>(Moves.size());
    Ar(FirstMoveId, Count);
    // Checked before the resize, so a received count can't ask for more than MaxMoves elements. An
    // empty batch fails too.
    if (Count == 0 || Count > MaxMoves)
        return Ar.Fail();

    Moves.resize(Count);
    // The first move is compared with a default one, so a batch can be read without any earlier
    // batch.
    for (uint32 Index = 0; Index < Count; ++Index)
        SerializeMove(Ar, Moves[Index], Index > 0 ? Moves[Index - 1] : FMoveInput());
    Ar(EndFeet.BaseId);
    Ar.SerializeQuantized(EndFeet.Location, ReportedLocationStepCm);
    SerializeMovementMode(Ar, EndMode);
}

// MoveId and bGoodMove are left for the caller to set.
void FCharacterMoveResponseDataContainer::ServerFillResponseData(const UCharacterMovementComponent& Movement)
{
    const ACharacter& Character = static_cast<const ACharacter&>(*Movement.GetOwner());
    Feet = FBasedLocation::Make(Character.GetFeetLocation(), Movement.GetMovementBase());
    Velocity = Movement.Velocity;
    Mode = Movement.GetMovementMode();
    bCrouched = Character.bIsCrouched;
}

void FCharacterMoveResponseDataContainer::Serialize(FNetArchive& Ar)
{
    Ar(MoveId, bGoodMove);
    // For a good move the state fields are neither written nor read, and keep what they held.
    if (bGoodMove)
        return;
    Ar(Feet.BaseId, bCrouched);
    SerializeExact(Ar, Feet.Location);
    SerializeExact(Ar, Velocity);
    SerializeMovementMode(Ar, Mode);
}
