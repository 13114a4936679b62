/*
 * Converts doubles to int32, and maps, eases and unwinds values. The other conversions end in
 * TruncToInt, which alone deals with the range and with not-a-number.
 */
#include "Engine/Core/Scalar.h"

namespace FMath
{
int32 TruncToInt(double Value)
{
    // The clamp has to precede the cast, which is undefined for values that do not fit.
    return std::isnan(Value) ? 0 : static_cast<int32>(Clamp(Value, double{INT32_MIN}, double{INT32_MAX}));
}

int32 FloorToInt(double Value)
{
    return TruncToInt(std::floor(Value));
}

int32 CeilToInt(double Value)
{
    return TruncToInt(std::ceil(Value));
}

int32 RoundToInt(double Value)
{
    return FloorToInt(Value + 0.5);
}

double SmoothStep(double Low, double High, double Value)
{
    const double T = MapRangeClamped(Low, High, 0, 1, Value);
    return T * T * (3 - 2 * T);
}

double MapRangeClamped(double InLow, double InHigh, double OutLow, double OutHigh, double Value)
{
    // An empty input range acts as a step at InHigh, which also avoids dividing by zero.
    if (IsNearlyEqual(InLow, InHigh))
        return Value >= InHigh ? OutHigh : OutLow;
    return Lerp(OutLow, OutHigh, Clamp((Value - InLow) / (InHigh - InLow), 0.0, 1.0));
}

double FInterpTo(double Current, double Target, double DeltaSeconds, double Speed)
{
    if (Speed <= 0 || Square(Target - Current) < SmallNumber)
        return Target;
    // The clamp stops a long frame from overshooting: 0.5 s at speed 4 covers the distance once,
    // not twice.
    return Lerp(Current, Target, Clamp(DeltaSeconds * Speed, 0.0, 1.0));
}

double FInterpConstantTo(double Current, double Target, double DeltaSeconds, double Speed)
{
    const double Step = DeltaSeconds * Speed;
    return Abs(Target - Current) <= Step ? Target : Current + Sign(Target - Current) * Step;
}

double UnwindDegrees(double Degrees)
{
    const double Angle = std::remainder(Degrees, 360.0);
    // The remainder lies in [-180, 180]; 540 comes out as -180 and is turned into 180.
    return Angle <= -180 ? 180 : Angle;
}

double FindDeltaAngleDegrees(double From, double To)
{
    return UnwindDegrees(To - From);
}
} // namespace FMath
