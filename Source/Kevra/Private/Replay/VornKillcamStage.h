#pragma once

#include "Engine/World/Object.h"
#include "Killcam/VornKillcamRecord.h"

#include <map>
#include <set>

class AActor;
class AVornCharacter;
class UPrimitiveComponent;

struct FVornKillcamPuppet
{
    TWeakObjectPtr<AActor> Actor;
    // Its track has ended or broken off, and its death has been played.
    bool bGone = false;
};

// Shows the past in the viewer's own world: it hides what is live, and moves puppets along a record's tracks.
class FVornKillcamStage
{
public:
    FVornKillcamStage(UWorld& InWorld, int32 InKillerId) : World(InWorld), KillerId(InKillerId) {}

    // Call every frame, for what has appeared since.
    void HideLiveWorld();
    // A track that stops well before ClockEnd is a figure that died.
    void UpdateFigure(const FVornKillcamTrack& Track, double Clock, double ClockEnd);
    void ReplayEvent(const FVornKillcamEvent& Event);
    // Also while it is hidden: the view stays with a killer who has died.
    AActor* GetKillerPuppet() const;
    // Removes the puppets and their corpses, and shows the live world again.
    void Clear();

private:
    AActor* GetOrSpawnPuppet(const FVornKillcamTrack& Track, const FVornKillcamFrame& Frame);
    AActor* SpawnFigure(const FVornKillcamTrack& Track, const FVornKillcamFrame& Frame) const;
    AActor* SpawnProp(const FVornKillcamTrack& Track) const;
    // Only a figure that is there now, and shown.
    AVornCharacter* FindPuppet(int32 Id) const;
    void PlayPuppetDeath(const AVornCharacter& Puppet, bool bZombie);
    void Hide(AActor& Actor);
    void HideParts(const AActor& Device);

    UWorld& World;
    const int32 KillerId;
    std::map<int32, FVornKillcamPuppet> Puppets;
    std::vector<TWeakObjectPtr<AActor>> HiddenActors;
    std::vector<TWeakObjectPtr<UPrimitiveComponent>> HiddenComponents;
    // The puppets, and the corpses and weapons that they left.
    std::set<TWeakObjectPtr<AActor>> OwnActors;
    static constexpr float MeshScanSeconds = 0.25f;
    // The first call scans at once.
    float MeshScanTimer = 0;
};
