/*
 * Converts rotations between degrees, quaternions and axes, blends them, and applies and undoes
 * transforms. Quaternions are the common form: a rotator turns vectors by way of one. Weighted
 * sums are normalized, because turning vectors and inverting by negated X, Y and Z both need unit
 * length. Input that would lead to a division by zero gets a fallback, such as the identity for a
 * quaternion near zero.
 */
#include "Engine/Core/Math.h"

namespace
{
FVector SafeReciprocal(const FVector& Scale)
{
    // A scale of zero cannot be undone; that axis comes back as 0 and not as infinity or NaN.
    const auto Invert = [](double Value) { return FMath::IsNearlyZero(Value) ? 0 : 1 / Value; };
    return {Invert(Scale.X), Invert(Scale.Y), Invert(Scale.Z)};
}

FQuat WeightedSum(const FQuat& A, double WeightA, const FQuat& B, double WeightB)
{
    return FQuat(A.X * WeightA + B.X * WeightB, A.Y * WeightA + B.Y * WeightB, A.Z * WeightA + B.Z * WeightB,
                 A.W * WeightA + B.W * WeightB)
        .GetNormalized();
}

// The unit vector at right angles to UnitAxis that lies nearest to Rough.
FVector NearestPerpendicular(const FVector& UnitAxis, const FVector& Rough)
{
    // Nothing is left of Rough when it is parallel to the axis, so another direction is then
    // chosen.
    FVector Result = Rough.ProjectOnToPlane(UnitAxis).GetSafeNormal();
    if (FVector Unused; Result.IsZero())
        UnitAxis.FindBestAxisVectors(Result, Unused);
    return Result;
}
} // namespace

double FRotator::ClampAxis(double Degrees)
{
    const double Angle = std::fmod(Degrees, 360.0);
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle plus 360 rounds to 360
    // itself, which the second fmod turns into 0.
    return Angle < 0 ? std::fmod(Angle + 360, 360.0) : Angle;
}

uint16 FRotator::CompressAxisToShort(double Degrees)
{
    // 90 degrees become 16384. An angle just below 360, such as 359.999, rounds up to 65536, and
    // the mask wraps it to 0.
    return static_cast<uint16>(FMath::RoundToInt(ClampAxis(Degrees) * (65536 / 360.0)) & 0xFFFF);
}

bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    // Normalizing the difference makes 359 and -1 degrees equal.
    const FRotator Delta = (*this - R).GetNormalized();
    return FVector(Delta.Pitch, Delta.Yaw, Delta.Roll).IsNearlyZero(Tolerance);
}

FVector FRotator::Vector() const
{
    const double P = FMath::DegreesToRadians(Pitch), Y = FMath::DegreesToRadians(Yaw);
    return {std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), std::sin(P)};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}

FQuat FRotator::Quaternion() const
{
    const FQuat Heading(FVector::UpVector, FMath::DegreesToRadians(Yaw));
    if (Pitch == 0 && Roll == 0)
        return Heading;
    // Rolls first, then pitches, then turns to the heading. The signs are negated because a
    // positive angle about the right axis would lower the view, and one about the forward axis
    // would raise the right side.
    return Heading * FQuat(FVector::RightVector, FMath::DegreesToRadians(-Pitch)) *
           FQuat(FVector::ForwardVector, FMath::DegreesToRadians(-Roll));
}

FQuat::FQuat(const FVector& UnitAxis, double Radians)
{
    const FVector Axis = UnitAxis * std::sin(Radians / 2);
    *this = {Axis.X, Axis.Y, Axis.Z, std::cos(Radians / 2)};
}

FQuat FQuat::FindBetweenVectors(const FVector& From, const FVector& To)
{
    const FVector A = From.GetSafeNormal(), B = To.GetSafeNormal();
    // For opposite vectors the sum below would vanish, and any axis at right angles serves for the
    // half turn.
    if (A.Dot(B) < -1 + 1e-9)
        return {NearestPerpendicular(A, FVector::UpVector), Pi};
    const FVector Axis = A.Cross(B);
    // The cross product and 1 plus the cosine are in the proportion of the half angle's sine and
    // cosine, so normalizing is enough. At 90 degrees both are 1 and become 0.707, the values for
    // 45 degrees.
    return FQuat(Axis.X, Axis.Y, Axis.Z, 1 + A.Dot(B)).GetNormalized();
}

FQuat FQuat::FromAxes(const FVector& AxisX, const FVector& AxisY, const FVector& AxisZ)
{
    // Each candidate is the quaternion times one of its own components; the largest loses least precision.
    const FQuat Candidates[] = {
        {1 + AxisX.X - AxisY.Y - AxisZ.Z, AxisX.Y + AxisY.X, AxisZ.X + AxisX.Z, AxisY.Z - AxisZ.Y},
        {AxisX.Y + AxisY.X, 1 - AxisX.X + AxisY.Y - AxisZ.Z, AxisY.Z + AxisZ.Y, AxisZ.X - AxisX.Z},
        {AxisZ.X + AxisX.Z, AxisY.Z + AxisZ.Y, 1 - AxisX.X - AxisY.Y + AxisZ.Z, AxisX.Y - AxisY.X},
        {AxisY.Z - AxisZ.Y, AxisZ.X - AxisX.Z, AxisX.Y - AxisY.X, 1 + AxisX.X + AxisY.Y + AxisZ.Z}};
    // A unit quaternion has a component of at least 0.5, and a candidate is four times its
    // component long, so for orthonormal axes the longest measures at least 2.
    const FQuat* Best = Candidates;
    for (const FQuat& Candidate : Candidates)
        if (Candidate.Dot(Candidate) > Best->Dot(*Best))
            Best = &Candidate;
    return Best->GetNormalized();
}

