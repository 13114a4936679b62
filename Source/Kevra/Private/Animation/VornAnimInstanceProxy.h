#pragma once

#include "Animation/VornAnimBones.h"
#include "Animation/VornAnimPoseInputs.h"
#include "Animation/VornAnimSettings.h"
#include "Engine/Animation/ClipSampler.h"

#include <optional>

// Builds a figure's pose from its inputs, layer over layer. Once it has met a skeleton and its clips, it allocates
// nothing and looks up no name.
class FVornAnimInstanceProxy
{
public:
    FVornAnimInstanceProxy(const FVornAnimPoseInputs& InInputs, const UVornAnimSettings& InSettings)
        : Inputs(InInputs), Clips(InInputs.Clips), Settings(InSettings)
    {
    }

    // Before each evaluation, for the mesh may have changed.
    void UseSampler(FClipSampler& NewSampler);
    void EvaluateThirdPerson(FPose& Pose);
    void EvaluateFirstPerson(FPose& Pose);

private:
    // VornAnimInstanceProxy.cpp: the layers of clips
    void SampleDirectional(const FVornDirectionalClips& Set, FPose& OutPose);
    void SampleStance(const UAnimSequence* Idle, const FVornDirectionalClips& Set, double MoveWeight, FPose& OutPose);
    void SampleStanding(FPose& OutPose);
    double GetMoveWeight() const;
    double GetLandWeight() const;
    double GetCrouchWeight() const;
    void AddCrouch(FPose& Pose);
    void AddJump(FPose& Pose);
    void AddLanding(FPose& Pose);
    void AddZombieArms(FPose& Pose);
    void AddProne(FPose& Pose);
    void AddWeaponHold(FPose& Pose, double Weight);
    void StabilizeChest(FPose& Pose, FPose& Hold, double Weight) const;
    double SampleAction(bool bAimed, FPose& OutPose);
    void AddUpperBodyAction(FPose& Pose, double Scale);
    void AddAim(FPose& Pose);
    void AddClimb(FPose& Pose);

    // VornAnimInstanceProxyCorrections.cpp: single bones turned in component space
    void Correct(FPose& Pose) const;
    void TurnSpine(FComponentSpaceEditor& Editor) const;
    void AddReactions(FComponentSpaceEditor& Editor) const;
    void AddZombieVariety(FComponentSpaceEditor& Editor) const;
    void LayWeaponInLeftHand(FComponentSpaceEditor& Editor) const;
    void PlaceFeet(FComponentSpaceEditor& Editor) const;
    double GetTurnStepLift(int32 Side) const;
    void SolveLegIK(FComponentSpaceEditor& Editor, const FVornAnimBones::FLeg& Leg, const FVector& Target) const;
    void OffsetArms(FPose& Pose) const;
    void TurnOntoLadder(FPose& Pose) const;

    const FVornAnimPoseInputs& Inputs;
    const FVornClipSet& Clips;
    const UVornAnimSettings& Settings;
    FClipSampler* Sampler = nullptr;
    std::optional<FVornAnimBones> Bones;
    // Working space: a layer, something to be blended into that layer, and the second of two directions.
    FPose Layer, Part, SideStep;
};
