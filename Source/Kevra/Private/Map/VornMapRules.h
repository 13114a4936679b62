#pragma once

#include "Engine/Core/Text.h"
#include "Engine/World/Actor.h"

#include <map>
#include <set>

class AVornCharacter;
class AVornMap;
class UProceduralMeshComponent;
struct FVornClimbVolumes;
struct FVornMapCollision;
struct FVornMapData;

// An upright cylinder that kills whoever has his feet in it.
struct FVornKillzone
{
    bool Holds(const FVector& Feet) const;

    // Of the bottom face.
    FVector Center;
    double Radius = 0;
    double Height = 0;
};

// What a map does to the characters in it: clip, ladders, falls and killzones. Every machine has its own, since
// clients predict their moves against the same collision; only the server hurts anyone.
class AVornMapRules : public AActor
{
public:
    AVornMapRules();
    void Tick(float DeltaSeconds) override;

    // Whoever is below this has fallen out of the map.
    static float GetKillZ(const UWorld* World);
    // Null without a collision.json.
    const FVornClimbVolumes* GetClimbVolumes() const { return ClimbVolumes.get(); }

    // VornMapRulesFalls.cpp
    // The share of all health that a fall from this height takes.
    static float GetFallDamageFraction(double HeightCm);
    // The character was put where it is on purpose: that is neither a teleport nor part of a fall.
    void NoteMoved(AVornCharacter& Character);

private:
    struct FVornFallState
    {
        bool bTeleported = false;
        double MaxDownSpeed = 0;
        FVector LastLocation;
    };

    bool IsServer() const { return GetNetMode() != NM_Client; }
    UProceduralMeshComponent* CreateClipComponent(const FName& Name, bool bBlocksShots);
    void LoadRules();
    void LoadCollision(const FVornMapCollision& Collision);
    void LoadNonSolidSections(const FVornMapCollision& Collision);
    void BuildBotLinks() const;
    void ComputeKillZ();
    void GiveClimbComponents() const;

    // VornMapRulesFalls.cpp
    void CheckFalls();
    void TrackFall(AVornCharacter& Character, FVornFallState& Fall);
    void Land(AVornCharacter& Character, double DownSpeed);
    void ApplyFallDamage(AVornCharacter& Character, float Fraction);
    bool IsOnNoFallGround(const AVornCharacter& Character) const;

    // VornMapRulesPlacements.cpp
    void LoadKillzonesAndPickups(const FVornMapData& Data);
    void CheckKillzones();

    // Null until the rules are loaded.
    TWeakObjectPtr<AVornMap> Map;
    std::optional<float> KillZ;

    UProceduralMeshComponent* ClipPawns = nullptr;
    UProceduralMeshComponent* ClipAll = nullptr;
    UProceduralMeshComponent* ClipNoFall = nullptr;
    std::set<std::string, Str::FLess> NoFallSections;
    std::shared_ptr<const FVornClimbVolumes> ClimbVolumes;

    std::map<TWeakObjectPtr<AVornCharacter>, FVornFallState> FallStates;
    std::vector<FVornKillzone> Killzones;
    // Who stood in a killzone in the last frame.
    std::set<TWeakObjectPtr<AVornCharacter>> InKillzones;
};
