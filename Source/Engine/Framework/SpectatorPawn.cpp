#include "Engine/Framework/SpectatorPawn.h"

#include "Engine/Framework/Controller.h"

namespace
{
constexpr double FlySpeedCmPerSecond = 1200;
constexpr double ResponsivenessPerSecond = 10;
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
    SetActorLocation(GetActorLocation() + Velocity * DeltaSeconds);
}

FRotator ASpectatorPawn::GetViewRotation() const
{
    const AController* Viewer = Cast<AController>(GetOwner());
    return Viewer ? Viewer->GetControlRotation() : GetActorRotation();
}
