/*
 * Provides the value types for positions, directions and axis-aligned boxes, with their arithmetic
 * mostly inline and constexpr. FVector computes in double precision; FVector3f only stores, and
 * converts back to FVector for any calculation. Compound operators and larger queries are built
 * from the simpler ones, and FBox rests on the componentwise minimum and maximum of FVector.
 * Methods that take a unit vector do not normalise it, so the caller must.
 */
#pragma once

#include "Engine/Core/Scalar.h"

#include <vector>

// A declaration suffices here, because Rotation only names it as a return type. Code that calls
// Rotation needs the full type.
struct FRotator;

// Centimetres. X is forward, Y right and Z up.
struct FVector
{
    double X = 0, Y = 0, Z = 0;

    // Only declared here, since a class cannot hold a constexpr object of its own type before it
    // is complete. The values follow below the class.
    static const FVector ZeroVector, OneVector, ForwardVector, RightVector, UpVector, DownVector;

    constexpr FVector() = default;
    constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit, so that a plain number does not silently turn into a vector.
    constexpr explicit FVector(double All) : X(All), Y(All), Z(All) {}

    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    // Multiplies axis by axis, as for a scale. Dot and Cross are the other products.
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator*(double S) const { return {X * S, Y * S, Z * S}; }
    constexpr FVector operator/(double S) const { return {X / S, Y / S, Z / S}; }
    constexpr FVector& operator+=(const FVector& V) { return *this = *this + V; }
    constexpr FVector& operator-=(const FVector& V) { return *this = *this - V; }
    constexpr FVector& operator*=(double S) { return *this = *this * S; }
    constexpr FVector& operator/=(double S) { return *this = *this / S; }
    // Any index other than 0 and 1 selects Z; there is no range check.
    constexpr double& operator[](int32 Axis) { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
    constexpr double operator[](int32 Axis) const { return Axis == 0 ? X : Axis == 1 ? Y : Z; }
    // Exact comparison of the components. Use Equals for computed values.
    constexpr bool operator==(const FVector&) const = default;

    constexpr double Dot(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    constexpr FVector Cross(const FVector& V) const
    {
        // The order matters: forward × right gives up, and right × forward gives down.
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    // Avoids the root, so prefer it for comparing lengths, with the limit squared as well.
    constexpr double SizeSquared() const { return Dot(*this); }
    constexpr double SizeSquared2D() const { return X * X + Y * Y; }
    double Size() const { return std::sqrt(SizeSquared()); }
    double Size2D() const { return std::sqrt(SizeSquared2D()); }

    static double Dist(const FVector& A, const FVector& B) { return (A - B).Size(); }
    static double Dist2D(const FVector& A, const FVector& B) { return (A - B).Size2D(); }
    static constexpr double DistSquared(const FVector& A, const FVector& B) { return (A - B).SizeSquared(); }

    constexpr FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
    // The largest signed component, not the largest magnitude: (-5, 1, 2) gives 2. Call GetAbs
    // first for magnitudes.
    constexpr double GetMax() const { return FMath::Max(X, FMath::Max(Y, Z)); }
    constexpr double GetMin() const { return FMath::Min(X, FMath::Min(Y, Z)); }
    constexpr FVector ComponentMin(const FVector& V) const
    {
        return {FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z)};
    }
    constexpr FVector ComponentMax(const FVector& V) const
    {
        return {FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z)};
    }

    constexpr bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
    // Tests each axis, not the length, so a vector may be up to about 1.73 times the tolerance
    // long and still pass.
    constexpr bool IsNearlyZero(double Tolerance = KindaSmallNumber) const { return GetAbs().GetMax() <= Tolerance; }
    constexpr bool Equals(const FVector& V, double Tolerance = KindaSmallNumber) const
    {
        return (*this - V).IsNearlyZero(Tolerance);
    }
    bool IsFinite() const { return std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z); }

    // The same vector without its height.
    constexpr FVector Horizontal() const { return {X, Y, 0}; }
    // Zero when the squared length is below the tolerance.
    FVector GetSafeNormal(double Tolerance = SmallNumber) const
    {
        // The tolerance applies to the square: a tolerance of 0.0001 rejects lengths under 0.01.
        // The early zero avoids dividing by a length of 0.
        const double Squared = SizeSquared();
        return Squared < Tolerance ? FVector() : *this * (1 / std::sqrt(Squared));
    }
    // Drops the height before normalising, so the result has full length in the plane: (3, 4, 12)
    // gives (0.6, 0.8, 0). A vertical vector gives zero.
    FVector GetSafeNormal2D(double Tolerance = SmallNumber) const { return Horizontal().GetSafeNormal(Tolerance); }
    FVector GetClampedToMaxSize(double MaxSize) const;
    // Takes away the part along the normal: (1, 2, 3) on the plane of (0, 0, 1) leaves (1, 2, 0).
    // With a normal of length 2 it would take away four times that part.
    constexpr FVector ProjectOnToPlane(const FVector& UnitNormal) const { return *this - UnitNormal * Dot(UnitNormal); }
    FVector RotateAngleAxis(double Degrees, const FVector& UnitAxis) const;
    // Two unit vectors at right angles to this unit vector and to each other.
    void FindBestAxisVectors(FVector& OutFirst, FVector& OutSecond) const;
    // The yaw and pitch that look along this vector.
    FRotator Rotation() const;
};

