#pragma once

#include "Engine/World/Actor.h"

// What a map does to the characters in it. Every machine has its own.
class AVornMapRules : public AActor
{
public:
    // Whoever is below this has fallen out of the map.
    static float GetKillZ(const UWorld* World);
};
