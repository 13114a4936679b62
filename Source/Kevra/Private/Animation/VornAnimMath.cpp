/*
 * Small stateless helpers for blending and timing; the spring's state belongs to the caller, who
 * passes it in by reference.
 */
#include "Animation/VornAnimMath.h"

#include "Engine/Core/Math.h"

std::array<double, 4> VornAnim::DirectionWeights(double Degrees)
{
    // 120 degrees gives 1.33 quarters, so right gets 0.67 and backward 0.33. The modulo below
    // blends left back into forward.
    const double Quarters = FRotator::ClampAxis(Degrees) / 90;
    const int32 First = FMath::Clamp(FMath::FloorToInt(Quarters), 0, 3);
    const double Beyond = FMath::Clamp(Quarters - First, 0, 1);
    std::array<double, 4> Weights{};
    Weights[First] = 1 - Beyond;
    Weights[(First + 1) % 4] = Beyond;
    return Weights;
}

double VornAnim::StepAngle(double Current, double Target, double MaxStep)
{
    return FMath::UnwindDegrees(Current +
                                FMath::Clamp(FMath::FindDeltaAngleDegrees(Current, Target), -MaxStep, MaxStep));
}

double VornAnim::AttackDecay(double Seconds, double RiseSeconds, double LengthSeconds)
{
    constexpr double MinSeconds = 0.001;
    if (Seconds < 0 || Seconds >= LengthSeconds)
        return 0;
    if (Seconds < RiseSeconds)
        return FMath::SmoothStep(0, FMath::Max(RiseSeconds, MinSeconds), Seconds);
    return FMath::Square(1 - (Seconds - RiseSeconds) / FMath::Max(LengthSeconds - RiseSeconds, MinSeconds));
}

void VornAnim::SpringStep(double& Value, double& Velocity, double Stiffness, double Damping, double DeltaSeconds)
{
    constexpr double StepsPerSecond = 125;
    constexpr int32 MaxSteps = 12;
    // Long frames are cut into steps of at most 8 ms, until the cap of 12 is reached at 96 ms;
    // beyond that the steps themselves grow. Updating the velocity before the value helps to keep
    // a stiff spring from gaining energy.
    const int32 Steps = FMath::Clamp(FMath::CeilToInt(StepsPerSecond * DeltaSeconds), 1, MaxSteps);
    const double Step = DeltaSeconds / Steps;
    for (int32 Index = 0; Index < Steps; ++Index)
    {
        Velocity -= (Stiffness * Value + Damping * Velocity) * Step;
        Value += Velocity * Step;
    }
}
