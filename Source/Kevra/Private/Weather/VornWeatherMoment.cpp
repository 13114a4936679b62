/*
 * A moment is built anew from the game state and keeps nothing, while FVornLightning carries the
 * last roll, the flash and the pending thunder from one call to the next. Update rolls and starts
 * the flash, and GetFlash only reads it, so Update belongs first in a frame.
 */
#include "Weather/VornWeatherMoment.h"

#include "Game/VornGameState.h"

namespace
{
constexpr float WeatherChangeSeconds = 45;
constexpr float SunriseHour = 6;
constexpr float TwilightStartHeight = -0.08f;
constexpr float TwilightEndHeight = 0.12f;

constexpr float LightningRollsPerSecond = 2;
constexpr float NearStrikeShare = 0.35f;
constexpr float ShortestFlashSeconds = 0.12f;
constexpr float NearThunderDelaySeconds = 0.05f;

float Frac(float Value)
{
    return Value - std::floor(Value);
}
} // namespace

// SunHeight needs Hour, and DayFactor needs SunHeight, so the members must stay declared in that
// order. At 6:00 the height is 0 and the day factor about 0.35.
FVornWeatherMoment::FVornWeatherMoment(const AVornGameState& State)
    : ServerTime(static_cast<float>(State.GetServerWorldTimeSeconds())), Hour(State.GetTimeOfDay()),
      SunHeight(static_cast<float>(std::sin((Hour - SunriseHour) * Pi / 12))),
      DayFactor(static_cast<float>(FMath::SmoothStep(TwilightStartHeight, TwilightEndHeight, SunHeight)))
{
    const float Alpha = FMath::Clamp((ServerTime - State.WeatherChangeTime) / WeatherChangeSeconds, 0.f, 1.f);
    // Adds up the shares of the sides that count, so a change from one dry preset to another keeps
    // a weight of 1 throughout.
    const auto WeightOf = [&](const auto& IsCounted) {
        return (IsCounted(State.WeatherFrom) ? 1 - Alpha : 0) + (IsCounted(State.WeatherTo) ? Alpha : 0);
    };
    Preset = VornWeather::BlendPresets(State.WeatherFrom, State.WeatherTo, Alpha);
    StormWeight = WeightOf([](uint8 Index) { return Index == VornWeather::StormIndex; });
    DryWeight = WeightOf(VornWeather::IsDryPreset);
}

float FVornLightning::Roll(float Slot)
{
    return Frac(std::sin(Slot * 12.9898f) * 43758.5469f);
}

const char* FVornLightning::Update(float ServerTime, float Chance)
{
    // Rolls once per half second, however many frames fall within it.
    if (const float Slot = std::floor(ServerTime * LightningRollsPerSecond); Slot != LastSlot)
    {
        LastSlot = Slot;
        if (const float Rolled = Roll(Slot); Rolled < Chance)
            Strike(ServerTime, Rolled, Chance);
    }

    if (!ThunderTime || ServerTime < *ThunderTime)
        return nullptr;
    ThunderTime.reset();
    return bThunderNear ? "Thunder_Near" : "Thunder_Far";
}

void FVornLightning::Strike(float ServerTime, float Rolled, float Chance)
{
    const float FarThunderDelaySeconds = 1 + 3 * Frac(7.31f * Rolled);
    bThunderNear = Rolled < NearStrikeShare * Chance;
    FlashStart = ServerTime;
    FlashEnd = ServerTime + ShortestFlashSeconds + 1.5f * Rolled;
    ThunderTime = ServerTime + (bThunderNear ? NearThunderDelaySeconds : FarThunderDelaySeconds);
}

float FVornLightning::GetFlash(float ServerTime) const
{
    if (ServerTime >= FlashEnd)
        return 0;
    return FMath::Clamp(1 - (ServerTime - FlashStart) / FMath::Max(FlashEnd - FlashStart, 0.01f), 0.f, 1.f);
}
