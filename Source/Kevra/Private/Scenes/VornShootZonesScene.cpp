/*
 * Has a hunter fire at one bone after another, in steps a second apart that alternate between
 * placing a zombie and shooting it. Target carries the state: null means that the next step places
 * someone, and set means that it shoots and clears the pointer. Ten bones therefore take twenty
 * steps, or more when no zombie is ready. Bots stand idle throughout, and a last tick after the
 * final shot wakes them and ends the scene.
 */
#include "Combat/VornShot.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/Controller.h"
#include "Engine/Framework/Engine.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Scenes/VornMatchScenes.h"

namespace
{
constexpr const char* Bones[] = {"head",       "neck_01", "spine_03", "pelvis", "upperarm_r",
                                 "lowerarm_r", "hand_r",  "thigh_r",  "calf_r", "foot_r"};
constexpr double TargetDistanceCm = 500;
constexpr double StepSeconds = 1;
// Past the guard that shields a fresh zombie's head.
constexpr double MinTargetAgeSeconds = 1;

// The middle of the shape that the bone carries.
FVector GetAimPoint(const USkeletalMeshComponent& Mesh, const FName& Bone)
{
    // Falls back to the bone's own position when the mesh has no physics asset or no body is tied
    // to that bone.
    const FTransform Place = Mesh.GetSocketTransform(Bone);
    if (const UPhysicsAsset* Shapes = Mesh.GetPhysicsAsset())
        for (const FBodySetup& Body : Shapes->Bodies)
            if (Body.BoneName == Bone)
                return Place.TransformPosition(Body.Local.Location);
    return Place.Location;
}

// A hunter shoots a standing zombie once in every hit zone.
class FShootZonesScene : public FVornMatchScene
{
public:
    using FVornMatchScene::FVornMatchScene;

    bool Tick() override
    {
        // Repeated on every frame, so bots that join during the series are stilled too. It has to
        // come before the check for the end, because the same loop wakes them all once the last
        // shot is counted.
        for (const auto& [PlayerId, Controller] : Game.Controllers)
            if (!Controller->IsPlayerController())
                Controller->SetTickEnabled(IsFinished());
        if (IsFinished())
            return Finish();

        AVornCharacter* Shooter = IsRoundRunning() && GetNow() >= NextStepTime ? FindShooter() : nullptr;
        if (!Shooter)
            return false;
        // Moved on only when there is a shooter, so waiting for one does not cost a step.
        NextStepTime = GetNow() + StepSeconds;
        // The pointer is weak: a target that vanished between two steps reads as null and is
        // replaced, and its bone is not skipped, since only Shoot moves on in the list.
        if (Target)
            Shoot(*Shooter);
        else
            PlaceTarget(*Shooter);
        return false;
    }

private:
    bool IsFinished() const { return Shots == Num(Bones); }

    // A living person among the hunters goes before any bot.
    AVornCharacter* FindShooter() const
    {
        AVornCharacter* Person = FindCharacter(
            [](const AVornCharacter& Character) { return !Character.IsZombie() && Character.IsPlayerControlled(); });
        return Person ? Person : FindCharacter([](const AVornCharacter& Character) { return !Character.IsZombie(); });
    }

    void PlaceTarget(AVornCharacter& Shooter)
    {
        Target = FindCharacter([this](const AVornCharacter& Bot) {
            return Bot.IsZombie() && !Bot.IsPlayerControlled() && GetNow() - Bot.SpawnTime > MinTargetAgeSeconds;
        });
        // Target stays null, so a later step looks again.
        if (!Target)
            return;
        if (const std::optional<std::string> Weapon = CommandLine::GetValue<"VornTestWeapon">())
            Shooter.GiveWeaponFull(*Weapon);
        // The target is put where the shooter faces, so he has to be turned before that.
        TurnToOpenGround(Shooter);
        PlaceInFrontOf(*Target, Shooter, TargetDistanceCm);
        Target->GetCharacterMovement()->StopMovementImmediately();
        if (CommandLine::HasSwitch<"VornTestRefPose">())
            Target->GetMesh()->SetAnimInstance(nullptr);
        Log::Info("[test] doel %s staat voor %s", Target->GetName(), Shooter.GetName());
    }

    void TurnToOpenGround(AVornCharacter& Shooter) const
    {
        constexpr int32 Directions = 12;
        const FVector Knees = Shooter.GetFeetLocation() + FVector(0, 0, 40);
        for (int32 Tried = 0;
             Tried < Directions &&
             !VornHasClearLine(GetWorld(), Knees, Knees + Shooter.GetActorForwardVector() * (TargetDistanceCm + 100));
             ++Tried)
            Shooter.SetActorRotation(Shooter.GetActorRotation() + FRotator(0, 360.0 / Directions, 0));
        Shooter.GetController()->ClientSetRotation(Shooter.GetActorRotation());
    }

    void Shoot(AVornCharacter& Shooter)
    {
        // Stays within the list, because Tick no longer gets here once every bone has been
        // counted.
        const char* Bone = Bones[Shots++];
        const FVector Eye = Shooter.Camera->GetComponentLocation();
        // A server poses its bodies only for shots: a target that nobody has shot yet still stands where it spawned.
        Target->RefreshPoseForHitTest();
        const FVector AimPoint = GetAimPoint(*Target->GetMesh(), Bone);
        Log::Info("[test] %s schiet op %s van %s, doel %s", Shooter.GetName(), Bone, Target->GetName(),
                  ToString(AimPoint));
        // Makes the next step place a target afresh; the aim point has already been worked out.
        Target = nullptr;
        // An empty clip is given one round so that the shot can be fired; a fuller one and the
        // reserve keep their numbers.
        Shooter.SetAmmo(Shooter.Slot, FMath::Max(Shooter.GetClip(Shooter.Slot), 1), Shooter.GetReserve(Shooter.Slot));
        Shooter.ServerAttack(Eye, AimPoint - Eye, false, GetNow());
    }

    // Ends the scene in either case; only with -VornTestExit does it end the program as well.
    bool Finish() const
    {
        if (CommandLine::HasSwitch<"VornTestExit">())
        {
            Log::Info("[test] reeks klaar");
            GetWorld().GetEngine()->RequestExit();
        }
        return true;
    }

    TWeakObjectPtr<AVornCharacter> Target;
    int32 Shots = 0;
    double NextStepTime = 0;
};
} // namespace

std::unique_ptr<FVornMatchScene> VornMakeShootZonesScene(AVornGameMode& Game)
{
    return std::make_unique<FShootZonesScene>(Game);
}
