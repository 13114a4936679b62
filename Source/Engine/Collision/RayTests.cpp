/*
 * Finds where a segment enters a sphere, a box or an upright capsule. The sphere solves a
 * quadratic and the box clips the segment axis by axis. The capsule is put together from three
 * sphere tests, one of them flattened to a circle for the shaft, and takes the earliest result.
 */
#include "Engine/Collision/RayTests.h"

#include <utility>

namespace RayTests
{
namespace
{
constexpr double NoLength = 1e-12;

std::optional<double> Earlier(std::optional<double> A, std::optional<double> B)
{
    return !A || (B && *B < *A) ? B : A;
}
} // namespace

std::optional<double> Sphere(const FVector& Start, const FVector& Delta, double Radius)
{
    const double LengthSquared = Delta.SizeSquared();
    if (LengthSquared < NoLength)
        return std::nullopt;

    const double Outside = Start.SizeSquared() - Radius * Radius;
    if (Outside <= 0)
        return 0;

    const double Along = Delta.Dot(Start);
    const double Discriminant = Along * Along - Outside * LengthSquared;
    if (Discriminant < 0)
        return std::nullopt;

    // The smaller root is the entry. From X = -5 with a delta of 10 and radius 1, Outside is 24,
    // Along -50 and the discriminant 100, so Time is (50 - 10) / 100 = 0.4, at X = -1.
    const double Time = (-Along - std::sqrt(Discriminant)) / LengthSquared;
    return Time >= 0 && Time <= 1 ? std::optional(Time) : std::nullopt;
}

std::optional<double> Box(const FVector& Start, const FVector& Delta, const FVector& HalfExtents)
{
    double Enter = 0, Leave = 1;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        if (FMath::Abs(Delta[Axis]) < NoLength)
        {
            if (FMath::Abs(Start[Axis]) > HalfExtents[Axis])
                return std::nullopt;
            continue;
        }

        double Near = (-HalfExtents[Axis] - Start[Axis]) / Delta[Axis];
        double Far = (HalfExtents[Axis] - Start[Axis]) / Delta[Axis];
        if (Near > Far)
            std::swap(Near, Far);
        // The segment is inside only while it is between all three pairs of planes, so the latest
        // entry and the earliest exit count.
        Enter = FMath::Max(Enter, Near);
        Leave = FMath::Min(Leave, Far);
        if (Enter > Leave)
            return std::nullopt;
    }
    return Enter;
}

std::optional<double> Capsule(const FVector& Start, const FVector& Delta, double HalfLength, double Radius)
{
    // Seen along its axis, the shaft is a circle.
    const bool bWithinShaft = Start.SizeSquared2D() <= Radius * Radius;
    std::optional<double> Shaft = bWithinShaft ? 0 : Sphere(Start.Horizontal(), Delta.Horizontal(), Radius);
    // The circle knows no ends; an entry beyond them is left to the caps.
    if (Shaft && FMath::Abs(Start.Z + *Shaft * Delta.Z) > HalfLength)
        Shaft.reset();

    const FVector Cap(0, 0, HalfLength);
    return Earlier(Shaft, Earlier(Sphere(Start - Cap, Delta, Radius), Sphere(Start + Cap, Delta, Radius)));
}
} // namespace RayTests
