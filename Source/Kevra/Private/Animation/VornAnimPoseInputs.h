#pragma once

#include "Animation/VornActionPlayer.h"
#include "Animation/VornAnimClips.h"
#include "Animation/VornFootPlacement.h"

// What a pose is made from that changes nearly every frame. Angles are in degrees, and every alpha and weight runs
// from 0 to 1.
struct FVornAnimPoseMotion
{
    // Drives the looping clips.
    double Time = 0;

    double GroundSpeed = 0;
    // To the right of where the figure faces.
    double MoveDirection = 0;
    // The place in the stride, shared by all locomotion clips.
    double CyclePhase = 0;

    double InAirAlpha = 0;
    double LandTimer = 0;
    double ClimbTime = 0;

    FVornActionPlayer Action;

    // The body only
    double AimPitch = 0;
    // The legs' heading relative to the view's.
    double BodyYawOffset = 0;
};

// What a pose is made from that stays the same for many frames together, but its clips, which change more seldom
// still.
struct FVornAnimPoseStance
{
    // Every field, bit for bit: kept inputs share a stance only when no pose made from them could tell it apart.
    bool IsSameAs(const FVornAnimPoseStance& Other) const;

    bool bZombieAnims = false;
    // Of the mesh, relative to the component that it hangs from.
    FQuat MeshRotation;

    double CrouchAlpha = 0;
    double ProneAlpha = 0;
    // Going down or lying, as opposed to getting up.
    bool bProne = false;

    double JumpTime = 0;
    double LandWeight = 0;

    const UAnimSequence* ClimbClip = nullptr;
    double ClimbAlpha = 0;

    // The body only
    // -1 is left.
    double LeanAmount = 0;
    double TurnProgress = 0;
    // 1 is to the right.
    double TurnDirection = 1;
    double RecoilAlpha = 0;
    double HitReactAngle = 0;
    // In the mesh's axes.
    FVector HitAxis = FVector::RightVector;
    FVornFootPlacement Feet;

    // The first-person arms only. They move in the camera's axes, and turn about the camera.
    double AdsAlpha = 0;
    FVector ArmOffset;
    FRotator ArmRotation;
    FVector ActorOriginInMesh;
};

// All that a pose is made from. The animation instance fills it each frame, and the pose is a function of it alone.
struct FVornAnimPoseInputs : FVornAnimPoseMotion, FVornAnimPoseStance
{
    // 0 where the walk clips have the body, 1 where the run clips do.
    double GetRunBlend() const;

    FVornClipSet Clips;
};
