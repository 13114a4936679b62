/*
 * Handles lying, crouching and leaning, from the key press through the server's decision to the
 * place of the camera. Lying is a crouch with a lower capsule: bProne chooses the crouched half
 * height, and the usual crouch does the rest. A client changes its own state first and then tells
 * the server, which applies its own conditions. UpdateStanceView moves ProneAlpha and LeanAlpha
 * toward that state over time, and the camera is placed from these two blends.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Stats.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/PlayerState.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"

#include <utility>

namespace
{
constexpr double ProneBlendPerSecond = 2.5;
constexpr double ProneCameraDropCm = 95;
constexpr double LeanBlendPerSecond = 4;
constexpr double LeanReachCm = 35;
constexpr double LeanRollDegrees = 12;
constexpr double LeanHeadRadiusCm = 12;
// Keeps the floor and the walls that the character already touches from counting as lack of room.
constexpr float StanceRoomSlackCm = 1;
} // namespace

void AVornCharacter::ToggleProne()
{
    if (bProne)
    {
        TryLeaveProne();
        return UnCrouch();
    }
    if (IsClimbing() || bMG || !GetCharacterMovement()->IsMovingOnGround())
        return;
    // Goes before Crouch, so that the lower half height is already set when the capsule shrinks.
    SetProne(true);
    // Forgets the held lean keys, so that getting up does not bring back an old lean.
    bLeanLeftHeld = bLeanRightHeld = false;
    UpdateLeanDir();
    Crouch();
}

void AVornCharacter::CrouchToggle()
{
    // Must be read before TryLeaveProne, which may clear bProne. From lying, the key leads to a
    // crouch, not to standing.
    const bool bWantsCrouch = bProne || !bIsCrouched;
    TryLeaveProne();
    bWantsCrouch ? Crouch() : UnCrouch();
}

void AVornCharacter::JumpPressed()
{
    // When crouched or lying, the key only raises the character and does not jump.
    if (!bProne && !bIsCrouched)
        return Jump();
    TryLeaveProne();
    UnCrouch();
}

void AVornCharacter::TryLeaveProne()
{
    // A lying character needs room for the crouched height. If the capsule is not crouched there
    // is nothing left to grow, so no test is needed.
    if (bProne && (!bIsCrouched || HasStanceRoom(CrouchedHalfHeightCm)))
        SetProne(false);
}

void AVornCharacter::SetProne(bool bNew)
{
    bProne = bNew;
    UpdateStanceCapsule();
    if (!HasAuthority())
        ServerSetProne(bNew);
}

void AVornCharacter::ServerSetProne_Implementation(bool bNew)
{
    if (!AllowServerRequest())
        return;
    const UCharacterMovementComponent& Movement = *GetCharacterMovement();
    if (bNew && Movement.IsMovingOnGround() && !IsClimbing())
    {
        // Behind the mounted MG the answer to a wish to lie down is to be upright.
        SetProne(!bMG);
        if (bProne)
            LeanDir = 0;
        return;
    }
    if (bNew)
        Log::Info("[prone] server weigert liggen voor %s: ground=%d climbing=%d mode=%d",
                  GetPlayerState() ? GetPlayerState()->GetPlayerName() : "None", Movement.IsMovingOnGround(),
                  IsClimbing(), Movement.GetMovementMode());
    // Reached by a wish to get up and by a refused wish to lie down; either way the server tests
    // the room itself.
    TryLeaveProne();
}

void AVornCharacter::ResetStance()
{
    if (!bProne && !bIsCrouched && !GetCharacterMovement()->bWantsToCrouch)
        return;
    // Called directly to take effect on this machine at once; the remote call below is for an
    // owner elsewhere.
    ClientResetStance_Implementation();
    // The character's own UnCrouch only withdraws the wish to crouch, while this one raises the
    // capsule now.
    if (bIsCrouched)
        GetCharacterMovement()->UnCrouch();
    if (!IsLocallyControlled())
        ClientResetStance();
}

void AVornCharacter::ClientResetStance_Implementation()
{
    bProne = false;
    UpdateStanceCapsule();
    UnCrouch();
}

bool AVornCharacter::HasStanceRoom(float HalfHeight) const
{
    const UCapsuleComponent& Collider = *GetCapsuleComponent();
    // The feet stay put, so the centre rises by the growth. From a half height of 30 to 60, a
    // capsule of 59 is tested 31 cm higher: its top is exactly at the new top, 90 above the old
    // centre, and its bottom is 2 cm off the floor.
    const float Growth = HalfHeight - Collider.GetScaledCapsuleHalfHeight();
    const FCollisionShape Shape = FCollisionShape::MakeCapsule(Collider.GetScaledCapsuleRadius() - StanceRoomSlackCm,
                                                               HalfHeight - StanceRoomSlackCm);
    return Growth <= 0 ||
           !Collider.TestOverlap(GetActorLocation() + FVector(0, 0, Growth + StanceRoomSlackCm), Shape).bBlockingHit;
}

void AVornCharacter::UpdateStanceCapsule()
{
    UCharacterMovementComponent& Mover = *GetCharacterMovement();
    const float Wanted = bProne ? ProneHalfHeightCm : CrouchedHalfHeightCm;
    // The exchange stores the new height and gives back the old one, so repeated calls do nothing
    // until the height changes. A capsule that is already crouched has to crouch again to take it
    // on.
    if (std::exchange(Mover.CrouchedHalfHeight, Wanted) != Wanted && bIsCrouched)
        Mover.Crouch(GetLocalRole() == ROLE_SimulatedProxy);
}

void AVornCharacter::UpdateLeanDir()
{
    // Right alone gives 1, left alone -1, and both together cancel to 0.
    const int8 Wanted = bProne ? 0 : bLeanRightHeld - bLeanLeftHeld;
    if (std::exchange(LeanDir, Wanted) != Wanted && !HasAuthority())
        ServerSetLean(Wanted);
}

void AVornCharacter::ServerSetLean_Implementation(int8 Dir)
{
    // Sign reduces whatever number the client sends to -1, 0 or 1.
    if (AllowServerRequest())
        LeanDir = bProne ? 0 : FMath::Sign(Dir);
}

void AVornCharacter::UpdateStanceView(float DeltaSeconds)
{
    STAT_SCOPE("VornChar_Stance");
    // The character may have stood up without passing through TryLeaveProne, for instance when
    // UnCrouch succeeded only later. Lying then ends here, and the server is told.
    if (bProne && !bIsCrouched && !GetCharacterMovement()->bWantsToCrouch && IsLocallyControlled())
        SetProne(false);
    // At 2.5 per second, lying down takes 0.4 s in full. A lean at 4 per second takes 0.25 s from
    // upright and 0.5 s from side to side.
    ProneAlpha = static_cast<float>(FMath::FInterpConstantTo(ProneAlpha, bProne, DeltaSeconds, ProneBlendPerSecond));
    LeanAlpha =
        static_cast<float>(FMath::FInterpConstantTo(LeanAlpha, GetLeanTarget(), DeltaSeconds, LeanBlendPerSecond));
    UpdateStanceCapsule();
    PlaceStanceCamera();

    if (IsLocallyControlled() && IsPlayerControlled())
    {
        FRotator View = GetControlRotation();
        // Set rather than added, so the roll returns to zero together with LeanAlpha.
        View.Roll = LeanRollDegrees * LeanAlpha;
        GetController()->SetControlRotation(View);
    }
}

void AVornCharacter::SettleStanceView()
{
    // Jumps to the end of both blends, for when no time should pass; the capsule and control
    // rotation are left as they are.
    ProneAlpha = bProne;
    LeanAlpha = static_cast<float>(GetLeanTarget());
    PlaceStanceCamera();
}

double AVornCharacter::GetLeanTarget() const
{
    return bProne ? 0 : FMath::Sign(LeanDir);
}

void AVornCharacter::PlaceStanceCamera()
{
    // The prone capsule's centre drops at once; the camera makes up for that and sinks with the blend instead.
    const double CapsuleDrop =
        bIsCrouched ? FMath::Max(CrouchedHalfHeightCm - GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight(), 0.f) : 0;
    const double Height = CameraHeightCm - ProneCameraDropCm * ProneAlpha + CapsuleDrop;
    Camera->SetRelativeLocation({0, GetLeanOffset(Height), Height});
}

double AVornCharacter::GetLeanOffset(double CameraHeight) const
{
    if (LeanAlpha == 0)
        return 0;
    const double Reach = LeanReachCm * LeanAlpha;
    const FTransform& Place = GetActorTransform();
    // A puppet leans in the replayed world, where the live characters are hidden but still stand, the killer among
    // them.
    FCollisionQueryParams Params = bKillcamPuppet ? FCollisionQueryParams::IgnoringPawns() : FCollisionQueryParams();
    Params.AddIgnoredActor(this);
    FHitResult Hit;
    const bool bBlocked = GetWorld()->SweepSingleByChannel(
        Hit, Place.TransformPosition({0, 0, CameraHeight}), Place.TransformPosition({0, Reach, CameraHeight}),
        ECC_Visibility, FCollisionShape::MakeSphere(LeanHeadRadiusCm), Params);
    // Time is the part of the sweep that was free. At a LeanAlpha of -0.5 the reach is -17.5 cm,
    // and a wall met at 0.4 of the way leaves -7.
    return Reach * (bBlocked ? Hit.Time : 1);
}
