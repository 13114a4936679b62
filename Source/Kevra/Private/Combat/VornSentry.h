#pragma once

#include "Engine/World/Actor.h"

class AVornCharacter;
class UStaticMeshComponent;

// A gun that for a minute shoots the nearest zombie that it sees in front of it.
class AVornSentry : public AActor
{
public:
    AVornSentry();

    FVector GetMuzzleLocation() const;
    void Tick(float DeltaSeconds) override;
    void DeclareReplication(FReplicationList& Net) override;

    // The player who is credited.
    int32 OwnerId = -1;
    float ExpireServerTime = 0;

protected:
    void BeginPlay() override;

private:
    MULTICAST_CALL(Unreliable, MulticastTracer, FVector From, FVector To);

    void ApplyMeshes();
    AVornCharacter* FindTarget() const;
    void FireAt(const AVornCharacter& Target);

    UStaticMeshComponent* Base = nullptr;
    UStaticMeshComponent* Head = nullptr;
    float HeadYaw = 0;
    float BaseYaw = 0;
    double NextFireTime = 0;
    double ExpireTime = 0;
    bool bHasOwnMeshes = false;
};
