/*
 * Puts a character together from a capsule, a movement component and a skeletal mesh, and leaves
 * the decisions about movement to the component. Crouch and UnCrouch only record a wish; the view
 * and mesh change when OnStartCrouch or OnEndCrouch runs. Crouching and smoothing both shift the
 * mesh's relative location, so each remembers its own share and replaces only that.
 */
#include "Engine/Framework/Character.h"

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"

namespace
{
// Above the centre of the capsule.
constexpr float StandingEyeHeightCm = 64;
constexpr float CrouchedEyeHeightCm = 32;
} // namespace

ACharacter::ACharacter() : ACharacter(ClassOf<UCharacterMovementComponent>) {}

ACharacter::ACharacter(TSubclassOf<UCharacterMovementComponent> MovementClass)
{
    // As the root, the capsule makes the actor's location its centre, on which the feet and eye
    // heights are based.
    RootComponent = Capsule = CreateComponent<UCapsuleComponent>("Capsule");
    Capsule->SetCollisionProfile(ECollisionProfile::Pawn);

    // Made before the mesh, so that it ticks first and the pose follows this frame's move.
    Movement = static_cast<UCharacterMovementComponent*>(AddComponent(MovementClass(), "Movement"));
    Movement->SetCharacter(*this);

    Mesh = CreateComponent<USkeletalMeshComponent>("Mesh", Capsule);
    Mesh->SetCollisionObjectType(ECC_Pawn);
    // The mesh starts out ignoring every channel, which leaves collision to the capsule.
    Mesh->SetCollisionResponseToAllChannels(ECR_Ignore);
    BaseEyeHeight = StandingEyeHeightCm;
}

FVector ACharacter::GetVelocity() const
{
    return Movement->Velocity;
}

FVector ACharacter::GetFeetLocation() const
{
    return GetActorLocation() - FVector(0, 0, Capsule->GetScaledCapsuleHalfHeight());
}

UPrimitiveComponent* ACharacter::GetMovementBase() const
{
    return Movement->GetMovementBase();
}

bool ACharacter::TeleportTo(const FVector& Location, const FRotator& Rotation)
{
    // Only the yaw is kept, so the capsule stays upright. The movement component hears of the
    // teleport only if it succeeded.
    if (!APawn::TeleportTo(Location, {0, Rotation.Yaw, 0}))
        return false;
    Movement->OnTeleported();
    return true;
}

void ACharacter::LaunchCharacter(const FVector& LaunchVelocity, bool bOverrideXY, bool bOverrideZ)
{
    Movement->Launch(LaunchVelocity, bOverrideXY, bOverrideZ);
}

bool ACharacter::CanJump() const
{
    // A crouched character has to stand up before it can jump.
    return !bIsCrouched && Movement->CanAttemptJump();
}

void ACharacter::Crouch()
{
    Movement->bWantsToCrouch = true;
}

void ACharacter::UnCrouch()
{
    Movement->bWantsToCrouch = false;
}

void ACharacter::OnStartCrouch(float HalfHeightAdjust, float /*ScaledHalfHeightAdjust*/)
{
    SetCrouchAdjust(HalfHeightAdjust);
    BaseEyeHeight = CrouchedEyeHeightCm;
}

void ACharacter::OnEndCrouch()
{
    SetCrouchAdjust(0);
    BaseEyeHeight = StandingEyeHeightCm;
}

float ACharacter::GetDefaultHalfHeight() const
{
    // The standing height, whereas GetFeetLocation goes by the capsule's current one.
    return Movement->GetStandingHalfHeight();
}

// The mesh hangs from the capsule's centre, and must keep its feet at the capsule's bottom.
void ACharacter::SetCrouchAdjust(float HalfHeightAdjust)
{
    // Only the difference from the last adjustment is applied. If the half height shrinks from 88
    // to 60, the adjustment is 28 and the mesh rises by 28 within the capsule; a repeated 28 adds
    // nothing, and 0 takes it back.
    Mesh->SetRelativeLocation(Mesh->GetRelativeLocation() + FVector(0, 0, HalfHeightAdjust - CrouchAdjust));
    CrouchAdjust = HalfHeightAdjust;
}

void ACharacter::SetMeshSmoothing(const FVector& Offset)
{
    // The offset comes in world space, but the mesh's location is relative to the actor, so it is
    // turned into the actor's space first.
    const FVector Local = GetActorTransform().InverseTransformVector(Offset);
    // Takes out the previous offset while adding the new one: going from 10 to 4 moves the mesh by
    // -6, and a zero offset restores it. Changes made by crouching are left intact.
    Mesh->SetRelativeLocation(Mesh->GetRelativeLocation() + Local - MeshSmoothing);
    MeshSmoothing = Local;
}

void ACharacter::SerializeMovement(FNetArchive& Ar)
{
    Movement->SerializeSnapshot(Ar);
}

void ACharacter::ServerMove_Implementation(const std::vector<uint8>& Moves)
{
    // The bytes are passed on unread; the movement component handles both the moves on the server
    // and the response on the client.
    Movement->ServerReceiveMoves(Moves);
}

void ACharacter::ClientMoveResponse_Implementation(const std::vector<uint8>& Response)
{
    Movement->ClientReceiveResponse(Response);
}
