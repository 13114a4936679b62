#pragma once

#include "Engine/World/HitResult.h"

class FNetArchive;
class UWorld;

// The log shows these numbers.
enum EMovementMode : uint8
{
    MOVE_None = 0,
    MOVE_Walking = 1,
    MOVE_Falling = 3,
    MOVE_Flying = 5,
};

constexpr bool IsMovementMode(uint8 Number)
{
    return Number == MOVE_None || Number == MOVE_Walking || Number == MOVE_Falling || Number == MOVE_Flying;
}

// What a capsule comes to rest on when it is let down.
struct FFloor
{
    bool bWalkable = false;
    // It got there straight down, rather than by sliding off something steep.
    bool bDirect = false;
    // Wedged between surfaces that are each too steep to stand on.
    bool bCrease = false;
    FVector RestLocation;
    // The slope that walking follows.
    FVector Normal = FVector::UpVector;
    FHitResult Hit;
};

// A place in the world, or on something that moves: a lift is never at the same height on two machines, but the
// character stands at the same spot on it.
struct FBasedLocation
{
    // The hash of the base actor's stable name; 0 for the world.
    uint32 BaseId = 0;
    FVector Location;

    static FBasedLocation Make(const FVector& WorldLocation, const UPrimitiveComponent* Base);
    // False when this world has no such base.
    bool Resolve(const UWorld& World, FVector& OutWorldLocation) const;

    bool operator==(const FBasedLocation&) const = default;
};

// Fails the archive on a number that is no mode.
void SerializeMovementMode(FNetArchive& Ar, EMovementMode& Mode);
