#pragma once

#include "Engine/Core/Vector.h"

// A repeatable sequence of its own, the same on every machine.
class FRandomStream
{
public:
    explicit FRandomStream(int32 InSeed = 0) : Seed(static_cast<uint32>(InSeed)) {}

    // In [0, 1).
    float FRand();
    double FRandRange(double Low, double High) { return Low + (High - Low) * FRand(); }
    // Both ends included.
    int32 RandRange(int32 Low, int32 High);
    FVector VRand();

private:
    uint32 Seed;
};

// The process's shared sequence, which -Seed= fixes. Game thread only.
namespace FMath
{
constexpr int32 RandMax = 0x7FFF;

void RandInit(uint32 Seed);
// 0 to RandMax.
int32 Rand();
// In [0, 1].
float FRand();
double FRandRange(double Low, double High);
// Both ends included.
int32 RandRange(int32 Low, int32 High);
bool RandBool();
// A unit vector; within a cone for VRandCone.
FVector VRand();
FVector VRandCone(const FVector& Direction, double HalfAngleRadians);
} // namespace FMath
