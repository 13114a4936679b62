#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/SlidePlanes.h"
#include "Engine/World/CapsuleComponent.h"

namespace
{
// However slow the character and high the frame rate, a step must bring the capsule over the edge.
constexpr double MinStepReachCm = 0.5;
constexpr double MinStepProgressCm = 0.1;
constexpr double StepHeightToleranceCm = 0.5;

// Walking keeps its horizontal speed on a slope.
FVector OntoSlope(const FVector& Delta, const FVector& Slope)
{
    return {Delta.X, Delta.Y, -Slope.Horizontal().Dot(Delta) / Slope.Z};
}

// The line along which an obstacle meets the slope, as an upright wall. It holds for leaning walls and ceilings too.
FVector AsWall(const FVector& Obstacle, const FVector& Slope)
{
    return (Obstacle - Slope * (Obstacle.Z / Slope.Z)).GetSafeNormal2D(1e-16);
}
} // namespace

bool UCharacterMovementComponent::CanWalkOffLedges() const
{
    return bCanWalkOffLedges && !CharacterOwner->bIsCrouched;
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime)
{
    Velocity.Z = Acceleration.Z = 0;
    Accelerate(DeltaTime, GroundFriction, BrakingDecelerationWalking);

    const FVector Start = GetLocation();
    const double MaxDrop = MaxStepHeight + MaxFloorGapCm;
    MoveAlongFloor(Velocity * DeltaTime);
    SetFloor(FindFloor(GetLocation(), MaxDrop));

    if (!Floor.bWalkable && !CanWalkOffLedges())
    {
        if (FFloor Ledge = FindFloor(Start, MaxDrop); Ledge.bWalkable)
        {
            SetLocation(Start);
            SetFloor(std::move(Ledge));
            Velocity = {};
        }
    }

    if (Floor.bWalkable)
        SettleOnFloor();
    else
        SetMovementMode(MOVE_Falling);
}

void UCharacterMovementComponent::MoveAlongFloor(FVector Delta)
{
    FSlidePlanes Walls;
    FVector Slope = Floor.Normal;
    for (int32 Bump = 0; Bump < FSlidePlanes::MaxPlanes && !Delta.IsNearlyZero(SmallNumber); ++Bump)
    {
        const FHitResult Hit = Capsule->MoveComponent(OntoSlope(Delta, Slope));
        if (!Hit.bBlockingHit)
            return;
        Delta *= 1 - Hit.Time;

        if (CanStandOn(Hit) && Hit.Normal.Z >= GetWalkableFloorZ())
        {
            Slope = Hit.Normal;
        }
        else if (const std::optional<double> Covered = CanStandOn(Hit) ? StepUp(Delta) : std::nullopt)
        {
            Delta *= 1 - *Covered;
            Slope = Floor.Normal;
        }
        else
        {
            Walls.Add(AsWall(Hit.Normal, Slope));
            Delta = Walls.Clip(Delta);
            Velocity = Walls.Clip(Velocity);
        }
    }
}

// Up, ahead and down again. Gives the part of Delta that was covered, or nothing when there is no step to take.
std::optional<double> UCharacterMovementComponent::StepUp(const FVector& Delta)
{
    const FVector Start = GetLocation();
    const FVector Raised = Capsule->TestMove(Start, Start + FVector(0, 0, MaxStepHeight)).Location;
    const FVector Reach = Delta.GetSafeNormal(1e-16) * FMath::Max(Delta.Size(), MinStepReachCm);
    const FHitResult Ahead = Capsule->TestMove(Raised, Raised + Reach);
    if (FVector::Dist(Raised, Ahead.Location) < MinStepProgressCm)
        return std::nullopt;

    FFloor Landing = FindFloor(Ahead.Location, Raised.Z - Start.Z + 2 * MaxFloorGapCm);
    if (!Landing.bWalkable || !(Landing.bDirect || (Landing.bCrease && Floor.bCrease)))
        return std::nullopt;

    // The round bottom of the capsule would get onto edges that are higher than a step.
    const double FeetZ = CharacterOwner->GetFeetLocation().Z - MinFloorGapCm;
    const double GroundZ = Floor.bWalkable ? FMath::Max(FeetZ, Floor.Hit.ImpactPoint.Z) : FeetZ;
    if (Landing.Hit.ImpactPoint.Z - GroundZ > MaxStepHeight + StepHeightToleranceCm)
        return std::nullopt;

    SetLocation(Landing.RestLocation);
    SetFloor(std::move(Landing));
    return Ahead.Time;
}
