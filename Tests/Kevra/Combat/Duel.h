#pragma once

#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Scene/CameraComponent.h"
#include "Support/Game/TestMatch.h"

#include <gmock/gmock.h>

// A hunter's client at the origin, looking along X at a zombie that stands still ten metres away.
struct FDuel : FTestMatch
{
    explicit FDuel(FLinkConditions Link = {})
        : FTestMatch({"-VornTestNoSpread", "-VornNoKillcam", "-VornNoAfk"}), Anna((Start(), Join("Anna", Link))),
          Zombie(AddStandingBot())
    {
        StartFullRound({Zombie});
        Place(Anna.Id(), 0, 0);
        Place(Zombie, 1000, 0, 180);
    }

    // The server's copy.
    AVornCharacter& Hunter() const { return Character(Anna.Id()); }

    void Give(const FName& Weapon)
    {
        Hunter().GiveWeaponFull(Weapon);
        Session.Run(1);
    }

    // At the middle of a bone's shape, where the client shows it.
    void AimAt(const FName& Bone) const
    {
        const USkeletalMeshComponent& Mesh = *Anna.Machine.Find(&Character(Zombie))->GetMesh();
        const FBodySetup& Body = *std::ranges::find(Mesh.GetPhysicsAsset()->Bodies, Bone, &FBodySetup::BoneName);
        const FVector Target = Mesh.GetSocketTransform(Bone).TransformPosition(Body.Local.Location);
        Anna.Controller().SetControlRotation((Target - Anna.Character()->Camera->GetComponentLocation()).Rotation());
    }

    void PullTrigger() const
    {
        AVornCharacter& Own = *Anna.Character();
        Own.bFireHeld = Own.bFireReleased = true;
        Own.TryFire();
        Own.bFireHeld = false;
    }

    // What the zombie loses while the action plays out. He survives anything.
    int32 MeasureDamage(const std::function<void()>& Action, double Seconds = 0.6)
    {
        constexpr int32 Plenty = 1000000;
        Record(Zombie).Health = Plenty;
        Action();
        Session.Run(Seconds);
        return Plenty - Record(Zombie).Health;
    }

    const FTestPlayer Anna;
    const int32 Zombie;
};
