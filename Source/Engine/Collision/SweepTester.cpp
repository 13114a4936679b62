/*
 * Carries one sweep through a series of triangles, capsules and containing solids, and keeps the
 * best hit so far. Rays meet triangles by a direct plane test; the other contacts with triangles
 * and capsules are found by Advance, which steps the shape forward until the gap closes. Every
 * candidate goes through Offer, which ranks it against the current hit and shortens MaxTime. Later
 * tests read MaxTime to give up early, so pieces tested after a near hit cost less.
 */
#include "Engine/Collision/SweepTester.h"

namespace
{
// Shapes this near touch; only beyond it do they penetrate.
constexpr double ContactToleranceCm = 1e-4;
// Hits this near to each other along the sweep are one contact, such as the two faces of an edge.
constexpr double SameContactCm = 1e-2;
// A move that closes in at less than this part of its length runs parallel to the surface.
constexpr double ParallelSlope = 1e-7;
// Bounds a search that creeps towards its contact; the place reached by then counts as the hit.
constexpr int32 MaxAdvances = 40;

// Advance leaves the normal at zero when the two axes meet, as no direction can be taken from a
// distance of nothing. The caller must then supply one.
bool AxesCross(const FSweepHit& Hit)
{
    return Hit.Normal.IsZero();
}
} // namespace

FSweepTester::FSweepTester(const FSweep& InSweep) : Sweep(InSweep), Length(InSweep.Delta.Size()) {}

// The distance between two convex shapes is a convex function of the time, so stepping along its tangent never passes
// the first contact. A face is reached in one step, an edge in a few.
template <typename FFindClosest>
std::optional<FSweepHit> FSweepTester::Advance(const FFindClosest& FindClosest, double TargetRadius) const
{
    double Time = 0;
    for (int32 Step = 0; Time <= MaxTime; ++Step)
    {
        const FVector Center = Sweep.Start + Sweep.Delta * Time;
        const FClosestPoints Points = FindClosest(FSegment{Center - Sweep.HalfAxis, Center + Sweep.HalfAxis});
        const double Distance = std::sqrt(Points.GetDistanceSquared());
        const FVector Normal = Distance > 1e-7 ? (Points.OnSegment - Points.OnTarget) / Distance : FVector();
        const double Gap = Distance - Sweep.Radius - TargetRadius;
        const double Closing = -Normal.Dot(Sweep.Delta);

        // Only the first step can find an overlap. A slightly negative gap later on is rounding at
        // the contact.
        const bool bPenetrating = Step == 0 && Gap < -ContactToleranceCm;
        // Also keeps the division below away from zero. With no delta, Closing and Length are both
        // 0, so an overlap test reports penetrations and nothing else.
        if (!bPenetrating && Closing <= Length * ParallelSlope)
            return std::nullopt;
        if (Gap <= ContactToleranceCm || Step == MaxAdvances)
        {
            return FSweepHit{.bStartPenetrating = bPenetrating,
                             .Time = Time,
                             .PenetrationDepth = bPenetrating ? -Gap : 0,
                             .ImpactPoint = Points.OnTarget + Normal * TargetRadius,
                             .Normal = Normal};
        }
        // A sphere of radius 1 that starts 10 cm from a wall with a delta of 20 straight at it has
        // a gap of 9, so Time becomes 9 / 20 = 0.45. The next step finds a gap of 0 and stops.
        Time += Gap / Closing;
    }
    return std::nullopt;
}

void FSweepTester::TestTriangle(const FTriangle& Triangle, int32 FaceIndex)
{
    const FVector Normal = (Triangle.B - Triangle.A).Cross(Triangle.C - Triangle.A).GetSafeNormal(1e-12);
    if (Normal.IsZero() || StaysClearOfPlane(Triangle.A, Normal))
        return;
    if (Sweep.IsRay())
        return TestRayAgainstFace(Triangle, Normal, FaceIndex);

    std::optional<FSweepHit> Contact =
        Advance([&](const FSegment& Axis) { return FindClosestPoints(Axis, Triangle, Normal); }, 0);
    if (!Contact)
        return;

    if (AxesCross(*Contact))
    {
        // The way out is towards the side that holds the centre. With radius 2, an upright half
        // axis of 3 and the centre 1 cm above a level triangle, the lowest tip is 4 cm below it,
        // and the depth is 2 + 3 - 1 = 4.
        const double Height = Normal.Dot(Sweep.Start - Triangle.A);
        Contact->Normal = Height < 0 ? -Normal : Normal;
        Contact->PenetrationDepth = Sweep.Radius + FMath::Abs(Normal.Dot(Sweep.HalfAxis)) - FMath::Abs(Height);
    }
    Contact->ImpactNormal = Normal.Dot(Contact->Normal) < 0 ? -Normal : Normal;
    Contact->FaceIndex = FaceIndex;
    Offer(*Contact);
}

