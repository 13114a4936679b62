#pragma once

#include "Engine/Core/Vector.h"

#include <optional>

class USoundWave;

// A cutoff that filters nothing.
constexpr float OpenLowPassHz = 20000;

struct FVoiceState
{
    // With everything in it: volumes, mixes and distance.
    float Gain = 1;
    float Pitch = 1;
    float LowPassHz = OpenLowPassHz;
    // From the listener, in the listener's own axes. Nothing for a 2D sound.
    std::optional<FVector> Offset;
};

// Mixes a fixed number of voices into the speakers.
class IAudioOutput
{
public:
    virtual ~IAudioOutput() = default;

    virtual int32 GetNumVoices() const = 0;
    // The wave must outlive the output, as assets do.
    virtual void Start(int32 Voice, const USoundWave& Wave, bool bLooping, double FromSeconds,
                       const FVoiceState& State) = 0;
    virtual void Update(int32 Voice, const FVoiceState& State) = 0;
    virtual void Stop(int32 Voice) = 0;
};
