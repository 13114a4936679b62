#pragma once

#include "Engine/Core/Types.h"

#include <functional>
#include <string>
#include <string_view>

class FJson;
struct FVornServerConfig;

// Where pushed settings go, besides the console variables.
struct FVornSettingsTarget
{
    FVornServerConfig& Config;
    std::function<void(int32 Limit)> SetMaxPlayers;
    std::function<void(const std::string& Setting)> SetWeather;
    std::function<void(float Hour)> SetTimeOfDay;
    std::function<void(float Minutes)> SetDayLength;
};

// Does nothing for a variable that this build does not have.
void VornSetConsoleVariable(std::string_view Name, double Value);

// The settings that an operator makes on the backend's dashboard. The last ones are cached in the saved folder, so
// that a restarted server has them before the backend answers.
class FVornServerSettings
{
public:
    static FVornServerSettings& Get();

    // Answers whether the reply changes a rate that only a restart can change.
    bool Apply(const FJson& Reply, const FVornSettingsTarget& Target);
    // Only the first call does anything.
    void ApplyCache(const FVornSettingsTarget& Target);
    // 0 until the backend has answered.
    int32 GetVersion() const { return Version; }

private:
    void ApplyToWorld(const FJson& Settings, const FVornSettingsTarget& Target) const;
    bool CheckRates(const FJson& Settings);

    int32 Version = 0;
    int32 BaselineTickRate = 0;
    int32 BaselineClientRate = 0;
    bool bCacheRead = false;
};
