/*
 * Takes a snapshot of a character in layers: first what every character has, then what its player
 * state knows, then what only the game's own character class offers. Later layers overwrite
 * earlier ones, and a layer that does not apply leaves the defaults in place.
 */
#include "Animation/VornAnimSubject.h"

#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"
#include "Movement/VornClimbComponent.h"

FVornAnimSubject FVornAnimSubject::Of(const ACharacter& Character)
{
    // The life's serial is a stand-by seed, replaced below by the player's id when there is a
    // player state.
    FVornAnimSubject Subject{
        .bDedicatedServer = Character.GetNetMode() == NM_DedicatedServer,
        .VarietySeed = static_cast<int32>(Character.GetLife()->Serial),
        .Yaw = Character.GetActorRotation().Yaw,
        .AimPitch = Character.GetBaseAimRotation().Pitch,
        .ViewRotation = Character.GetViewRotation(),
        .Velocity = Character.GetVelocity(),
        .FeetZ = Character.GetActorLocation().Z - Character.GetCapsuleComponent()->GetScaledCapsuleHalfHeight(),
        .bInAir = Character.GetCharacterMovement()->IsFalling(),
        .bCrouched = Character.bIsCrouched,
    };
    if (const auto* Player = Character.GetPlayerState<AVornPlayerState>())
    {
        Subject.bZombieTeam = Player->IsZombie();
        Subject.VarietySeed = Player->GetPlayerId();
        Subject.Health = Player->Health;
    }
    if (const auto* Figure = Cast<AVornCharacter>(&Character))
    {
        // The figure's own team wins over the one from the player state.
        Subject.bZombieTeam = Figure->IsZombie();
        Subject.bArmed = Figure->bArmed;
        Subject.WeaponArtName = Figure->GetWeaponArtName();
        Subject.bProne = Figure->bProne;
        Subject.ProneAlpha = Figure->ProneAlpha;
        Subject.LeanAlpha = Figure->LeanAlpha;
        Subject.AimAlpha = Figure->AimAlpha;
        if (const UVornClimbComponent* Climb = Figure->GetClimb())
        {
            // GetAnimState also fills bLadder and ClimbProgress through its arguments, so it must
            // run before the test of bLadder below.
            Subject.bClimbing = Climb->GetAnimState(Subject.bLadder, Subject.ClimbProgress);
            // The face points away from the ladder, so it is negated: a face of (0, 1, 0) gives a
            // yaw of -90. A zero face has no direction and leaves LadderYaw unset.
            if (Subject.bClimbing && Subject.bLadder && !Climb->GetAnimLadderFace().IsZero())
                Subject.LadderYaw = (-Climb->GetAnimLadderFace()).Rotation().Yaw;
        }
    }
    return Subject;
}
