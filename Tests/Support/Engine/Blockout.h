#pragma once

#include "Engine/Core/Vector.h"

#include <array>
#include <vector>

class UPrimitiveComponent;
class UWorld;

// A level sketched from boxes and slopes.
struct FBlockout
{
    FBlockout& Quad(const FVector& A, const FVector& B, const FVector& C, const FVector& D);
    FBlockout& Box(const FVector& Min, const FVector& Max);
    // A surface that rises or falls along X, from one corner to the opposite one.
    FBlockout& Slope(const FVector& From, const FVector& To);
    // A square of ground around the origin, with its top at height 0.
    static FBlockout Ground(double HalfSizeCm);

    // As the solid mesh of a new actor.
    UPrimitiveComponent* Spawn(UWorld& World) const;

    std::vector<std::array<FVector3f, 3>> Triangles;
};
