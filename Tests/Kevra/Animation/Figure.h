/*
 * Builds a small world with one skeletal mesh and plays its animation for tests. The constructor
 * picks the mesh and the animation class, Run feeds Subject to the animation frame by frame, and
 * the accessors read the outcome back. Subject can be changed between runs, and the next frame
 * takes it up.
 */
#pragma once

#include "Animation/VornFPAnimInstance.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/StaticMeshActor.h"
#include "Engine/World/ViewInfo.h"

// A shipped figure, animated as the character described by Subject would be. It faces +X, and somebody looks at it.
struct FFigure
{
    static constexpr double FrameSeconds = 1.0 / 120;

    enum EKind
    {
        Hunter,
        Zombie,
        HunterArms,
        ZombieArms
    };

    explicit FFigure(EKind Kind = Hunter)
    {
        // Indexed by EKind, so both must keep the same order.
        constexpr const char* MeshPaths[] = {"Hunter/SK_Hunter", "Zombie/SK_Zombie", "FP/SK_Hunter_Arms",
                                             "FP/SK_Zombie_Arms"};
        World.BeginPlay();
        Mesh.SetSkeletalMesh(LoadAsset<USkeletalMesh>(std::string("/Game/Art/") + MeshPaths[Kind]));
        // Relies on both arms kinds coming last in EKind.
        Anim = Kind >= HunterArms ? Mesh.SetAnimInstanceClass<UVornFPAnimInstance>()
                                  : Mesh.SetAnimInstanceClass<UVornAnimInstance>();
        Subject.bZombieTeam = Kind == Zombie || Kind == ZombieArms;
        Subject.bArmed = !Subject.bZombieTeam;
    }

    void Run(double Seconds)
    {
        // Rounds to whole frames but runs at least one: 0.1 seconds makes 12, and 0 still makes 1.
        for (int32 Frame = FMath::Max(FMath::RoundToInt(Seconds / FrameSeconds), 1); Frame > 0; --Frame)
        {
            Anim->Advance(Subject, FrameSeconds);
            World.Tick(FrameSeconds);
            World.GetSubsystem<UScene>().CaptureFrame({.Location = {-500, 0, 100}}, nullptr, 1);
        }
    }

    void AddBlock(const FBox& Box)
    {
        // The cube is 100 units wide, so a box 250 wide needs a scale of 2.5.
        World.SpawnActor<AStaticMeshActor>(FTransform(FQuat(), Box.GetCenter(), Box.GetSize() / 100))
            ->GetStaticMeshComponent()
            ->SetStaticMesh(LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
    }

    FVector Bone(const FName& Name) const { return Mesh.GetBoneLocation(Name); }
    FVector Barrel() const { return Mesh.GetSocketTransform("socket_weapon_r").Rotation.GetAxisX(); }
    const FVornAnimPoseInputs& Inputs() const { return Anim->GetInputs(); }

    UWorld World;
    // The initialiser spawns into World, which therefore has to be declared first.
    USkeletalMeshComponent& Mesh =
        *World.SpawnActor<ASkeletalMeshActor>(FVector(), FRotator(0, -90, 0))->GetSkeletalMeshComponent();
    UVornAnimInstance* Anim = nullptr;
    FVornAnimSubject Subject;
};
