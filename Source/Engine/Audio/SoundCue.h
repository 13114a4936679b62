#pragma once

#include "Engine/Assets/Assets.h"

#include <optional>

class USoundWave;

// A group of sounds that mixes turn up and down together. Its file: {"volume": 1}.
class USoundClass : public UAsset
{
public:
    float Volume = 1;
};

struct FSoundAttenuation
{
    // 1 within the inner radius, 0 from the outer one.
    float GetGain(double DistanceCm) const;

    double InnerRadiusCm = 400;
    double OuterRadiusCm = 4000;
};

// What is played. Its file, in which only "waves" is needed:
// {"waves": ["/Game/A", "/Game/B"], "class": "/Game/C", "volume": 1, "looping": false,
//  "attenuation": {"innerRadius": 400, "outerRadius": 4000}}
class USoundCue : public UAsset
{
public:
    // Each play takes one of them. Never empty.
    std::vector<const USoundWave*> Waves;
    const USoundClass* SoundClass = nullptr;
    float Volume = 1;
    bool bLooping = false;
    // Without it a placed sound has a direction but is as loud everywhere.
    std::optional<FSoundAttenuation> Attenuation;
};

// As LoadAsset: null without a word when there is no such file, and remembered.
const USoundCue* LoadSoundCue(std::string_view Path);
const USoundClass* LoadSoundClass(std::string_view Path);
