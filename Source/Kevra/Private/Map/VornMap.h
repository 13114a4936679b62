#pragma once

#include "Engine/World/Actor.h"

class AVornCharacter;
struct FHitResult;

// What a damage trigger is hit with. The values are bits of the trigger's mask of excluded kinds.
enum class EVornShotKind : uint8
{
    Pistol = 1,
    Bullet = 2,
    Melee = 32
};

// The map's world. Every machine builds its own from the map's folder.
class AVornMap : public AActor
{
public:
    static AVornMap* FindInWorld(const UWorld* World);

    // "Concrete", "Wood", "Grass", "Dirt", "Gravel" or "Metal": of what a trace hit, and of what lies under a point.
    FName GetSectionSurface(const FHitResult& Hit) const;
    FName TraceSurface(const FVector& Location, const AActor* Ignored) const;
    // From 0, dry, to 1. Always 0 on a dedicated server.
    float GetWetness() const;

    // On the server.
    void HandleShotSegment(AVornCharacter& Attacker, const FVector& From, const FVector& To, EVornShotKind Kind);
    void HandleUse(AVornCharacter& Character);
    // The seconds since a mover was last started; very many for one that loops or never ran.
    float GetMoverElapsed(int32 MoverIndex) const;
};
