#pragma once

#include "Engine/Navigation/NavMesh.h"

// Leads a walker along one path. It only says which way to go; the walker may be pushed, slide or jump meanwhile.
class FPathFollower
{
public:
    // A complete path ends once the feet are within the radius of its last point.
    FPathFollower(FNavPath InPath, double InArrivalRadiusCm);

    // The flat direction to walk in. Nothing when the path has ended, or the walker has long come no farther.
    std::optional<FVector> Step(const FVector& Feet, double DeltaSeconds);

    const FNavPath& GetPath() const { return Path; }
    // The point that is being walked to.
    int32 GetNextIndex() const { return NextIndex; }

private:
    bool IsOnLastLeg() const { return NextIndex + 1 == Num(Path.Points); }
    FVector GetSteeringPoint() const;
    bool HasReachedNext(const FVector& Feet) const;
    bool IsBlocked(double DistanceCm, double DeltaSeconds);

    FNavPath Path;
    double ArrivalRadiusCm;
    int32 NextIndex = 1;
    double NearestCm = INFINITY;
    double SecondsWithoutProgress = 0;
};
