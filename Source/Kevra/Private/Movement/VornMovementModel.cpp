/*
 * Computes friction, acceleration and jump speed, and keeps the state of a jump. Taking off opens
 * a cycle, the first landing starts a timer, and the cycle closes when Advance has run that timer
 * down. Until then the land factor raises friction and lowers the next jump. The velocity
 * functions keep nothing between calls, so equal arguments give equal results in a replay.
 */
#include "Movement/VornMovementModel.h"

#include "Engine/World/NetArchive.h"

namespace
{
constexpr double GroundFriction = 5.5;
constexpr float StopSpeed = 100 * CmPerInch;
constexpr double RestSpeed = 1;

constexpr float MaxLandFactor = 2.5f;
constexpr float LandFactorRampMs = 1700;
constexpr float MinSecondsBetweenJumps = 0.5f;

struct FLanding
{
    float TimerMs;
    float SpeedKept;
};
// Its timer is also the upper limit that NetSerialize accepts, so no landing may have a longer
// one.
constexpr FLanding LevelLanding{1800, 0.65f};
constexpr FLanding RaisedLanding{1200, 0.5f};

// How far off straight ahead a wish may point before it counts as sideways, or past sideways before it is backward.
constexpr double DirectionDeadZone = 0.1;
} // namespace

FVector VornPelkFriction(const FVector& Velocity, float DeltaTime, float LandFactor, float StopLimit)
{
    const double Speed = Velocity.Size2D();
    if (Speed < RestSpeed)
        return {0, 0, Velocity.Z};

    const float Stop = StopLimit > 0 ? FMath::Min(StopLimit, StopSpeed) : StopSpeed;
    // At 100 cm/s and a stop speed of 254, a step of 0.01 s takes off 254 * 5.5 * 0.01, about 14
    // cm/s.
    const double Drop = FMath::Max(Stop, Speed) * LandFactor * GroundFriction * DeltaTime;
    const double Kept = FMath::Max(Speed - Drop, 0) / Speed;
    return Velocity * FVector(Kept, Kept, 1);
}

FVector VornPelkAccelerate(const FVector& Velocity, const FVector& WishDir, float WishSpeed, float Accel,
                           float DeltaTime)
{
    const double Missing = WishSpeed - Velocity.Dot(WishDir);
    // With a wish of 400, 390 already reached and Accel 9, a step of 0.01 s could add 36 but adds
    // the missing 10.
    return Missing > 0 ? Velocity + WishDir * FMath::Min(Accel * DeltaTime * WishSpeed, Missing) : Velocity;
}

float VornLandFactor(float LandTimerMs)
{
    if (LandTimerMs >= LandFactorRampMs)
        return MaxLandFactor;
    // 850 ms left gives 1.75. A level landing starts at 1800 ms, so its first 100 ms stay at 2.5.
    return 1 + LandTimerMs * ((MaxLandFactor - 1) / LandFactorRampMs);
}

float VornDirectionSpeedScale(const FVector& WishDir, double Yaw, float BackScale, float SideScale)
{
    // In the view's frame X is ahead and Y sideways. Backward is tested first, so it wins on a
    // diagonal; no wish at all gives 1.
    const FVector Wish = FRotator(0, Yaw, 0).UnrotateVector(WishDir.GetSafeNormal2D());
    if (Wish.X < -DirectionDeadZone)
        return BackScale;
    return FMath::Abs(Wish.Y) > DirectionDeadZone ? SideScale : 1;
}

void FVornJumpState::Advance(float DeltaTime)
{
    if (LandTimerMs > 0)
    {
        LandTimerMs = FMath::Max(LandTimerMs - DeltaTime * 1000, 0.0f);
        // In the air the timer is 0 and this block is skipped, which keeps the cycle open until a
        // landing.
        bJumpCycle = bJumpCycle && LandTimerMs > 0;
    }
    SinceJumpSeconds = FMath::Min(SinceJumpSeconds + DeltaTime, IdleSeconds);
}

bool FVornJumpState::MayJumpAgain() const
{
    return SinceJumpSeconds >= MinSecondsBetweenJumps;
}

double FVornJumpState::GetJumpSpeed(float GravityZ) const
{
    // From v * v = 2 * g * h. A land factor of 2.5 lowers the 39 inches to 15.6.
    return std::sqrt(2.0 * FMath::Abs(GravityZ) * JumpHeightCm / GetLandFactor());
}

void FVornJumpState::TakeOff(double Z)
{
    *this = {.bJumpCycle = true, .LandTimerMs = 0, .TakeoffZ = static_cast<float>(Z), .SinceJumpSeconds = 0};
}

float FVornJumpState::Land(double Z)
{
    // A second touch while the timer runs costs nothing more and does not restart it.
    if (!bJumpCycle || LandTimerMs > 0)
        return 1;
    const FLanding& Landing = Z >= TakeoffZ + StepHeightCm ? RaisedLanding : LevelLanding;
    LandTimerMs = Landing.TimerMs;
    return Landing.SpeedKept;
}

// The archive refuses what is not finite; timers out of their range are no better.
void FVornJumpState::NetSerialize(FNetArchive& Ar)
{
    Ar(bJumpCycle, LandTimerMs, TakeoffZ, SinceJumpSeconds);
    if (LandTimerMs < 0 || LandTimerMs > LevelLanding.TimerMs || SinceJumpSeconds < 0)
        Ar.Fail();
}
