#pragma once

#include "Engine/Core/Math.h"

class FNetArchive;

// The arithmetic of Brant's movement, free of any character. Speeds are in cm/s.

// Slows the horizontal velocity. Below the stop speed it slows as if it went that fast, which ends a slide crisply;
// a StopLimit above 0 lowers that speed, so that a slow stance can still overcome it.
FVector VornPelkFriction(const FVector& Velocity, float DeltaTime, float LandFactor, float StopLimit);
// Only the speed along the wish is limited, not the speed itself: turning the wish in the air gains speed.
FVector VornPelkAccelerate(const FVector& Velocity, const FVector& WishDir, float WishSpeed, float Accel,
                           float DeltaTime);
// From 2.5 just after a landing down to 1: it multiplies the friction and divides the height of the next jump.
float VornLandFactor(float LandTimerMs);
float VornDirectionSpeedScale(const FVector& WishDir, double Yaw, float BackScale, float SideScale);

// A jump and the landing that follows it. It decides speed and height, so it travels with moves and corrections.
struct FVornJumpState
{
    static constexpr float JumpHeightCm = 39 * CmPerInch;
    static constexpr float StepHeightCm = 18 * CmPerInch;
    static constexpr float IdleSeconds = 10;

    // A jump began, and its landing has not worn off yet.
    bool bJumpCycle = false;
    // 0 in the air.
    float LandTimerMs = 0;
    // Of the capsule's centre.
    float TakeoffZ = 0;
    float SinceJumpSeconds = IdleSeconds;

    void Advance(float DeltaTime);
    bool MayJumpAgain() const;
    float GetLandFactor() const { return bJumpCycle ? VornLandFactor(LandTimerMs) : 1; }
    double GetJumpSpeed(float GravityZ) const;
    void TakeOff(double Z);
    // The part of its velocity that the character keeps: less than all on the first landing of a jump.
    float Land(double Z);

    void NetSerialize(FNetArchive& Ar);
};
