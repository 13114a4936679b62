#pragma once

#include "Engine/Core/Types.h"

#include <cmath>
#include <type_traits>

constexpr double Pi = 3.14159265358979323846;
constexpr double SmallNumber = 1e-8;
constexpr double KindaSmallNumber = 1e-4;
constexpr double CmPerInch = 2.54;

// Arguments of mixed types are computed in their common type.
namespace FMath
{
template <typename A, typename B>
constexpr std::common_type_t<A, B> Min(A First, B Second)
{
    return Second < First ? Second : First;
}

template <typename A, typename B>
constexpr std::common_type_t<A, B> Max(A First, B Second)
{
    return First < Second ? Second : First;
}

// Not-a-number gives Low.
template <typename T, typename L, typename H>
constexpr std::common_type_t<T, L, H> Clamp(T Value, L Low, H High)
{
    return Value > Low ? (Value < High ? Value : High) : Low;
}

template <typename T>
constexpr T Abs(T Value)
{
    return Value < 0 ? -Value : Value;
}

template <typename T>
constexpr T Sign(T Value)
{
    return static_cast<T>((Value > 0) - (Value < 0));
}

template <typename T>
constexpr T Square(T Value)
{
    return Value * Value;
}

template <typename A, typename B, typename T>
constexpr auto Lerp(const A& From, const B& To, T Alpha)
{
    return From + (To - From) * Alpha;
}

constexpr double DegreesToRadians(double Degrees)
{
    return Degrees * (Pi / 180);
}

constexpr double RadiansToDegrees(double Radians)
{
    return Radians * (180 / Pi);
}

constexpr bool IsNearlyZero(double Value, double Tolerance = SmallNumber)
{
    return Abs(Value) <= Tolerance;
}

constexpr bool IsNearlyEqual(double A, double B, double Tolerance = SmallNumber)
{
    return Abs(A - B) <= Tolerance;
}

// The conversions to integers saturate, and give 0 for not-a-number.
int32 TruncToInt(double Value);
int32 FloorToInt(double Value);
int32 CeilToInt(double Value);
// Halves go up: floor(x + 0.5).
int32 RoundToInt(double Value);

inline double Frac(double Value)
{
    return Value - std::floor(Value);
}

// 0 up to Low, 1 from High, and an S-curve between them.
double SmoothStep(double Low, double High, double Value);
double MapRangeClamped(double InLow, double InHigh, double OutLow, double OutHigh, double Value);

// Covers the share DeltaSeconds x Speed of the remaining distance. A speed of 0 or less arrives at once.
double FInterpTo(double Current, double Target, double DeltaSeconds, double Speed);
// Moves at most DeltaSeconds x Speed.
double FInterpConstantTo(double Current, double Target, double DeltaSeconds, double Speed);

// The angle in (-180, 180].
double UnwindDegrees(double Degrees);
// The shortest turn from one heading to another.
double FindDeltaAngleDegrees(double From, double To);
} // namespace FMath
