#pragma once

#include "Weather/VornWeather.h"

class AVornGameState;

// The weather and the time of day at one moment. Every machine works the same out from the replicated state.
struct FVornWeatherMoment
{
    explicit FVornWeatherMoment(const AVornGameState& State);

    float ServerTime = 0;
    float Hour = 0;
    // From -1 at midnight to 1 at noon.
    float SunHeight = 0;
    // 0 at night and 1 by day, with twilight in between.
    float DayFactor = 0;

    FVornWeatherPreset Preset;
    // How much of the blend is the storm, and how much a dry preset.
    float StormWeight = 0;
    float DryWeight = 0;
};

// Strikes are a function of the server's clock, so all players see the same ones.
class FVornLightning
{
public:
    // From 0 to 1, for the half second with that number.
    static float Roll(float Slot);

    // Gives the name of the thunder that arrives now, or null.
    const char* Update(float ServerTime, float Chance);
    // From 1 at the strike down to 0.
    float GetFlash(float ServerTime) const;

private:
    void Strike(float ServerTime, float Rolled, float Chance);

    float LastSlot = -1;
    float FlashStart = 0;
    float FlashEnd = 0;
    std::optional<float> ThunderTime;
    bool bThunderNear = false;
};
