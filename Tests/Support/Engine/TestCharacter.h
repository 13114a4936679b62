#pragma once

#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"

// A character of a player's size and speed that a test steers.
class ATestCharacter : public ACharacter
{
public:
    explicit ATestCharacter(
        TSubclassOf<UCharacterMovementComponent> MovementClass = ClassOf<UCharacterMovementComponent>)
        : ACharacter(MovementClass)
    {
        GetCapsuleComponent()->SetCapsuleSize(38.1f, 90);
        bUseControllerRotationYaw = true;

        UCharacterMovementComponent& Tuning = *GetCharacterMovement();
        Tuning.MaxWalkSpeed = 480;
        Tuning.MaxWalkSpeedCrouched = 312;
        Tuning.GravityScale = 2.07f;
        Tuning.JumpZVelocity = 640;
        Tuning.AirControl = 0.3f;
        Tuning.BrakingDecelerationWalking = 4000;
        Tuning.GroundFriction = 12;
        Tuning.CrouchedHalfHeight = 63.5f;
    }

    void Tick(float /*DeltaSeconds*/) override { AddMovementInput(Input); }

    // Held like a key.
    FVector Input;
};

// The centre of a test character that stands at this point.
constexpr FVector StandingAt(double X, double Y, double Z = 0)
{
    return {X, Y, Z + 92.15};
}

constexpr int32 TestFrameRates[] = {30, 60, 144, 240};
