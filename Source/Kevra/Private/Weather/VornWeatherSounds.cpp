/*
 * Starts each ambient loop at an inaudible volume and from then on only steers that volume towards
 * a target worked out from the weather moment. Loops holds its entries in the order of
 * AmbientLoops, and the update relies on the shared index. Start has to run first, since without
 * loops the update does nothing. Distant explosions follow a random timer of their own.
 */
#include "Weather/VornWeatherSounds.h"

#include "Engine/Audio/AudioComponent.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"
#include "Sound/VornSounds.h"
#include "Weather/VornWeatherMoment.h"

namespace
{
// A loop at this volume cannot be heard, but keeps playing.
constexpr float SilentVolume = 0.001f;
// The share of the remaining gap closed per second: a step of 0.1 seconds takes a volume from 0 to
// 0.08 if the target is 1.
constexpr float FadePerSecond = 0.8f;

float Saturate(float Value)
{
    return FMath::Clamp(Value, 0.f, 1.f);
}

float HeavyRain(const FVornWeatherMoment& Moment)
{
    return Saturate(2 * Moment.Preset.Rain - 1);
}

float LightRain(const FVornWeatherMoment& Moment)
{
    return Saturate(2 * Moment.Preset.Rain) * (1 - HeavyRain(Moment));
}

float StormWind(const FVornWeatherMoment& Moment)
{
    return Saturate(FMath::Max(Moment.Preset.Lightning > 0 ? 0.5f : 0, Moment.StormWeight));
}

float TreeWind(const FVornWeatherMoment& Moment)
{
    return Moment.Preset.Rain >= 0.3f ? 0.2f : 0.5f - 0.3f * Moment.DryWeight;
}

// Full from 21:00 to 5:00, with an hour of fading on either side.
float Night(const FVornWeatherMoment& Moment)
{
    return FMath::Max(Saturate(6 - Moment.Hour), Saturate(Moment.Hour - 20));
}

constexpr struct
{
    const char* Sound;
    float (*GetTargetVolume)(const FVornWeatherMoment&);
} AmbientLoops[] = {
    {"Amb_Rain_Light", LightRain}, {"Amb_Rain_Heavy", HeavyRain}, {"Amb_Wind_Storm", StormWind},
    {"Amb_Wind_Trees", TreeWind},  {"Amb_Night", Night},
};
} // namespace

void FVornWeatherSounds::Start(const UWorld& World)
{
    // The list holds only weak pointers, so clearing it would leave the loops of an earlier start
    // playing.
    for (const FLoop& Loop : Loops)
        if (Loop.Sound)
            Loop.Sound->Stop();

    Loops.clear();
    for (const auto& Row : AmbientLoops)
        Loops.push_back({VornSound::Play2D(&World, Row.Sound, SilentVolume, false)});
    ScheduleDistantExplosion(World);
}

void FVornWeatherSounds::UpdateAmbientLoops(const UWorld& World, const FVornWeatherMoment& Moment, float DeltaSeconds)
{
    for (int32 Index = 0; Index < Num(Loops); ++Index)
    {
        FLoop& Loop = Loops[Index];
        const float Target = AmbientLoops[Index].GetTargetVolume(Moment);
        Loop.Volume = static_cast<float>(FMath::FInterpTo(Loop.Volume, Target, DeltaSeconds, FadePerSecond));
        if (Loop.Sound)
            Loop.Sound->SetVolumeMultiplier(FMath::Max(Loop.Volume, SilentVolume));
    }

    if (!Loops.empty() && World.GetTimeSeconds() >= NextDistantExplosion)
    {
        ScheduleDistantExplosion(World);
        VornSound::Play2D(&World, "Explosion_Distant", static_cast<float>(FMath::FRandRange(0.4, 0.7)));
    }
}

void FVornWeatherSounds::ScheduleDistantExplosion(const UWorld& World)
{
    NextDistantExplosion = World.GetTimeSeconds() + FMath::FRandRange(40, 120);
}
