#pragma once

#include "Engine/Core/Math.h"

#include <initializer_list>

// What a body is (its object type) and what a query asks as (its channel).
enum ECollisionChannel : uint8
{
    ECC_WorldStatic,
    ECC_WorldDynamic,
    ECC_Pawn,
    ECC_Visibility,
    ECC_PhysicsBody,
    ECC_Destructible,
};

enum ECollisionResponse : uint8
{
    ECR_Ignore,
    ECR_Block,
};

// A set of channels: those that a body blocks, or the object types that a query looks for.
class FChannelSet
{
public:
    constexpr FChannelSet() = default;
    constexpr FChannelSet(std::initializer_list<ECollisionChannel> Channels)
    {
        for (const ECollisionChannel Channel : Channels)
            Bits |= 1 << Channel;
    }
    static constexpr FChannelSet All() { return FromBits(0xFF); }

    constexpr bool Contains(ECollisionChannel Channel) const { return (Bits >> Channel) & 1; }
    constexpr FChannelSet With(ECollisionChannel Channel) const { return FromBits(Bits | 1 << Channel); }
    constexpr FChannelSet Without(ECollisionChannel Channel) const { return FromBits(Bits & ~(1 << Channel)); }

private:
    static constexpr FChannelSet FromBits(uint32 InBits)
    {
        FChannelSet Set;
        Set.Bits = InBits;
        return Set;
    }

    uint32 Bits = 0;
};

// The shape of a query: a capsule along local Z, which may have shrunk to a sphere or to a point.
struct FCollisionShape
{
    double Radius = 0;
    // From the centre to the tip of a cap; never less than the radius.
    double HalfHeight = 0;

    static constexpr FCollisionShape MakeSphere(double InRadius) { return {InRadius, InRadius}; }
    static constexpr FCollisionShape MakeCapsule(double InRadius, double InHalfHeight)
    {
        return {InRadius, FMath::Max(InRadius, InHalfHeight)};
    }
};

struct FTriangle
{
    FVector A, B, C;
};

// A shape travelling in a straight line. Without a radius it is a ray; without a delta, an overlap test.
struct FSweep
{
    FVector Start;
    FVector Delta;
    // From the centre of the shape to the centre of one of its caps.
    FVector HalfAxis;
    double Radius = 0;
    // For moves: what the shape overlaps at the start does not stop it from backing out.
    bool bMayLeaveOverlaps = false;

    FSweep(const FVector& InStart, const FVector& End, const FCollisionShape& Shape = {},
           const FQuat& Rotation = FQuat::Identity)
        : Start(InStart), Delta(End - InStart), HalfAxis(Rotation.GetAxisZ() * (Shape.HalfHeight - Shape.Radius)),
          Radius(Shape.Radius)
    {
    }

    bool IsRay() const { return Radius <= 0; }
    FVector GetExtent() const { return HalfAxis.GetAbs() + FVector(Radius); }
    FBox GetBounds() const { return (FBox(Start, Start) += Start + Delta).ExpandBy(GetExtent()); }
};

// Where a sweep first touches something.
struct FSweepHit
{
    bool bBlockingHit = false;
    // The shape was already inside at the start: Normal and PenetrationDepth then give the way out.
    bool bStartPenetrating = false;
    // The part of the way that was travelled, from 0 to 1, and the same in centimetres.
    double Time = 1;
    double Distance = 0;
    double PenetrationDepth = 0;
    // The centre of the shape at the moment of contact, and the point where it touches.
    FVector Location;
    FVector ImpactPoint;
    // From the point of contact to the shape's axis. On an edge it differs from the normal of the face that was hit.
    FVector Normal;
    FVector ImpactNormal;
    // Counted over all sections of a triangle mesh, also those without collision; -1 for other geometry.
    int32 FaceIndex = -1;
};

// Geometry from a damaged file, not finite or absurdly far away, is left out: it would blunt the search for all the
// rest.
inline bool IsWithinCollisionRange(const FVector& Point)
{
    constexpr double RangeCm = 1e7;
    return Point.IsFinite() && Point.GetAbs().GetMax() <= RangeCm;
}
