#pragma once

#include "Engine/Audio/AudioOutput.h"
#include "Engine/Core/Name.h"

#include <vector>

class USoundClass;

struct FSoundClassAdjuster
{
    const USoundClass* SoundClass = nullptr;
    float Volume = 1;
    float LowPassHz = OpenLowPassHz;
};

// Changes how classes of sound are heard for as long as it is pushed. Mixes stack: their volumes multiply and the
// lowest cutoff holds.
struct FSoundMix
{
    FName Name;
    float FadeInSeconds = 0;
    float FadeOutSeconds = 0;
    std::vector<FSoundClassAdjuster> Adjusters;
};
