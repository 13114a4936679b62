/*
 * Moves the owner's root primitive along a ballistic path. Tick divides the frame into sub-steps,
 * Fly spends each one on moves between hits, and Bounce sets the velocity after a hit or reports
 * that the flight is over. Stop then clears bActive, which also ends the remaining sub-steps.
 */
#include "Engine/Framework/ProjectileMovementComponent.h"

#include "Engine/World/Actor.h"
#include "Engine/World/PrimitiveComponent.h"

namespace
{
constexpr double MaxSubStepSeconds = 0.05;
constexpr int32 MaxSubSteps = 8;
constexpr int32 MaxBouncesPerStep = 4;
// Slower than this into a surface, it slides instead of hopping.
constexpr double MinBounceSpeed = 40;
constexpr double RestSpeed = 5;
} // namespace

UProjectileMovementComponent::UProjectileMovementComponent()
{
    bCanEverTick = true;
}

void UProjectileMovementComponent::Tick(float DeltaSeconds)
{
    UPrimitiveComponent* Body = bActive ? Cast<UPrimitiveComponent>(GetOwner()->GetRootComponent()) : nullptr;
    if (!Body)
        return;

    // A frame of 0.12 seconds gives 3 steps of 0.04. A full second is capped at 8 steps of 0.125,
    // so long frames get coarser steps but lose no time.
    const int32 Steps = FMath::Clamp(FMath::CeilToInt(DeltaSeconds / MaxSubStepSeconds), 1, MaxSubSteps);
    for (int32 Step = 0; Step < Steps && bActive; ++Step)
        Fly(*Body, static_cast<double>(DeltaSeconds) / Steps);
    if (bActive && bRotationFollowsVelocity && !Velocity.IsNearlyZero())
        Body->SetWorldRotation(Velocity.Rotation());
}

void UProjectileMovementComponent::Fly(UPrimitiveComponent& Body, double DeltaSeconds)
{
    const FVector Gravity(0, 0, WorldGravityZ * ProjectileGravityScale);
    for (int32 Count = 0; Count < MaxBouncesPerStep; ++Count)
    {
        // Gravity comes first and in full, so that what lies on a surface is pressed against it once a step.
        const FVector Pull = Count == 0 ? Gravity * DeltaSeconds : FVector();
        // Half the pull gives the mean velocity over the step, which is exact under constant
        // gravity.
        const FHitResult Hit = Body.MoveComponent((Velocity + Pull * 0.5) * DeltaSeconds);
        Velocity += Pull;
        if (!Hit.bBlockingHit)
            return;
        if (!bShouldBounce || !Bounce(Hit.Normal, Pull * (1 - Hit.Time)))
            return Stop(Hit);
        // Only the time after the hit is left for the next pass; whatever remains after the fourth
        // hit is dropped.
        DeltaSeconds *= 1 - Hit.Time;
    }
}

bool UProjectileMovementComponent::Bounce(const FVector& Normal, const FVector& Unspent)
{
    const double Into = FMath::Max(-Velocity.Dot(Normal), 0);
    const FVector Along = Velocity.ProjectOnToPlane(Normal);
    // Velocity already holds the whole step's gravity, so the unspent part is taken out to get the
    // speed at the hit. Falling at 510 with 10 unspent, the impact is 500; a bounciness of 0.6
    // returns 300, and the unspent 10 leaves 290 upwards.
    if (const double Impact = Into + Unspent.Dot(Normal); Impact >= MinBounceSpeed)
    {
        Velocity = Along * (1 - Friction) + Normal * (Impact * Bounciness + Unspent.Dot(Normal));
        return true;
    }

    // Sliding: the friction goes with the pressure, which makes it the same at every frame rate.
    const double Speed = FMath::Max(Along.Size() - Into * Friction * (1 + Bounciness), 0);
    Velocity = Along.GetSafeNormal() * Speed;
    // Friction holds it only on gentle slopes: 0.2 * (1 + 0.6) = 0.32 is a slope of nearly 18
    // degrees. On anything steeper, walls included, it keeps sliding however slow it is.
    const bool bHeld = Normal.Size2D() <= Normal.Z * Friction * (1 + Bounciness);
    return !bHeld || Speed > RestSpeed;
}

void UProjectileMovementComponent::Stop(const FHitResult& Hit)
{
    bActive = false;
    Velocity = {};
    // The flight has ended before the callback runs, so a velocity set there is not wiped.
    if (OnProjectileStop && GetOwner()->HasAuthority())
        OnProjectileStop(Hit);
}

void UProjectileMovementComponent::SerializeFlight(FNetArchive& Ar)
{
    // The flag goes first because it decides, for writer and reader alike, whether anything
    // follows.
    Ar(bActive);
    if (!bActive)
        return;
    double GravityScale = ProjectileGravityScale;
    Ar(bShouldBounce);
    Ar.SerializeQuantized(GravityScale, 1.0 / 32);
    Ar.SerializeQuantized(Velocity, 1);
    ProjectileGravityScale = static_cast<float>(GravityScale);
}
