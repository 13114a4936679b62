#pragma once

#include "Engine/Core/Name.h"
#include "Game/VornCombatTypes.h"

#include <vector>

class AVornCharacter;
class AVornGameMode;
class AVornMap;
class UWorld;
enum class EVornShotKind : uint8;
struct FVornShotTraceResult;
struct UVornWeaponData;

// Nothing of the world lies between the two points. Characters do not count.
bool VornHasClearLine(const UWorld& World, const FVector& From, const FVector& To);

// One accepted attack on the server, from its traces to the damage that it hands the game mode.
class FVornShotContext
{
public:
    FVornShotContext(AVornCharacter& InAttacker, const FVector& InFrom, double InRewindTime);

    void Swing(const FVector& Forward);
    // SpreadDegrees is the full cone.
    void Shoot(const FVector& Forward, float SpreadDegrees);

private:
    struct FVictim
    {
        AVornCharacter* Character = nullptr;
        int32 Damage = 0;
        bool bHeadshot = false;
    };

    FVornShotTraceResult TraceSwing(const FVector& End) const;
    int32 GetMeleeDamage(const AVornCharacter& Victim) const;
    void FirePellet(const FVector& Direction);
    void HitWithPellet(const FVornShotTraceResult& Trace);
    FVictim& FindOrAddVictim(AVornCharacter& Character);
    void TriggerMap(const FVornShotTraceResult& Trace, const FVector& End, EVornShotKind Kind) const;
    void AddImpact(const FVector& Point, EVornImpactKind Kind);
    FName GetCreditedWeapon(bool bMelee) const;
    void ApplyHit(const FVictim& Victim, bool bMelee) const;

    AVornCharacter& Attacker;
    AVornGameMode& GameMode;
    AVornMap* const Map;
    // Null on the mounted MG and with bare hands.
    const UVornWeaponData* const Weapon;
    const FVector From;
    const double RewindTime;

    std::vector<FVector> Points;
    std::vector<EVornImpactKind> Kinds;
    // In the order of their first hit.
    std::vector<FVictim> Victims;
};
