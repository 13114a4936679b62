#pragma once

#include "Engine/World/Actor.h"
#include "Game/VornCombatTypes.h"

class AVornCharacter;
class UProjectileMovementComponent;
class UStaticMeshComponent;
struct FHitResult;

// Every grenade, rocket, mine and bear trap. The server runs its fuse and its trigger; clients only show it.
class AVornExplosive : public AActor
{
public:
    AVornExplosive();

    // On the server, right after spawning. A rocket passes through the actor that owns it.
    void Launch(EVornExplosiveKind InKind, int32 InOwnerId, const FVector& Velocity);
    void Detonate();
    void SetSnapped(bool bNewSnapped);
    bool IsPlaced() const { return Kind == EVornExplosiveKind::Mine || Kind == EVornExplosiveKind::Beartrap; }
    static FName GetKindWeaponId(EVornExplosiveKind Kind);

    void Tick(float DeltaSeconds) override;
    FVector GetVelocity() const override;
    void DeclareReplication(FReplicationList& Net) override;
    void SerializeMovement(FNetArchive& Ar) override;

    // The player who is credited; -1 for none.
    int32 OwnerId = -1;
    // When a bear trap goes away.
    float ExpireServerTime = 0;
    EVornExplosiveKind Kind = EVornExplosiveKind::Frag;
    bool bSnapped = false;
    // Gone off and lingering out of sight on every machine until its end, which the blast or the fizzle waits for.
    bool bSpent = false;

protected:
    void BeginPlay() override;

private:
    MULTICAST_CALL(Reliable, MulticastBlast, FVector Where, float Radius, FLinearColor Color);

    void ApplyKind();
    void OnRocketStop(const FHitResult& Hit);
    AVornCharacter* FindVictim() const;
    bool IsTriggeredBy(const AVornCharacter& Character) const;
    void Snap(const AVornCharacter& Victim);
    void ReleaseSmoke();
    void OnRep_Spent();
    void ApplyKindMesh();
    void BuildBeartrapJaws();
    void PlayArmSound() const;

    UStaticMeshComponent* Mesh = nullptr;
    UProjectileMovementComponent* Movement = nullptr;
    std::vector<UStaticMeshComponent*> Jaws;
    double ArmTime = 0;
    double DetonateTime = 0;
    bool bExploded = false;
};
