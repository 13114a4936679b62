#pragma once

#include "Engine/World/Object.h"

#include <vector>

class UAudioComponent;
class UWorld;
struct FVornWeatherMoment;

// The loops of rain, wind and night, which never stop but only fade, and the guns far away.
class FVornWeatherSounds
{
public:
    void Start(const UWorld& World);
    void UpdateAmbientLoops(const UWorld& World, const FVornWeatherMoment& Moment, float DeltaSeconds);

private:
    struct FLoop
    {
        TWeakObjectPtr<UAudioComponent> Sound;
        float Volume = 0;
    };

    void ScheduleDistantExplosion(const UWorld& World);

    std::vector<FLoop> Loops;
    double NextDistantExplosion = 0;
};
