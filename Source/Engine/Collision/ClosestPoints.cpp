/*
 * Finds the nearest points between a segment and either another segment or a triangle. Two
 * segments are solved in closed form with clamped parameters. The triangle case first tries the
 * face at the segment's point nearest to the plane, then falls back on the segment solver for the
 * three edges and keeps the closest pair.
 */
#include "Engine/Collision/ClosestPoints.h"

namespace
{
constexpr double NoLengthSquared = 1e-14;
constexpr double EdgeOverlap = 1e-7;

double Saturate(double Value)
{
    return FMath::Clamp(Value, 0.0, 1.0);
}

void KeepCloser(FClosestPoints& Best, const FClosestPoints& Candidate)
{
    if (Candidate.GetDistanceSquared() < Best.GetDistanceSquared())
        Best = Candidate;
}
} // namespace

FClosestPoints FindClosestPoints(const FSegment& Segment, const FSegment& Target)
{
    const FVector Mine = Segment.End - Segment.Start;
    const FVector Theirs = Target.End - Target.Start;
    const FVector Offset = Segment.Start - Target.Start;
    // The floor keeps the divisions below defined when a segment has shrunk to a point.
    const double MineSquared = FMath::Max(Mine.SizeSquared(), NoLengthSquared);
    const double TheirsSquared = FMath::Max(Theirs.SizeSquared(), NoLengthSquared);
    const double Shared = Mine.Dot(Theirs);
    const double OffsetAlongMine = Mine.Dot(Offset);
    const double OffsetAlongTheirs = Theirs.Dot(Offset);

    // Parallel segments have many closest pairs; the one nearest the middle is the steadiest.
    const double Skew = MineSquared * TheirsSquared - Shared * Shared;
    const bool bParallel = Skew <= MineSquared * TheirsSquared * 1e-12;
    const double Guess =
        bParallel ? 0.5 : Saturate((Shared * OffsetAlongTheirs - OffsetAlongMine * TheirsSquared) / Skew);

    // Clamping moves a point, so each side is projected anew from the other. For two parallel
    // segments of length 10, the target shifted by 5 along them, the guess of 0.5 gives 0 on the
    // target and 0.5 on the segment, a pair straight across.
    const double OnTheirs = Saturate((Shared * Guess + OffsetAlongTheirs) / TheirsSquared);
    const double OnMine = Saturate((Shared * OnTheirs - OffsetAlongMine) / MineSquared);
    return {Segment.Start + Mine * OnMine, Target.Start + Theirs * OnTheirs};
}

bool ProjectsOntoTriangle(const FVector& Point, const FTriangle& Triangle, const FVector& Normal)
{
    const auto IsInsideOf = [&](const FVector& From, const FVector& To) {
        return (To - From).Cross(Point - From).Dot(Normal) >= -EdgeOverlap;
    };
    return IsInsideOf(Triangle.A, Triangle.B) && IsInsideOf(Triangle.B, Triangle.C) &&
           IsInsideOf(Triangle.C, Triangle.A);
}

FClosestPoints FindClosestPoints(const FSegment& Segment, const FTriangle& Target, const FVector& Normal)
{
    // The point of the segment that is nearest to the plane: when it lies over the face, nothing can be nearer.
    const double StartHeight = Normal.Dot(Segment.Start - Target.A);
    const double EndHeight = Normal.Dot(Segment.End - Target.A);
    const double Rise = EndHeight - StartHeight;
    // Heights 3 and -1 give 0.75, where the segment crosses the plane; 3 and 1 give 1.5, clamped
    // to its end. A level segment takes its middle.
    const double Lowest = FMath::Abs(Rise) < 1e-9 ? 0.5 : Saturate(-StartHeight / Rise);
    const FVector Nearest = Segment.Start + (Segment.End - Segment.Start) * Lowest;
    if (ProjectsOntoTriangle(Nearest, Target, Normal))
        return {Nearest, Nearest - Normal * (StartHeight + Rise * Lowest)};

    // A level segment whose middle is off the face but which passes over it is caught here too,
    // since it must cross an edge.
    FClosestPoints Best = FindClosestPoints(Segment, FSegment{Target.A, Target.B});
    KeepCloser(Best, FindClosestPoints(Segment, FSegment{Target.B, Target.C}));
    KeepCloser(Best, FindClosestPoints(Segment, FSegment{Target.C, Target.A}));
    return Best;
}
