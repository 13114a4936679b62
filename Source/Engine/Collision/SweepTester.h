#pragma once

#include "Engine/Collision/ClosestPoints.h"

#include <optional>

// Runs one sweep against any number of convex pieces and keeps the first hit.
class FSweepTester
{
public:
    explicit FSweepTester(const FSweep& InSweep);

    // Triangles are solid from both sides.
    void TestTriangle(const FTriangle& Triangle, int32 FaceIndex);
    void TestCapsule(const FSegment& Axis, double Radius);
    // For a solid that holds the whole centre of the shape, so that its surface says nothing about the way out.
    void AddContainment(const FVector& WayOut, double CenterDepth);

    const FSweep& GetSweep() const { return Sweep; }
    const FSweepHit& GetHit() const { return Hit; }
    // Nothing beyond this fraction can replace the hit.
    double GetMaxTime() const { return MaxTime; }
    // Rises whenever the hit is replaced.
    int32 GetRevision() const { return Revision; }

private:
    template <typename FFindClosest>
    std::optional<FSweepHit> Advance(const FFindClosest& FindClosest, double TargetRadius) const;
    void TestRayAgainstFace(const FTriangle& Triangle, const FVector& Normal, int32 FaceIndex);
    bool StaysClearOfPlane(const FVector& Point, const FVector& Normal) const;
    bool IsBetter(const FSweepHit& Candidate) const;
    void Offer(const FSweepHit& Candidate);

    FSweep Sweep;
    double Length = 0;
    double MaxTime = 1;
    FSweepHit Hit;
    int32 Revision = 0;
};
