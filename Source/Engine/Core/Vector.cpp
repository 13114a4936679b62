/*
 * Holds the vector and box operations that need square roots, trigonometry, quaternions or
 * allocation, and so stay out of the header. Degenerate input, such as a tiny limit or a segment
 * without length, is answered early, before a division.
 */
#include "Engine/Core/Math.h"
#include "Engine/Core/Printf.h"

std::string ToString(const FVector& Vector)
{
    return Printf("X=%.3f Y=%.3f Z=%.3f", Vector.X, Vector.Y, Vector.Z);
}

FVector FVector::GetClampedToMaxSize(double MaxSize) const
{
    // Also catches a negative limit, whose square below would look like a valid one.
    if (MaxSize < KindaSmallNumber)
        return {};
    // Compares squares, so the root is taken only for a vector that is too long: (3, 4, 0) with a
    // limit of 2.5 is scaled by 0.5 to (1.5, 2, 0).
    return SizeSquared() > MaxSize * MaxSize ? *this * (MaxSize / Size()) : *this;
}

FVector FVector::RotateAngleAxis(double Degrees, const FVector& UnitAxis) const
{
    return FQuat(UnitAxis, FMath::DegreesToRadians(Degrees)).RotateVector(*this);
}

void FVector::FindBestAxisVectors(FVector& OutFirst, FVector& OutSecond) const
{
    const FVector Size = GetAbs();
    // The seed must not be parallel to this vector, or its projection would vanish. Up serves
    // unless Z is the largest component. For (0, 0, 1) the seed is forward, giving (1, 0, 0) and
    // (0, -1, 0).
    const FVector Seed = Size.Z > Size.X && Size.Z > Size.Y ? ForwardVector : UpVector;
    OutFirst = Seed.ProjectOnToPlane(*this).GetSafeNormal();
    OutSecond = OutFirst.Cross(*this);
}

FRotator FVector::Rotation() const
{
    // Pitch comes first, then yaw, and roll is 0. atan2 copes with a vertical vector: (0, 0, 5)
    // has pitch 90 and yaw 0.
    return {FMath::RadiansToDegrees(std::atan2(Z, Size2D())), FMath::RadiansToDegrees(std::atan2(Y, X)), 0};
}

std::vector<FVector> FBox::GetCorners() const
{
    std::vector<FVector> Corners;
    for (const double X : {Min.X, Max.X})
        for (const double Y : {Min.Y, Max.Y})
            for (const double Z : {Min.Z, Max.Z})
                Corners.emplace_back(X, Y, Z);
    return Corners;
}

FVector FMath::ClosestPointOnSegment(const FVector& Point, const FVector& Start, const FVector& End)
{
    const FVector Segment = End - Start;
    const double LengthSquared = Segment.SizeSquared();
    if (LengthSquared < SmallNumber)
        return Start;
    // The clamp keeps the result between the ends when the foot of the perpendicular lies beyond
    // them.
    return Start + Segment * Clamp((Point - Start).Dot(Segment) / LengthSquared, 0.0, 1.0);
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, double DeltaSeconds, double Speed)
{
    // A speed of 0 or less means no smoothing, not standing still. The distance test ends the
    // otherwise endless approach.
    if (Speed <= 0 || FVector::DistSquared(Current, Target) < KindaSmallNumber)
        return Target;
    // Covers a share of the remaining distance: speed 10 at 0.02 seconds moves 20 percent of the
    // way. The upper clamp prevents overshooting in a long frame.
    return Lerp(Current, Target, Clamp(DeltaSeconds * Speed, 0.0, 1.0));
}
