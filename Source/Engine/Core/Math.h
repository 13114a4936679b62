#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"

struct FQuat;

// Degrees. Positive yaw turns right, positive pitch looks up and positive roll lowers the right side.
struct FRotator
{
    double Pitch = 0, Yaw = 0, Roll = 0;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(double S) const { return {Pitch * S, Yaw * S, Roll * S}; }
    constexpr FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    constexpr bool operator==(const FRotator&) const = default;

    // The angle in (-180, 180].
    static double NormalizeAxis(double Degrees) { return FMath::UnwindDegrees(Degrees); }
    // The angle in [0, 360).
    static double ClampAxis(double Degrees);
    static uint16 CompressAxisToShort(double Degrees);
    static double DecompressAxisFromShort(uint16 Angle) { return Angle * (360.0 / 65536); }

    FRotator GetNormalized() const { return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)}; }
    bool Equals(const FRotator& R, double Tolerance = KindaSmallNumber) const;
    bool IsFinite() const { return FVector(Pitch, Yaw, Roll).IsFinite(); }

    // The direction looked in.
    FVector Vector() const;
    FVector GetRightVector() const { return RotateVector(FVector::RightVector); }
    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    FQuat Quaternion() const;
};

inline constexpr FRotator FRotator::ZeroRotator{};

// A unit quaternion. A * B rotates by B first, then by A.
struct FQuat
{
    double X = 0, Y = 0, Z = 0, W = 1;

    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // About the up axis, a positive angle turns X towards Y.
    FQuat(const FVector& UnitAxis, double Radians);

    static FQuat FindBetweenVectors(const FVector& From, const FVector& To);
    // The rotation that takes the three unit axes to these, which must be orthonormal.
    static FQuat FromAxes(const FVector& AxisX, const FVector& AxisY, const FVector& AxisZ);
    // X along the first vector, Z as near to the second as that allows; and the other way round.
    static FQuat MakeFromXZ(const FVector& AxisX, const FVector& RoughZ);
    static FQuat MakeFromZX(const FVector& AxisZ, const FVector& RoughX);
    // Both take the short way round. FastLerp is cheaper, and its speed is not quite even.
    static FQuat Slerp(const FQuat& From, const FQuat& To, double Alpha);
    static FQuat FastLerp(const FQuat& From, const FQuat& To, double Alpha);

    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    constexpr bool operator==(const FQuat&) const = default;

    constexpr double Dot(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
    constexpr FVector RotateVector(const FVector& V) const
    {
        const FVector Axis(X, Y, Z);
        const FVector Twice = Axis.Cross(V) * 2;
        return V + Twice * W + Axis.Cross(Twice);
    }
    constexpr FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
    constexpr FVector GetAxisX() const { return RotateVector(FVector::ForwardVector); }
    constexpr FVector GetAxisY() const { return RotateVector(FVector::RightVector); }
    constexpr FVector GetAxisZ() const { return RotateVector(FVector::UpVector); }

    FQuat GetNormalized() const;
    // In radians.
    double AngularDistance(const FQuat& Q) const;
    FRotator Rotator() const;
};

inline constexpr FQuat FQuat::Identity{};

// Scales, then rotates, then translates. A * B applies A first: Local * Parent is the child in the parent's space.
struct FTransform
{
    FQuat Rotation;
    FVector Location;
    FVector Scale{1};

    static const FTransform Identity;

    constexpr FTransform() = default;
    constexpr explicit FTransform(const FVector& InLocation) : Location(InLocation) {}
    constexpr FTransform(const FQuat& InRotation, const FVector& InLocation, const FVector& InScale = FVector(1))
        : Rotation(InRotation), Location(InLocation), Scale(InScale)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InLocation, const FVector& InScale = FVector(1))
        : FTransform(InRotation.Quaternion(), InLocation, InScale)
    {
    }

    static FTransform Blend(const FTransform& From, const FTransform& To, double Alpha);

    constexpr FTransform operator*(const FTransform& Parent) const
    {
        return {Parent.Rotation * Rotation, Parent.TransformPosition(Location), Scale * Parent.Scale};
    }
    constexpr bool operator==(const FTransform&) const = default;

    constexpr FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(V * Scale); }
    constexpr FVector TransformPosition(const FVector& P) const { return TransformVector(P) + Location; }
    FVector InverseTransformVector(const FVector& V) const;
    FVector InverseTransformPosition(const FVector& P) const { return InverseTransformVector(P - Location); }
    FBox TransformBox(const FBox& Box) const;

    // Exact for a uniform scale only.
    FTransform Inverse() const;
    // The transform that, multiplied by Parent, gives this one.
    FTransform GetRelativeTransform(const FTransform& Parent) const;
    FRotator Rotator() const { return Rotation.Rotator(); }
};

inline constexpr FTransform FTransform::Identity{};

namespace FMath
{
// Each axis takes the short way round.
FRotator LerpRotator(const FRotator& From, const FRotator& To, double Alpha);
FRotator RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaSeconds, double Speed);
} // namespace FMath
