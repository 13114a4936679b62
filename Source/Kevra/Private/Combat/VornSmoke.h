#pragma once

#include "Engine/World/Actor.h"

class UStaticMeshComponent;

// The cloud of a smoke grenade. From its seed and its start every machine works out the same one.
class AVornSmoke : public AActor
{
public:
    AVornSmoke();

    // From 0 to 1.
    float GetDensity() const;
    // Whether some cloud hides one point from the other. Only bots ask: players have eyes.
    static bool BlocksLine(const UWorld* World, const FVector& From, const FVector& To);

    void Tick(float DeltaSeconds) override;
    void DeclareReplication(FReplicationList& Net) override;

    int32 Seed = 0;
    float StartServerTime = 0;

protected:
    void BeginPlay() override;

private:
    struct FPuff
    {
        UStaticMeshComponent* Mesh;
        FVector Offset;
        double Scale;
    };

    double GetAge() const;
    void BuildPuffs();

    std::vector<FPuff> Puffs;
};
