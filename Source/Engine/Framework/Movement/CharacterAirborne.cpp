#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Movement/SlidePlanes.h"
#include "Engine/World/CapsuleComponent.h"

#include <utility>

namespace
{
constexpr double TerminalSpeed = 4000;
constexpr float FlyingFriction = 0.15f;
constexpr double LevelOffFactor = 3;
constexpr double LandingReachCm = 6;
constexpr float MinWalkSeconds = 1e-5f;
// Nobody stands on a head: who comes down on one is sent off it at this speed.
constexpr double SlideOffPawnSpeed = 150;
constexpr double HeadNormalZ = 0.3;

// Running into a steep slope must not turn into a ride up it.
FVector ClipWithoutClimbing(const FSlidePlanes& Planes, const FVector& LastNormal, const FVector& Motion)
{
    const FVector Clipped = Planes.Clip(Motion);
    const FVector Uphill = FVector::UpVector.ProjectOnToPlane(LastNormal);
    const double Gained = Clipped.Z - FMath::Max(Motion.Z, 0);
    return Gained > 0 && Uphill.Z > KindaSmallNumber ? Clipped - Uphill * (Gained / Uphill.Z) : Clipped;
}

FVector PushOffHead(const FVector& Velocity, const FVector& Normal)
{
    const FVector Sideways = Normal.GetSafeNormal2D();
    const FVector Away = Sideways.IsZero() ? FVector::ForwardVector : Sideways;
    return Velocity + Away * FMath::Max(SlideOffPawnSpeed - Velocity.Dot(Away), 0);
}
} // namespace

FVector UCharacterMovementComponent::GetFallingLateralAcceleration() const
{
    return Acceleration.Horizontal() * AirControl;
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime)
{
    const FVector OldVelocity = Velocity;
    const FVector Input = std::exchange(Acceleration, GetFallingLateralAcceleration());
    Velocity.Z = 0;
    Accelerate(DeltaTime, 0, 0);
    Acceleration = Input;
    Velocity.Z = FMath::Max(OldVelocity.Z + GetGravityZ() * DeltaTime, -TerminalSpeed);

    // The mean velocity gives the same arc at every frame rate.
    FVector Delta = (OldVelocity + Velocity) * (0.5 * DeltaTime);
    double TimeLeft = DeltaTime;
    FSlidePlanes Planes;
    for (int32 Bump = 0; Bump < FSlidePlanes::MaxPlanes && !Delta.IsNearlyZero(SmallNumber); ++Bump)
    {
        const FHitResult Hit = Capsule->MoveComponent(Delta);
        if (!Hit.bBlockingHit)
            return;
        TimeLeft *= 1 - Hit.Time;
        if (IsLandingSpot(Hit))
            return ProcessLanded(static_cast<float>(TimeLeft));

        Planes.Add(Hit.Normal);
        Delta = ClipWithoutClimbing(Planes, Hit.Normal, Delta * (1 - Hit.Time));
        Velocity = ClipWithoutClimbing(Planes, Hit.Normal, Velocity);
        if (!CanStandOn(Hit) && Hit.Normal.Z > HeadNormalZ)
            Velocity = PushOffHead(Velocity, Hit.Normal);
    }
}

bool UCharacterMovementComponent::IsLandingSpot(const FHitResult& Hit) const
{
    // A jump that brushes an edge on its way up goes on.
    if (Hit.Normal.Z <= 0 || (Velocity.Z > 0 && !IsWalkable(Hit)))
        return false;
    return FindFloor(GetLocation(), LandingReachCm).bWalkable;
}

void UCharacterMovementComponent::ProcessLanded(float RemainingTime)
{
    SetMovementMode(MOVE_Walking);
    if (RemainingTime >= MinWalkSeconds)
        PhysWalking(RemainingTime);
    else if (Floor.bWalkable)
        SettleOnFloor();
}

void UCharacterMovementComponent::PhysFlying(float DeltaTime)
{
    // Level input means level flight: what is left of a climb must not carry the character on upwards.
    if (Acceleration.Z == 0 && !Acceleration.IsZero())
    {
        const double Lost = BrakingDecelerationFlying * LevelOffFactor * DeltaTime;
        Velocity.Z -= FMath::Clamp(Velocity.Z, -Lost, Lost);
    }
    Accelerate(DeltaTime, FlyingFriction, BrakingDecelerationFlying);
    SlideBy(Velocity * DeltaTime, &Velocity);
}
