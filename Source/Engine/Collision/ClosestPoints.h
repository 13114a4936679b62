#pragma once

#include "Engine/Collision/CollisionTypes.h"

struct FSegment
{
    FVector Start, End;
};

// The nearest pair of points of a segment and of another shape. They coincide when the two cross.
struct FClosestPoints
{
    FVector OnSegment;
    FVector OnTarget;

    double GetDistanceSquared() const { return FVector::DistSquared(OnSegment, OnTarget); }
};

FClosestPoints FindClosestPoints(const FSegment& Segment, const FSegment& Target);
// Normal is the unit normal along (B - A) x (C - A).
FClosestPoints FindClosestPoints(const FSegment& Segment, const FTriangle& Target, const FVector& Normal);

// Whether a point lies over or under the triangle. Neighbours overlap by a hair, so that nothing slips between them.
bool ProjectsOntoTriangle(const FVector& Point, const FTriangle& Triangle, const FVector& Normal);
