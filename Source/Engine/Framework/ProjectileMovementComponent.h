#pragma once

#include "Engine/World/ActorComponent.h"
#include "Engine/World/HitResult.h"

#include <functional>

class FNetArchive;

// Flies its actor, whose root must be a primitive, along a ballistic path. It does nothing until it is activated.
class UProjectileMovementComponent : public UActorComponent
{
public:
    UProjectileMovementComponent();
    void Tick(float DeltaSeconds) override;

    void Activate() { bActive = true; }

    // For the actor's SerializeMovement, after its place: clients then fly on between two updates.
    void SerializeFlight(FNetArchive& Ar);

    FVector Velocity;
    float ProjectileGravityScale = 1;
    bool bRotationFollowsVelocity = false;
    // Otherwise it stops at the first thing it hits.
    bool bShouldBounce = false;
    // The part of the speed into a surface that comes back, and the part of the speed along it that a bounce costs.
    float Bounciness = 0.6f;
    float Friction = 0.2f;

    // On the authority: it has hit something without bouncing, or has come to rest.
    std::function<void(const FHitResult&)> OnProjectileStop;

private:
    void Fly(UPrimitiveComponent& Body, double DeltaSeconds);
    // Unspent is the gravity in Velocity that belongs to the time after the hit. False when it has come to rest.
    bool Bounce(const FVector& Normal, const FVector& Unspent);
    void Stop(const FHitResult& Hit);

    bool bActive = false;
};
