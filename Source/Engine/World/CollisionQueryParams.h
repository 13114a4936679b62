#pragma once

#include "Engine/Collision/CollisionTypes.h"

#include <vector>

class AActor;

// What a trace leaves out.
struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    FCollisionQueryParams(const AActor* IgnoredActor) : IgnoredActors{IgnoredActor} {}

    void AddIgnoredActor(const AActor* Actor) { IgnoredActors.push_back(Actor); }

    std::vector<const void*> IgnoredActors;
    // The asker's own responses: bodies of other object types do not stop it.
    FChannelSet BlockedBy = FChannelSet::All();
};
