/*
 * Answers the world's line, sweep and overlap queries by turning each into one Sweep of the
 * FCollisionScene that the world's subsystem holds. A line is a sweep with a default shape, and an
 * overlap is a sweep that starts and ends at the same place. The two filter helpers decide what
 * may block it, and the result goes back either as a bare yes or no or through MakeHitResult.
 */
#include "Engine/World/PrimitiveComponent.h"
#include "Engine/World/World.h"

namespace
{
class UCollisionSubsystem final : public UWorldSubsystem
{
public:
    FCollisionScene Scene;
};

FCollisionFilter ByChannel(ECollisionChannel Channel, const FCollisionQueryParams& Params)
{
    return {Channel, Params.BlockedBy, Params.IgnoredActors};
}

// With no channel given, ObjectTypes takes the place that Params.BlockedBy has in ByChannel. Of
// Params, only the ignored actors count here.
FCollisionFilter ByObjectType(FChannelSet ObjectTypes, const FCollisionQueryParams& Params)
{
    return {std::nullopt, ObjectTypes, Params.IgnoredActors};
}
} // namespace

FCollisionScene& UWorld::GetCollisionScene() const
{
    return GetSubsystem<UCollisionSubsystem>().Scene;
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel Channel, const FCollisionQueryParams& Params) const
{
    return SweepSingleByChannel(OutHit, Start, End, Channel, {}, Params);
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                    const FCollisionQueryParams& Params) const
{
    return GetCollisionScene().Sweep({Start, End}, ByChannel(Channel, Params)).bBlockingHit;
}

// OutHit is overwritten on a miss as well, so nothing that the caller stored in it survives the
// call.
bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                         FChannelSet ObjectTypes, const FCollisionQueryParams& Params) const
{
    OutHit = MakeHitResult(GetCollisionScene().Sweep({Start, End}, ByObjectType(ObjectTypes, Params)));
    return OutHit.bBlockingHit;
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel Channel, const FCollisionShape& Shape,
                                  const FCollisionQueryParams& Params) const
{
    OutHit = MakeHitResult(GetCollisionScene().Sweep({Start, End, Shape}, ByChannel(Channel, Params)));
    return OutHit.bBlockingHit;
}

// Reports only whether something blocks at Location; no hit result is built.
bool UWorld::OverlapBlockingTestByChannel(const FVector& Location, ECollisionChannel Channel,
                                          const FCollisionShape& Shape, const FCollisionQueryParams& Params) const
{
    return GetCollisionScene().Sweep({Location, Location, Shape}, ByChannel(Channel, Params)).bBlockingHit;
}
