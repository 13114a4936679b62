/*
 * Connects the server settings store to the running game mode: a backend reply or the cache is
 * applied through setters bound to this mode.
 */
#include "Game/VornGameMode.h"

#include "Backend/VornServerConfig.h"
#include "Backend/VornServerSettings.h"

namespace
{
// The bound setters hold a bare pointer to Mode, so a target must not be kept longer than the mode
// lives.
FVornSettingsTarget MakeTarget(AVornGameMode& Mode)
{
    return {.Config = FVornServerConfig::Get(),
            .SetMaxPlayers = std::bind_front(&AVornGameMode::SetMaxPlayers, &Mode),
            .SetWeather = std::bind_front(&AVornGameMode::SetWeatherSetting, &Mode),
            .SetTimeOfDay = std::bind_front(&AVornGameMode::SetTimeOfDay, &Mode),
            .SetDayLength = std::bind_front(&AVornGameMode::SetDayLength, &Mode)};
}
} // namespace

void AVornGameMode::ApplyServerSettings(const FJson& Reply, bool& bOutRestartNeeded)
{
    bOutRestartNeeded = FVornServerSettings::Get().Apply(Reply, MakeTarget(*this));
}

void AVornGameMode::LoadServerSettingsCache()
{
    FVornServerSettings::Get().ApplyCache(MakeTarget(*this));
}

int32 AVornGameMode::GetSettingsVersion()
{
    return FVornServerSettings::Get().GetVersion();
}
