/*
 * Sets the starting hour, day speed and weather from the URL options, then changes the weather at
 * random intervals or on request. The clock is not ticked: the game state holds a base hour, a
 * base time and a rate, from which GetTimeOfDay works out the hour. A weather change is likewise
 * stored as two presets and a start time. bWeatherFixed holds back the random changes while their
 * timer runs on.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Text.h"
#include "Engine/Framework/UrlOptions.h"
#include "Game/VornGameMode.h"
#include "Game/VornGameState.h"
#include "Weather/VornWeather.h"

namespace
{
constexpr float WeatherBlendSeconds = 45;
constexpr double MinWeatherSeconds = 180;
constexpr double MaxWeatherSeconds = 420;
constexpr double EarliestStartHour = 7;
constexpr double LatestStartHour = 19;
constexpr double DefaultDayMinutes = 40;
// The first row after the built-in presets: any of those may open a map.
constexpr uint8 PresetNotToStartWith = 5;

float DrawWeatherSeconds()
{
    return static_cast<float>(FMath::FRandRange(MinWeatherSeconds, MaxWeatherSeconds));
}

float GetHoursPerSecond(double DayMinutes)
{
    // The default of 40 minutes gives 24 / 2400 = 0.01 game hours per second. Zero or a negative
    // length stops the clock.
    return DayMinutes > 0 ? static_cast<float>(24 / (DayMinutes * 60)) : 0;
}

double GetNumberOption(const std::string& Options, std::string_view Key, double Default)
{
    const std::string Value = UrlOptions::ParseOption(Options, Key);
    return Value.empty() ? Default : Str::ToDouble(Value);
}
} // namespace

void AVornGameMode::InitWeather()
{
    AVornGameState& State = GetGameState();
    State.TodBaseHour = static_cast<float>(std::fmod(
        GetNumberOption(OptionsString, "VornTime", FMath::FRandRange(EarliestStartHour, LatestStartHour)), 24));
    State.TodRate = GetHoursPerSecond(GetNumberOption(OptionsString, "VornDayMinutes", DefaultDayMinutes));

    VornWeather::LoadMapPresets(CurrentMap);
    const std::string Wanted = UrlOptions::ParseOption(OptionsString, "VornWeather");
    const std::optional<uint8> Fixed = VornWeather::FindPreset(Wanted);
    // An unknown name is reported and then treated as automatic weather, while an absent option or
    // "auto" passes silently.
    if (!Fixed && !Wanted.empty() && !Str::Equals(Wanted, "auto"))
        Log::Warning("?VornWeather=%s: there is no such weather, so it changes by itself. The weathers: %s", Wanted,
                     VornWeather::ListPresetNames());
    bWeatherFixed = Fixed.has_value();
    // The base hour and rate must be set before this, because the random pick reads GetTimeOfDay.
    State.WeatherFrom = State.WeatherTo =
        Fixed.value_or(VornWeather::PickRandomPreset(PresetNotToStartWith, State.GetTimeOfDay()));
    WeatherTimer.SecondsLeft = DrawWeatherSeconds();
}

void AVornGameMode::TickWeather(float DeltaSeconds)
{
    if (!WeatherTimer.Elapse(DeltaSeconds, 0))
        return;
    // The wait is redrawn even while the weather is fixed, so the timer keeps its rhythm.
    WeatherTimer.SecondsLeft = DrawWeatherSeconds();
    if (!bWeatherFixed)
        SetWeather(VornWeather::PickRandomPreset(GetGameState().WeatherTo, GetGameState().GetTimeOfDay()), false);
}

void AVornGameMode::SetWeather(uint8 Preset, bool bInstant)
{
    AVornGameState& State = GetGameState();
    const float Now = static_cast<float>(State.GetServerWorldTimeSeconds());
    // A change in mid-blend starts from whichever preset dominates the picture.
    if (Now - State.WeatherChangeTime >= WeatherBlendSeconds / 2)
        State.WeatherFrom = State.WeatherTo;
    State.WeatherTo = Preset;
    // An instant change is dated a full blend back, so its blend already counts as finished.
    State.WeatherChangeTime = bInstant ? Now - WeatherBlendSeconds : Now;
    State.MulticastEvent(Printf("Weather: %s", VornWeather::GetPresetName(Preset)));
}

void AVornGameMode::SetWeatherSetting(const std::string& Setting)
{
    if (Str::Equals(Setting, "auto"))
    {
        // Leaving a fixed weather brings the next random change within about a second. If the
        // weather was automatic already, the current wait is kept.
        if (bWeatherFixed)
            WeatherTimer.SecondsLeft = 1;
        bWeatherFixed = false;
    }
    else if (const std::optional<uint8> Preset = VornWeather::FindPreset(Setting))
    {
        bWeatherFixed = true;
        SetWeather(*Preset, false);
    }
}

void AVornGameMode::SetDayLength(float RealMinutes)
{
    // The hour reached so far becomes the new base before the rate changes. Otherwise the new rate
    // would count for the time already past: base 12 after 1000 seconds at 0.01 is 22, but at 0.02
    // it would jump to 8.
    SetTimeOfDay(GetGameState().GetTimeOfDay());
    GetGameState().TodRate = GetHoursPerSecond(RealMinutes);
}

void AVornGameMode::SetTimeOfDay(float Hour)
{
    AVornGameState& State = GetGameState();
    State.TodBaseHour = std::fmod(Hour, 24.f);
    // The base time moves along with the base hour, so the elapsed part restarts at zero.
    State.TodBaseTime = static_cast<float>(State.GetServerWorldTimeSeconds());
}
