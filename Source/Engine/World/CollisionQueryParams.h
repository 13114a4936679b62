#pragma once

#include "Engine/Collision/CollisionTypes.h"

#include <vector>

class AActor;

// What a trace leaves out.
struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    FCollisionQueryParams(const AActor* IgnoredActor) : IgnoredActors{IgnoredActor} {}

    // For a trace that sees the world and no character in it.
    static FCollisionQueryParams IgnoringPawns()
    {
        FCollisionQueryParams Params;
        Params.BlockedBy = Params.BlockedBy.Without(ECC_Pawn);
        return Params;
    }

    void AddIgnoredActor(const AActor* Actor) { IgnoredActors.push_back(Actor); }

    std::vector<const void*> IgnoredActors;
    // The asker's own responses: bodies of other object types do not stop it.
    FChannelSet BlockedBy = FChannelSet::All();
};