// constexpr here makes these usable in constant expressions, and inline lets several sources
// include the header without duplicate definitions.
inline constexpr FVector FVector::ZeroVector{0, 0, 0};
inline constexpr FVector FVector::OneVector{1, 1, 1};
inline constexpr FVector FVector::ForwardVector{1, 0, 0};
inline constexpr FVector FVector::RightVector{0, 1, 0};
inline constexpr FVector FVector::UpVector{0, 0, 1};
inline constexpr FVector FVector::DownVector{0, 0, -1};

constexpr FVector operator*(double S, const FVector& V)
{
    return V * S;
}

// Single precision, for bulk storage such as vertices. Compute with FVector.
struct FVector3f
{
    float X = 0, Y = 0, Z = 0;

    constexpr FVector3f() = default;
    constexpr FVector3f(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit because it loses precision. The way back to FVector is exact and therefore
    // implicit.
    constexpr explicit FVector3f(const FVector& V)
        : X(static_cast<float>(V.X)), Y(static_cast<float>(V.Y)), Z(static_cast<float>(V.Z))
    {
    }

    constexpr operator FVector() const { return {X, Y, Z}; }
    constexpr bool operator==(const FVector3f&) const = default;
};

struct FVector2D
{
    double X = 0, Y = 0;

    constexpr FVector2D() = default;
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}

    constexpr FVector2D operator-() const { return {-X, -Y}; }
    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator*(double S) const { return {X * S, Y * S}; }
    constexpr FVector2D operator/(double S) const { return {X / S, Y / S}; }
    constexpr FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    constexpr FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    constexpr FVector2D& operator*=(double S) { return *this = *this * S; }
    // Index 0 selects X, and any other index Y.
    constexpr double& operator[](int32 Axis) { return Axis == 0 ? X : Y; }
    constexpr double operator[](int32 Axis) const { return Axis == 0 ? X : Y; }
    constexpr bool operator==(const FVector2D&) const = default;

    constexpr double Dot(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    constexpr double SizeSquared() const { return Dot(*this); }
    double Size() const { return std::sqrt(SizeSquared()); }
    constexpr bool IsZero() const { return X == 0 && Y == 0; }
    // Returns zero for a vector too short to have a direction, by the same squared test as
    // FVector.
    FVector2D GetSafeNormal() const { return SizeSquared() < SmallNumber ? FVector2D() : *this / Size(); }
};

// An axis-aligned box. It is empty until it has been given a point.
struct FBox
{
    // The inverted infinite bounds let the first point need no special case: the minimum of
    // infinity and 5 is 5, and so is the maximum of minus infinity and 5.
    FVector Min{INFINITY}, Max{-INFINITY};

    constexpr FBox() = default;
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax) {}
    static constexpr FBox FromCenter(const FVector& Center, const FVector& Extent)
    {
        return {Center - Extent, Center + Extent};
    }

    // Treats the point as a box without size, so both kinds of growth share one rule.
    constexpr FBox& operator+=(const FVector& Point) { return *this += FBox(Point, Point); }
    constexpr FBox& operator+=(const FBox& Box)
    {
        // Adding an empty box changes nothing, because its infinities lose each comparison.
        return *this = {Min.ComponentMin(Box.Min), Max.ComponentMax(Box.Max)};
    }

    // An empty box is inverted on all axes at once, so X alone reveals it.
    constexpr bool IsValid() const { return Min.X <= Max.X; }
    // Check IsValid first: for an empty box this adds infinity to minus infinity, which is not a
    // number.
    constexpr FVector GetCenter() const { return (Min + Max) * 0.5; }
    constexpr FVector GetSize() const { return Max - Min; }
    // Half the size, as FromCenter expects it, so a centre and an extent rebuild the box.
    constexpr FVector GetExtent() const { return GetSize() * 0.5; }
    // Moves both faces of each axis, so the size grows by twice the amount.
    constexpr FBox ExpandBy(const FVector& Amount) const { return {Min - Amount, Max + Amount}; }
    constexpr FBox ExpandBy(double Amount) const { return ExpandBy(FVector(Amount)); }
    constexpr FBox ShiftBy(const FVector& Offset) const { return {Min + Offset, Max + Offset}; }
    std::vector<FVector> GetCorners() const;
    // Clamps each axis separately. A point inside the box comes back unchanged.
    constexpr FVector GetClosestPointTo(const FVector& Point) const
    {
        return Point.ComponentMax(Min).ComponentMin(Max);
    }
    constexpr bool IsInsideOrOn(const FVector& Point) const { return Intersect({Point, Point}); }
    constexpr bool Intersect(const FBox& Box) const
    {
        // Boxes overlap when their intervals overlap on all three axes. Touching faces count,
        // which is why IsInsideOrOn accepts points on the border.
        return Min.X <= Box.Max.X && Box.Min.X <= Max.X && Min.Y <= Box.Max.Y && Box.Min.Y <= Max.Y &&
               Min.Z <= Box.Max.Z && Box.Min.Z <= Max.Z;
    }
};

namespace FMath
{
FVector ClosestPointOnSegment(const FVector& Point, const FVector& Start, const FVector& End);
FVector VInterpTo(const FVector& Current, const FVector& Target, double DeltaSeconds, double Speed);
} // namespace FMath
