#include "Engine/Framework/SpectatorPawn.h"

#include "Engine/Framework/Controller.h"
#include "Engine/World/PrimitiveComponent.h"
#include "Engine/World/World.h"

namespace
{
constexpr double FlySpeedCmPerSecond = 1200;
constexpr double ResponsivenessPerSecond = 10;
// The eye keeps this far from the ground and the walls, so that the near plane never cuts into them.
constexpr double EyeRadiusCm = 12;
constexpr int32 MaxSlides = 3;
} // namespace

ASpectatorPawn::ASpectatorPawn()
{
    bReplicates = false;
    BaseEyeHeight = 0;
    RootComponent = CreateComponent<USceneComponent>("Root");
}

void ASpectatorPawn::Tick(float DeltaSeconds)
{
    const FVector Wanted = ConsumeMovementInputVector().GetClampedToMaxSize(1) * FlySpeedCmPerSecond;
    Velocity = FMath::VInterpTo(Velocity, Wanted, DeltaSeconds, ResponsivenessPerSecond);
    FlyBy(Velocity * DeltaSeconds);
}

void ASpectatorPawn::FlyBy(FVector Delta)
{
    const FCollisionShape Eye = FCollisionShape::MakeSphere(EyeRadiusCm);
    const FCollisionQueryParams Params = FCollisionQueryParams::IgnoringPawns();
    for (int32 Slide = 0; Slide < MaxSlides && !Delta.IsNearlyZero(); ++Slide)
    {
        const FVector Start = GetActorLocation();
        FHitResult Hit;
        if (!GetWorld()->SweepSingleByChannel(Hit, Start, Start + Delta, ECC_Visibility, Eye, Params))
            return SetActorLocation(Start + Delta);
        if (Hit.bStartPenetrating)
        {
            // Placed where the last view was, it may start in a wall: it is let out on the near side.
            SetActorLocation(Start + Hit.Normal * (Hit.PenetrationDepth + UPrimitiveComponent::MoveSkinCm));
            continue;
        }
        const double Closing = -Hit.Normal.Dot(Delta);
        const double Time = Closing > 0 ? FMath::Max(Hit.Time - UPrimitiveComponent::MoveSkinCm / Closing, 0.0) : 0;
        SetActorLocation(Start + Delta * Time);
        Delta = (Delta * (1 - Time)).ProjectOnToPlane(Hit.Normal);
        Velocity = Velocity.ProjectOnToPlane(Hit.Normal);
    }
}

FRotator ASpectatorPawn::GetViewRotation() const
{
    const AController* Viewer = Cast<AController>(GetOwner());
    return Viewer ? Viewer->GetControlRotation() : GetActorRotation();
}
