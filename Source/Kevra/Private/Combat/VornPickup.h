#pragma once

#include "Engine/World/Actor.h"

class AVornCharacter;
class UStaticMeshComponent;
struct UVornWeaponData;

// A weapon, grenades or potatoes lying in the world. Walking over it takes it, unless it would replace another
// weapon: that takes the use key. The spawner sets it up before FinishSpawning.
class AVornPickup : public AActor
{
public:
    AVornPickup();

    // The armory weapon that a classname such as "weapon_mp44_mp" stands for, or none.
    static FName NormalizeWeaponId(std::string_view Classname);
    // The pickup that the use key would take.
    static AVornPickup* FindUsable(const AVornCharacter& Character);
    // Empty for what is no weapon.
    std::string GetDisplayName() const;
    bool CanSwap(const AVornCharacter& Character) const;
    bool SwapWith(AVornCharacter& Character);

    void Tick(float DeltaSeconds) override;
    void DeclareReplication(FReplicationList& Net) override;

    std::string WeaponClass;
    // Rounds, or grenades.
    int32 Count = 0;
    // Of a dropped weapon, how many of those rounds are in the magazine.
    int32 Clip = -1;
    // Negative: it does not come back.
    float RespawnSeconds = 1;

protected:
    void BeginPlay() override;

private:
    bool IsWithin(const AVornCharacter& Character, double HorizontalCm) const;
    bool GiveTo(AVornCharacter& Character) const;
    bool GiveWeaponTo(AVornCharacter& Character) const;
    void PutAmmoIntoSlot(AVornCharacter& Character, int32 SlotIndex) const;
    void MarkTaken();
    bool SimulateUseKey();
    void ApplyWeaponMesh();
    void UpdateVisual();

    UStaticMeshComponent* Mesh = nullptr;
    const UVornWeaponData* Weapon = nullptr;
    bool bAvailable = true;
    double RespawnAt = 0;
    bool bSimulateUse = false;
    double UseHoldStart = -1;
};

// Whether a map may place this classname.
bool IsThrowablePickupClass(std::string_view Classname);
// At the character's feet. Null for a weapon that is never dropped, and for an empty one.
AVornPickup* SpawnWeaponDrop(const AVornCharacter& Character, const FName& WeaponId, int32 Clip, int32 Reserve);
