#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/Movement/SlidePlanes.h"
#include "Engine/World/CapsuleComponent.h"

namespace
{
// An edge that only grazes the side of the capsule does not carry it.
constexpr double MinEdgeNormalZ = 0.05;
// How far the search for a floor may slide aside, off something steep.
constexpr double MaxFloorSlideCm = 10;
constexpr int32 MaxFloorSlides = 4;
} // namespace

bool UCharacterMovementComponent::CanStandOn(const FHitResult& Hit) const
{
    return Hit.GetComponent() && Hit.GetComponent()->GetCollisionObjectType() != ECC_Pawn;
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
    return CanStandOn(Hit) && Hit.ImpactNormal.Z >= GetWalkableFloorZ() && Hit.Normal.Z > MinEdgeNormalZ;
}

FFloor UCharacterMovementComponent::FindFloor(const FVector& Location, double MaxDrop) const
{
    FSlidePlanes Steep;
    FVector At = Location;
    FVector Way = FVector::DownVector * MaxDrop;
    bool bLeansOnPawn = false;
    for (int32 Slide = 0; Slide < MaxFloorSlides; ++Slide)
    {
        const FHitResult Hit = Capsule->TestMove(At, At + Way);
        if (!Hit.bBlockingHit)
            break;
        At = Hit.Location;

        // The top of a thin wall or of a roof has no flat face, but pushes straight up all the same.
        const bool bLevelContact = CanStandOn(Hit) && Hit.Normal.Z >= GetWalkableFloorZ();
        if (bLevelContact || IsWalkable(Hit))
            return {true, Slide == 0, false, At, bLevelContact ? Hit.Normal : FVector::UpVector, Hit};

        // What the surfaces so far push back with; where they form a gutter, that is as good as a floor.
        Steep.Add(Hit.Normal);
        bLeansOnPawn |= !CanStandOn(Hit);
        const FVector Downhill = Steep.Clip(FVector::DownVector);
        const FVector Support = Downhill - FVector::DownVector;
        if (Support.Size() >= GetWalkableFloorZ() && !bLeansOnPawn)
            return {true, false, true, At, Support.GetSafeNormal(), Hit};
        if (Downhill.Z > -KindaSmallNumber)
            break;

        Way = Downhill * ((MaxDrop - (Location.Z - At.Z)) / -Downhill.Z);
        if (Way.Size2D() > MaxFloorSlideCm)
            Way *= MaxFloorSlideCm / Way.Size2D();
    }
    return {};
}

void UCharacterMovementComponent::SetFloor(FFloor NewFloor)
{
    Floor = std::move(NewFloor);
    if (const UPrimitiveComponent* Base = GetMovementBase())
        BaseTransform = Base->GetComponentTransform();
}

void UCharacterMovementComponent::RefreshFloor()
{
    const bool bStanding = IsMovingOnGround() && IsRegistered();
    SetFloor(bStanding ? FindFloor(GetLocation(), MaxStepHeight + MaxFloorGapCm) : FFloor());
}

void UCharacterMovementComponent::SettleOnFloor()
{
    constexpr double WantedGapCm = (MinFloorGapCm + MaxFloorGapCm) / 2;
    const double Gap = GetLocation().Z - Floor.RestLocation.Z + UPrimitiveComponent::MoveSkinCm;
    if (Gap > MaxFloorGapCm)
        SetLocation(Floor.bDirect ? GetLocation() - FVector(0, 0, Gap - WantedGapCm) : Floor.RestLocation);
    else if (Gap < MinFloorGapCm && Floor.bDirect)
        Capsule->MoveComponent({0, 0, WantedGapCm - Gap});
}

void UCharacterMovementComponent::FollowBase()
{
    const UPrimitiveComponent* Base = GetMovementBase();
    if (!Base || !Base->IsCollisionEnabled() || Base->GetComponentTransform() == BaseTransform)
        return;

    const FTransform& Now = Base->GetComponentTransform();
    const FVector Feet = CharacterOwner->GetFeetLocation();
    const FVector Carried = Now.TransformPosition(BaseTransform.InverseTransformPosition(Feet)) - Feet;
    const FRotator Turn(0, (Now.Rotation * BaseTransform.Rotation.Inverse()).Rotator().Yaw, 0);

    SetLocation(Capsule->TestMove(GetLocation(), GetLocation() + Carried, Base->GetOwner()).Location);
    Floor.Hit.ImpactPoint += Carried;
    BaseTransform = Now;

    // A remote player's view is turned by his own machine.
    if (Turn.Yaw == 0 || !CharacterOwner->IsLocallyControlled())
        return;
    CharacterOwner->SetActorRotation(CharacterOwner->GetActorRotation() + Turn);
    CharacterOwner->GetController()->SetControlRotation(CharacterOwner->GetControlRotation() + Turn);
}

FBasedLocation UCharacterMovementComponent::GetBasedFeet() const
{
    return FBasedLocation::Make(CharacterOwner->GetFeetLocation(), GetMovementBase());
}
