#pragma once

#include "Engine/Core/Random.h"

#include <optional>

class AVornCharacter;
class AVornPlayerController;

// The hands of a restless player at a client: picks a class, and then always runs, turns, jumps and fires in bursts.
class FAutoPlayer
{
public:
    explicit FAutoPlayer(int32 Seed) : Random(Seed) {}

    // Before each frame. Without an enemy he strolls around the middle of the map.
    void Play(AVornPlayerController& Controller, double DeltaSeconds, const std::optional<FVector>& Enemy = {});

private:
    void ChangeHisMind(AVornCharacter& Character);

    FRandomStream Random;
    double SecondsUntilChange = 0;
    double SwerveDegrees = 0;
    bool bFiring = false;
};
