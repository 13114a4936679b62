/*
 * Keeps the state that the arm motion carries between updates: smoothed offsets, recoil springs
 * and what the last update saw.
 */
#pragma once

#include "Animation/VornAnimInstance.h"

// Animates the arms that a player sees from inside: the weapon's arm clips, and over them sway, bob and recoil.
class UVornFPAnimInstance : public UVornAnimInstance
{
protected:
    FVornClipSet LoadClips(const FVornClipKey& Key) const override;
    void UpdateMotion(const FVornAnimSubject& Subject, double DeltaSeconds) override;
    void UpdateDeveloperAids(const ACharacter&) override {}
    // Only marks the shot; the next arm update turns the mark into a kick.
    void OnFired() override { bFiredSinceUpdate = true; }
    void BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const override;

private:
    struct FSpring
    {
        double Value = 0;
        double Velocity = 0;
    };

    void UpdateArmMotion(const FVornAnimSubject& Subject, double DeltaSeconds);
    void UpdateSway(const FVornAnimSubject& Subject, double Scale, double DeltaSeconds);
    void UpdateCarry(const FVornAnimSubject& Subject, double Aim, double DeltaSeconds);
    void UpdateRecoil(double Aim, double DeltaSeconds);

    // Empty until the first arm update, which therefore measures no turn.
    std::optional<FRotator> LastViewRotation;
    FVector SwayOffset;
    FRotator SwayRotation;
    FVector FPOffsetStance;
    double BobWeight = 0;
    double LandDip = 0;
    // As the last arm update saw it, so that a landing shows up as a change.
    bool bAirborne = false;
    FSpring RecoilPitch, RecoilBack, RecoilRoll;
    bool bFiredSinceUpdate = false;
};
