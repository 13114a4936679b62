/*
 * Switches the capsule between its standing and crouched heights. Every performed move calls
 * UpdateCrouch, which compares the player's wish with the present state, so standing up under a
 * low ceiling is simply tried again with the next move. ForceCrouched applies a state decided
 * elsewhere: it skips the check for room and leaves it to the caller to place the feet.
 */
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"

float UCharacterMovementComponent::GetStandingHalfHeight() const
{
    return StandingHalfHeight > 0 ? StandingHalfHeight : Capsule->GetUnscaledCapsuleHalfHeight();
}

void UCharacterMovementComponent::UpdateCrouch()
{
    const bool bShouldCrouch = bWantsToCrouch && CanCrouchInCurrentState();
    if (bShouldCrouch && !CharacterOwner->bIsCrouched)
        Crouch();
    else if (!bShouldCrouch && CharacterOwner->bIsCrouched)
        UnCrouch();
}

void UCharacterMovementComponent::ForceCrouched(bool bCrouched)
{
    if (bCrouched && !CharacterOwner->bIsCrouched)
        Crouch(true);
    else if (!bCrouched && CharacterOwner->bIsCrouched)
        UnCrouch(true);
}

// On the ground the feet stay where they are; in the air the centre does.
void UCharacterMovementComponent::Crouch(bool bClientSimulation)
{
    const FVector Feet = CharacterOwner->GetFeetLocation();
    // The standing height has to be stored before the capsule shrinks, as it could not be read
    // back afterwards.
    StandingHalfHeight = GetStandingHalfHeight();
    Capsule->SetCapsuleSize(Capsule->GetUnscaledCapsuleRadius(), CrouchedHalfHeight);
    if (IsMovingOnGround() && !bClientSimulation)
        SetFeetLocation(Feet);

    const float Adjust = StandingHalfHeight - Capsule->GetUnscaledCapsuleHalfHeight();
    CharacterOwner->bIsCrouched = true;
    CharacterOwner->OnStartCrouch(Adjust, Adjust * static_cast<float>(Capsule->GetComponentTransform().Scale.Z));
}

void UCharacterMovementComponent::UnCrouch(bool bClientSimulation)
{
    if (!bClientSimulation)
    {
        // Room is what the crouched capsule can sweep through. In the air it grows both ways, as far as each allows.
        const double Scale = Capsule->GetComponentTransform().Scale.Z;
        const double Growth = (GetStandingHalfHeight() - Capsule->GetUnscaledCapsuleHalfHeight()) * Scale;
        const auto GetRoom = [&](const FVector& Direction) {
            return Capsule->TestMove(GetLocation(), GetLocation() + Direction * (2 * Growth)).Time * 2 * Growth;
        };
        const double Above = GetRoom(FVector::UpVector);
        const double Below = IsMovingOnGround() ? 0 : GetRoom(FVector::DownVector);
        if (Above + Below < 2 * Growth)
            return;
        // With a Growth of 40 on the ground, Below is 0 and the centre rises by 40, which keeps
        // the feet in place. In the air, with 80 free above and 10 below, it rises by 30.
        SetLocation(GetLocation() + FVector(0, 0, FMath::Max(Growth - Below, 0) - FMath::Max(Growth - Above, 0)));
    }

    Capsule->SetCapsuleSize(Capsule->GetUnscaledCapsuleRadius(), GetStandingHalfHeight());
    CharacterOwner->bIsCrouched = false;
    CharacterOwner->OnEndCrouch();
}
