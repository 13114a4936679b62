#pragma once

#include "Animation/VornAnimPoseInputs.h"
#include "Animation/VornAnimSettings.h"
#include "Animation/VornAnimSubject.h"
#include "Engine/Animation/AnimInstance.h"
#include "Game/VornAnimAction.h"

#include <memory>

class FVornAnimInstanceProxy;

// Animates a character's body, on every machine. Each frame it turns the character's state into pose inputs, which
// FVornAnimInstanceProxy makes a pose of when one is asked for.
class UVornAnimInstance : public UAnimInstance
{
public:
    UVornAnimInstance();
    ~UVornAnimInstance() override;

    // The duration is the time that the action should take; 0 or less leaves that to the clip.
    void PlayAction(EVornAnimAction Action, float Duration);
    // One frame. The mesh's tick calls it with the state of the owning character, if it has one.
    void Advance(const FVornAnimSubject& Subject, double DeltaSeconds);

    const FVornAnimPoseInputs& GetInputs() const { return Inputs; }
    // Where the left hand grips the weapon in hand, relative to the weapon; the character hands it over each frame.
    // No layer of the pose reaches for it: the grip's weight stays 0.
    void SetLeftHandGripOffset(const FVector& Offset) { LeftHandGripOffset = Offset; }
    const FVector& GetLeftHandGripOffset() const { return LeftHandGripOffset; }
    float GetPelvisOffset() const { return Inputs.Feet.PelvisOffset; }

protected:
    void NativeUpdateAnimation(float DeltaSeconds) override;
    void Evaluate(FClipSampler& Sampler, FPose& OutPose) override;
    void KeepInputs(std::unique_ptr<FAnimInputs>& Kept) const override;
    void EvaluateKept(const FAnimInputs& Kept, FClipSampler& Sampler, FPose& OutPose) override;

    // What the first-person arms do differently.
    virtual FVornClipSet LoadClips(const FVornClipKey& Key) const;
    virtual void UpdateMotion(const FVornAnimSubject& Subject, double DeltaSeconds);
    virtual void UpdateDeveloperAids(const ACharacter& Character);
    virtual void OnFired();
    virtual void BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const;

    const UVornAnimSettings& Settings = UVornAnimSettings::Get();
    FVornAnimPoseInputs Inputs;
    FVornClipKey ClipKey;

private:
    void UpdateClips(const FVornAnimSubject& Subject);
    void UpdateStance(const FVornAnimSubject& Subject, double DeltaSeconds);
    void UpdateClimb(const FVornAnimSubject& Subject, double DeltaSeconds);
    void PlayFire(float Duration);
    void PlayReload(float Duration);

    // VornAnimInstanceBody.cpp
    void UpdateJump(const FVornAnimSubject& Subject, double DeltaSeconds);
    void UpdateLocomotion(const FVornAnimSubject& Subject, double DeltaSeconds);
    const FVornDirectionalClips& GetActiveSet() const;
    // The legs follow LegsYaw, the actor's yaw unless something else holds them.
    void UpdateTurnInPlace(double LegsYaw, bool bStandsStill, double DeltaSeconds);
    void UpdateCycle(double PhaseSign, double DeltaSeconds);
    void UpdateReactions(const FVornAnimSubject& Subject, double DeltaSeconds);
    void UpdateFootPlacement(const FVornAnimSubject& Subject, double DeltaSeconds);

    // VornAnimInstanceDebug.cpp
    void LogPose(const ACharacter& Character);
    void TakeSeriesShot(const ACharacter& Character);

    static constexpr double LongAgoSeconds = 10;

    std::unique_ptr<FVornAnimInstanceProxy> Proxy;
    FVector LeftHandGripOffset;
    // Counts the changes of the clips, which inputs that are kept again need not copy unless they changed.
    uint32 ClipsVersion = 0;
    // The stance of the inputs kept last, which the next inputs kept share unless Advance, the only one to change the
    // inputs, changed it since.
    mutable std::shared_ptr<const FVornAnimPoseStance> LastKeptStance;
    mutable bool bStanceChangedSinceKept = false;
    // Kept inputs are copied here to be evaluated, by a proxy of their own.
    FVornAnimPoseInputs KeptInputs;
    std::unique_ptr<FVornAnimInstanceProxy> KeptProxy;
    bool bWasInAir = false;
    double MaxFallSpeed = 0;
    // Where the legs point in the world; they lag behind the view while the figure stands.
    std::optional<double> BodyYaw;
    // Points a single clip's legs along the way that the figure goes.
    double LegYaw = 0;
    std::optional<double> TurnTimer;
    double TurnStartYaw = 0;
    std::optional<int32> LastHealth;
    double HitTimer = LongAgoSeconds;
    double FireTimer = LongAgoSeconds;
    double NextPoseLogTime = 0;
};
