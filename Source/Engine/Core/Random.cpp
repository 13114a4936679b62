/*
 * Draws random numbers, ranges and directions from two kinds of source: a small generator inside
 * each FRandomStream, and one Mersenne Twister shared by the FMath functions. PickInRange and
 * PickDirection shape the fractions of both. The shared generator starts from the system's random
 * device, and RandInit restarts it from a known seed.
 */
#include "Engine/Core/Random.h"

#include "Engine/Core/Scalar.h"

#include <random>

namespace
{
std::mt19937& SharedGenerator()
{
    static std::mt19937 Generator(std::random_device{}());
    return Generator;
}

int32 PickInRange(int32 Low, int32 High, double Fraction)
{
    if (High <= Low)
        return Low;
    // In 64 bits, since the count of the full int32 range does not fit in 32.
    const int64 Count = int64(High) - Low + 1;
    // From 1 to 6, a fraction of 0.5 gives 1 + 3 = 4. A fraction of 1 would give 7, so the offset
    // stops at Count - 1.
    return static_cast<int32>(Low + FMath::Min(static_cast<int64>(Fraction * static_cast<double>(Count)), Count - 1));
}

// Evenly spread over the cap of directions whose cosine with the axis is at least MinCosine.
FVector PickDirection(const FVector& Axis, double MinCosine, double HeightFraction, double TurnFraction)
{
    // The helper must not lie along the axis, or the cross product would vanish and leave no side
    // direction.
    const FVector Helper = FMath::Abs(Axis.Z) < 0.9 ? FVector(0, 0, 1) : FVector(1, 0, 0);
    const FVector Side = Axis.Cross(Helper).GetSafeNormal();
    // Equal steps of height cover equal areas of a sphere, so the cosine is spread evenly, not the
    // angle.
    const double Cosine = FMath::Lerp(MinCosine, 1.0, HeightFraction);
    const double Sine = std::sqrt(FMath::Max(0.0, 1 - Cosine * Cosine));
    const double Turn = 2 * Pi * TurnFraction;
    return Axis * Cosine + (Side * std::cos(Turn) + Axis.Cross(Side) * std::sin(Turn)) * Sine;
}
} // namespace

float FRandomStream::FRand()
{
    constexpr int32 FractionBits = 23;
    Seed = Seed * 196314165u + 907633515u;
    // The top 23 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(Seed >> (32 - FractionBits)) / (1 << FractionBits);
}

int32 FRandomStream::RandRange(int32 Low, int32 High)
{
    return PickInRange(Low, High, FRand());
}

FVector FRandomStream::VRand()
{
    // Drawn in a statement of its own, because C++ leaves the order of arguments open and the
    // sequence must repeat.
    const double Height = FRand();
    return PickDirection(FVector(0, 0, 1), -1, Height, FRand());
}

namespace FMath
{
void RandInit(uint32 Seed)
{
    SharedGenerator().seed(Seed);
}

int32 Rand()
{
    return static_cast<int32>(SharedGenerator()() & RandMax);
}

float FRand()
{
    return static_cast<float>(Rand()) / RandMax;
}

double FRandRange(double Low, double High)
{
    return Lerp(Low, High, FRand());
}

int32 RandRange(int32 Low, int32 High)
{
    // Uses all 32 bits of a draw, as the 32768 values of Rand could not reach every number of a
    // wider range.
    return PickInRange(Low, High, static_cast<double>(SharedGenerator()()) / std::mt19937::max());
}

bool RandBool()
{
    return Rand() & 1;
}

FVector VRand()
{
    return VRandCone(FVector(0, 0, 1), Pi);
}

FVector VRandCone(const FVector& Direction, double HalfAngleRadians)
{
    const double Height = FRand();
    return PickDirection(Direction.GetSafeNormal(), std::cos(Clamp(HalfAngleRadians, 0.0, Pi)), Height, FRand());
}
} // namespace FMath
