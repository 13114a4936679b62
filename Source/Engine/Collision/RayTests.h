#pragma once

#include "Engine/Core/Math.h"

#include <optional>

// Segments against single shapes. The segment runs from Start to Start + Delta, in the frame of a shape that is centred
// on the origin. The result is the fraction at which it enters the shape: 0 when it starts inside.
namespace RayTests
{
std::optional<double> Sphere(const FVector& Start, const FVector& Delta, double Radius);
std::optional<double> Box(const FVector& Start, const FVector& Delta, const FVector& HalfExtents);
// Along Z; HalfLength reaches to the centre of a cap.
std::optional<double> Capsule(const FVector& Start, const FVector& Delta, double HalfLength, double Radius);
} // namespace RayTests
