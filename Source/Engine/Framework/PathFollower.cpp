#include "Engine/Framework/PathFollower.h"

namespace
{
constexpr double CornerReachCm = 20;
// The mesh comes a little nearer to walls than a capsule can, so corners are taken this much wider.
constexpr double CornerClearanceCm = 15;
// A fast walker may miss a point by this much and carry on without turning back.
constexpr double MaxOvershootCm = 70;
// More than a jump, less than a storey.
constexpr double SameFloorCm = 150;
constexpr double ProgressCm = 10;
constexpr double GiveUpSeconds = 2.5;
} // namespace

FPathFollower::FPathFollower(FNavPath InPath, double InArrivalRadiusCm)
    : Path(std::move(InPath)), ArrivalRadiusCm(InArrivalRadiusCm)
{
}

std::optional<FVector> FPathFollower::Step(const FVector& Feet, double DeltaSeconds)
{
    while (HasReachedNext(Feet))
    {
        if (IsOnLastLeg())
            return {};
        ++NextIndex;
        NearestCm = INFINITY;
    }

    const FVector ToNext = GetSteeringPoint() - Feet;
    if (IsBlocked(ToNext.Size2D(), DeltaSeconds))
        return {};
    return ToNext.GetSafeNormal2D();
}

FVector FPathFollower::GetSteeringPoint() const
{
    const FVector& Next = Path.Points[NextIndex];
    if (IsOnLastLeg())
        return Next;
    const FVector In = (Next - Path.Points[NextIndex - 1]).GetSafeNormal2D();
    const FVector Out = (Path.Points[NextIndex + 1] - Next).GetSafeNormal2D();
    return Next + (In - Out).GetSafeNormal() * CornerClearanceCm;
}

bool FPathFollower::HasReachedNext(const FVector& Feet) const
{
    const FVector& Next = Path.Points[NextIndex];
    if (FMath::Abs(Next.Z - Feet.Z) > SameFloorCm)
        return false;

    const double DistanceCm = FVector::Dist2D(Feet, GetSteeringPoint());
    const double ReachCm = IsOnLastLeg() && !Path.bPartial ? FMath::Max(ArrivalRadiusCm, CornerReachCm) : CornerReachCm;
    const bool bPast = (Feet - Next).Dot((Next - Path.Points[NextIndex - 1]).Horizontal()) > 0;
    return DistanceCm <= ReachCm || (bPast && DistanceCm <= MaxOvershootCm);
}

bool FPathFollower::IsBlocked(double DistanceCm, double DeltaSeconds)
{
    SecondsWithoutProgress += DeltaSeconds;
    if (DistanceCm < NearestCm - ProgressCm)
    {
        NearestCm = DistanceCm;
        SecondsWithoutProgress = 0;
    }
    return SecondsWithoutProgress > GiveUpSeconds;
}
