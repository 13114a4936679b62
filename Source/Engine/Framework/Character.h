#pragma once

#include "Engine/Framework/Pawn.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;

// A pawn that walks: a capsule, a body mesh, and the component that moves them.
class ACharacter : public APawn
{
public:
    ACharacter();
    explicit ACharacter(TSubclassOf<UCharacterMovementComponent> MovementClass);

    UCapsuleComponent* GetCapsuleComponent() const { return Capsule; }
    USkeletalMeshComponent* GetMesh() const { return Mesh; }
    UCharacterMovementComponent* GetCharacterMovement() const { return Movement; }
    template <typename T>
    T* GetCharacterMovement() const
    {
        return Cast<T>(Movement);
    }

    FVector GetVelocity() const override;
    // The bottom of the capsule.
    FVector GetFeetLocation() const;
    // What the character stands on.
    UPrimitiveComponent* GetMovementBase() const;
    bool TeleportTo(const FVector& Location, const FRotator& Rotation) override;
    // Throws the character into the air with its next move. What is not overridden adds to its velocity.
    void LaunchCharacter(const FVector& LaunchVelocity, bool bOverrideXY, bool bOverrideZ);

    // A press counts for the next move only.
    void Jump() { bPressedJump = true; }
    void StopJumping() { bPressedJump = false; }
    bool CanJump() const;
    bool bPressedJump = false;

    // These state a wish, which the next move grants if it can.
    void Crouch();
    void UnCrouch();
    // The capsule has become lower than standing by the adjustment, or has its full height again.
    virtual void OnStartCrouch(float HalfHeightAdjust, float ScaledHalfHeightAdjust);
    virtual void OnEndCrouch();
    // Unscaled, standing.
    float GetDefaultHalfHeight() const;
    bool bIsCrouched = false;

    void SerializeMovement(FNetArchive& Ar) override;
    // Shows the mesh this far from where the capsule is, in world space.
    void SetMeshSmoothing(const FVector& Offset);
    // The movement component's line to its counterpart.
    SERVER_CALL(Unreliable, ServerMove, const std::vector<uint8>& Moves);
    CLIENT_CALL(Unreliable, ClientMoveResponse, const std::vector<uint8>& Response);

private:
    void SetCrouchAdjust(float HalfHeightAdjust);

    UCapsuleComponent* Capsule = nullptr;
    UCharacterMovementComponent* Movement = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    float CrouchAdjust = 0;
    FVector MeshSmoothing;
};