FQuat FQuat::MakeFromXZ(const FVector& AxisX, const FVector& RoughZ)
{
    const FVector Forward = AxisX.GetSafeNormal();
    const FVector Up = NearestPerpendicular(Forward, RoughZ);
    // Z cross X gives Y; the other order would give mirrored axes, which no rotation can produce.
    return FromAxes(Forward, Up.Cross(Forward), Up);
}

FQuat FQuat::MakeFromZX(const FVector& AxisZ, const FVector& RoughX)
{
    const FVector Up = AxisZ.GetSafeNormal();
    const FVector Forward = NearestPerpendicular(Up, RoughX);
    return FromAxes(Forward, Up.Cross(Forward), Up);
}

FQuat FQuat::Slerp(const FQuat& From, const FQuat& To, double Alpha)
{
    const double Cosine = From.Dot(To);
    // For nearly equal rotations the angle and its sines approach zero, and the result would rest
    // on rounding errors.
    if (FMath::Abs(Cosine) > 0.9999)
        return FastLerp(From, To, Alpha);
    const double Angle = std::acos(FMath::Abs(Cosine));
    // The usual division by the sine of Angle is left to the normalizing. A quaternion and its
    // negative are the same rotation, so a negative cosine flips the second weight to go the short
    // way.
    return WeightedSum(From, std::sin((1 - Alpha) * Angle), To, std::sin(Alpha * Angle) * (Cosine < 0 ? -1 : 1));
}

FQuat FQuat::FastLerp(const FQuat& From, const FQuat& To, double Alpha)
{
    return WeightedSum(From, 1 - Alpha, To, From.Dot(To) < 0 ? -Alpha : Alpha);
}

FQuat FQuat::GetNormalized() const
{
    const double Squared = Dot(*this);
    // Written as a negation so that NaN, which fails the comparison, gives the identity too.
    if (!(Squared > 1e-20))
        return {};
    const double Factor = 1 / std::sqrt(Squared);
    return {X * Factor, Y * Factor, Z * Factor, W * Factor};
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    // The dot product is the cosine of half the angle. Rounding may lift it just above 1, where
    // acos would return NaN.
    return 2 * std::acos(FMath::Min(FMath::Abs(Dot(Q)), 1.0));
}

FRotator FQuat::Rotator() const
{
    const FVector Forward = GetAxisX(), Right = GetAxisY();
    // The forward axis gives yaw and pitch. Roll comes from the heights of the right and up axes,
    // which the cosine of the pitch scales alike, so that it drops out of atan2.
    FRotator Result = Forward.Rotation();
    // Looking straight up or down, yaw and roll turn about the same axis: call all of it yaw.
    if (Forward.SizeSquared2D() < 1e-12)
        Result.Yaw = FMath::RadiansToDegrees(std::atan2(-Right.X, Right.Y));
    else
        Result.Roll = FMath::RadiansToDegrees(std::atan2(-Right.Z, GetAxisZ().Z));
    return Result;
}

FTransform FTransform::Blend(const FTransform& From, const FTransform& To, double Alpha)
{
    return {FQuat::FastLerp(From.Rotation, To.Rotation, Alpha), FMath::Lerp(From.Location, To.Location, Alpha),
            FMath::Lerp(From.Scale, To.Scale, Alpha)};
}

FVector FTransform::InverseTransformVector(const FVector& V) const
{
    return Rotation.UnrotateVector(V) * SafeReciprocal(Scale);
}

FBox FTransform::TransformBox(const FBox& Box) const
{
    if (!Box.IsValid())
        return {};
    const FVector Extent = Box.GetExtent();
    // Adding the absolute half extents of the three turned axes gives the smallest upright box
    // around the result: a cube of half extent 1 yawed by 45 degrees gets 1.41, 1.41 and 1.
    return FBox::FromCenter(TransformPosition(Box.GetCenter()), TransformVector({Extent.X, 0, 0}).GetAbs() +
                                                                    TransformVector({0, Extent.Y, 0}).GetAbs() +
                                                                    TransformVector({0, 0, Extent.Z}).GetAbs());
}

FTransform FTransform::Inverse() const
{
    return Identity.GetRelativeTransform(*this);
}

FTransform FTransform::GetRelativeTransform(const FTransform& Parent) const
{
    return {Parent.Rotation.Inverse() * Rotation, Parent.InverseTransformPosition(Location),
            Scale * SafeReciprocal(Parent.Scale)};
}

FRotator FMath::LerpRotator(const FRotator& From, const FRotator& To, double Alpha)
{
    // From yaw 350 to 10 the difference of -340 becomes 20, so halfway is 360. The sum is not
    // normalized here.
    return From + (To - From).GetNormalized() * Alpha;
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, double DeltaSeconds, double Speed)
{
    // The clamp keeps a long frame from passing the target. A speed of zero or less jumps straight
    // to it.
    return Speed <= 0 ? Target : LerpRotator(Current, Target, Clamp(DeltaSeconds * Speed, 0.0, 1.0)).GetNormalized();
}
