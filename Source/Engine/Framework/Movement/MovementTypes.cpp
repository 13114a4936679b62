/*
 * Converts places between world space and the space of a base actor, which is identified by a hash
 * of its stable name.
 */
#include "Engine/Framework/Movement/MovementTypes.h"

#include "Engine/World/PrimitiveComponent.h"
#include "Engine/World/World.h"

namespace
{
uint32 GetBaseId(const AActor& Actor)
{
    // The top bit is set so that no hash comes out as 0, which means the world.
    return Actor.StableName.IsNone() ? 0 : static_cast<uint32>(Actor.StableName.GetHash()) | 1u << 31;
}
} // namespace

FBasedLocation FBasedLocation::Make(const FVector& WorldLocation, const UPrimitiveComponent* Base)
{
    const uint32 BaseId = Base ? GetBaseId(*Base->GetOwner()) : 0;
    // A base without a stable name can't be found again by Resolve, so the place stays in world
    // space.
    if (BaseId == 0)
        return {0, WorldLocation};
    return {BaseId, Base->GetOwner()->GetActorTransform().InverseTransformPosition(WorldLocation)};
}

bool FBasedLocation::Resolve(const UWorld& World, FVector& OutWorldLocation) const
{
    if (BaseId == 0)
    {
        OutWorldLocation = Location;
        return true;
    }
    for (const AActor* Actor : World.GetActors<AActor>())
    {
        if (GetBaseId(*Actor) == BaseId)
        {
            OutWorldLocation = Actor->GetActorTransform().TransformPosition(Location);
            return true;
        }
    }
    // OutWorldLocation is left untouched here.
    return false;
}

void SerializeMovementMode(FNetArchive& Ar, EMovementMode& Mode)
{
    Ar(Mode);
    if (!IsMovementMode(Mode))
        Ar.Fail();
}
