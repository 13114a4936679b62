/*
 * Holds a decoded sound as 16-bit samples.
 */
#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Types.h"

class USoundWave : public UAsset
{
public:
    // In seconds: 88200 stereo samples at 44100 Hz last 88200 / (2 * 44100) = 1.
    float GetDuration() const { return static_cast<float>(Samples.size()) / (NumChannels * SampleRate); }

    // 1 or 2.
    int32 NumChannels = 1;
    int32 SampleRate = 44100;
    // Interleaved.
    std::vector<int16> Samples;
};
