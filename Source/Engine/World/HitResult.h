#pragma once

#include "Engine/Collision/CollisionTypes.h"
#include "Engine/Core/Name.h"
#include "Engine/World/Object.h"

class AActor;
class UPrimitiveComponent;

// What a trace in a world hit.
struct FHitResult : FSweepHit
{
    TWeakObjectPtr<UPrimitiveComponent> Component;
    // Of a skeletal mesh.
    FName BoneName;

    UPrimitiveComponent* GetComponent() const { return Component; }
    AActor* GetActor() const;
};
