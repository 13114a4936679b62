#pragma once

#include "Engine/World/Actor.h"
#include "Weather/VornWeatherComponent.h"

// A map of about 50,000 triangles, lit and dressed like a real one: a street along X, with houses on both sides.
class AVillage : public AActor
{
public:
    void Build(const FVornStyle& Style);

    UVornWeatherComponent* const Weather = CreateComponent<UVornWeatherComponent>();
    int64 TriangleCount = 0;
};
