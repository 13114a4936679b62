/*
 * Fills a sound wave with a computed sine tone and makes it the cue's only wave.
 */
#pragma once

#include "Engine/Assets/SoundWave.h"
#include "Engine/Audio/SoundCue.h"
#include "Engine/Core/Scalar.h"

// A cue of one steady tone.
struct FToneCue : USoundCue, FNonCopyable
{
    FToneCue(double Hz, double Seconds)
    {
        // Half a second at 48000 samples per second would give 24000 samples.
        for (int32 I = 0; I < Seconds * Wave.SampleRate; ++I)
            Wave.Samples.push_back(static_cast<int16>(8000 * std::sin(2 * Pi * Hz * I / Wave.SampleRate)));
        Waves = {&Wave};
        Attenuation = FSoundAttenuation{400, 4000};
    }

    // Waves points at this member, so a copied cue would point into the original.
    USoundWave Wave;
};
