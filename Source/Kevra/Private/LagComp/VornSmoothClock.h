#pragma once

#include "Engine/Core/Scalar.h"

// Follows a clock that arrives in steps and with jitter, at between 0.9 and 1.1 times real time and never backwards.
struct FVornSmoothClock
{
    double Advance(double RawTime, double DeltaSeconds)
    {
        constexpr double JumpSeconds = 0.25;
        constexpr double MaxDrift = 0.1;
        const double Expected = Value + DeltaSeconds;
        const double Error = RawTime - Expected;
        const bool bJump = !bValid || FMath::Abs(Error) > JumpSeconds;
        bValid = true;
        return Value =
                   bJump ? RawTime : Expected + FMath::Clamp(Error, -MaxDrift * DeltaSeconds, MaxDrift * DeltaSeconds);
    }

    double Value = 0;
    bool bValid = false;
};