void FSweepTester::TestRayAgainstFace(const FTriangle& Triangle, const FVector& Normal, int32 FaceIndex)
{
    const double Closing = -Normal.Dot(Sweep.Delta);
    if (FMath::Abs(Closing) <= Length * ParallelSlope)
        return;

    // Reversed winding flips the sign of both the numerator and Closing, so the time stays the
    // same.
    const double Time = Normal.Dot(Sweep.Start - Triangle.A) / Closing;
    const FVector Point = Sweep.Start + Sweep.Delta * Time;
    if (Time < 0 || Time > MaxTime || !ProjectsOntoTriangle(Point, Triangle, Normal))
        return;

    const FVector Facing = Closing < 0 ? -Normal : Normal;
    Offer({.Time = Time, .ImpactPoint = Point, .Normal = Facing, .ImpactNormal = Facing, .FaceIndex = FaceIndex});
}

void FSweepTester::TestCapsule(const FSegment& Axis, double Radius)
{
    std::optional<FSweepHit> Contact =
        Advance([&](const FSegment& Mine) { return FindClosestPoints(Mine, Axis); }, Radius);
    if (!Contact)
        return;

    // Any fixed direction will do here. The depth from Advance, about the sum of both radii, is
    // kept.
    if (AxesCross(*Contact))
        Contact->Normal = FVector::ForwardVector;
    Contact->ImpactNormal = Contact->Normal;
    Offer(*Contact);
}

// CenterDepth covers only the centre. The reach of the shape against WayOut is added, so that
// moving by the full depth brings its last tip out as well.
void FSweepTester::AddContainment(const FVector& WayOut, double CenterDepth)
{
    Offer({.bStartPenetrating = true,
           .Time = 0,
           .PenetrationDepth = CenterDepth + FMath::Abs(WayOut.Dot(Sweep.HalfAxis)) + Sweep.Radius,
           .ImpactPoint = Sweep.Start,
           .Normal = WayOut,
           .ImpactNormal = WayOut});
}

// The distance to the plane changes evenly along the way, so its two ends bound it. Both must lie
// beyond the reach on the same side; a sweep that changes sides may cross.
bool FSweepTester::StaysClearOfPlane(const FVector& Point, const FVector& Normal) const
{
    const double Reach = Sweep.Radius + FMath::Abs(Normal.Dot(Sweep.HalfAxis)) + ContactToleranceCm;
    const double First = Normal.Dot(Sweep.Start - Point);
    const double Last = First + Normal.Dot(Sweep.Delta) * MaxTime;
    return FMath::Min(First, Last) > Reach || FMath::Max(First, Last) < -Reach;
}

bool FSweepTester::IsBetter(const FSweepHit& Candidate) const
{
    if (!Hit.bBlockingHit)
        return true;
    if (Candidate.bStartPenetrating != Hit.bStartPenetrating)
        return Candidate.bStartPenetrating;

    // Both cases give centimetres, positive when the candidate is better: deeper for overlaps,
    // earlier otherwise. Over 100 cm, times of 0.5 and 0.49995 differ by 0.005 cm and count as one
    // contact, which the normals decide.
    const double Lead = Hit.bStartPenetrating ? Candidate.PenetrationDepth - Hit.PenetrationDepth
                                              : (Hit.Time - Candidate.Time) * Length;
    if (FMath::Abs(Lead) > SameContactCm)
        return Lead > 0;

    // On an edge, report the face that stands most in the way: a step's tread from above, its riser from the front.
    return Candidate.ImpactNormal.Dot(Sweep.Delta) < Hit.ImpactNormal.Dot(Sweep.Delta);
}

void FSweepTester::Offer(const FSweepHit& Candidate)
{
    // A shape sunk into the floor may slide sideways or rise, but a move further down is still
    // stopped.
    const bool bLeaving = Candidate.Normal.Dot(Sweep.Delta) >= -Length * ParallelSlope;
    if ((Candidate.bStartPenetrating && Sweep.bMayLeaveOverlaps && bLeaving) || !IsBetter(Candidate))
        return;

    Hit = Candidate;
    Hit.bBlockingHit = true;
    Hit.Distance = Length * Hit.Time;
    Hit.Location = Sweep.Start + Sweep.Delta * Hit.Time;
    // The margin lets the other face of the same edge still be offered: a hit at 0.5 over 100 cm
    // leaves MaxTime at 0.5001.
    if (Length > 0)
        MaxTime = FMath::Min(MaxTime, Hit.Time + SameContactCm / Length);
    ++Revision;
}
