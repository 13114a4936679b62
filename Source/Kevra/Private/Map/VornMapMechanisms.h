#pragma once

#include "Engine/World/Object.h"
#include "Map/VornMapScript.h"

#include <optional>
#include <string>

class AVornBrush;
struct FVornMapData;

// Brushes that follow a script together.
struct FVornMapMover
{
    bool IsLoop() const { return ActivatedIndex == INDEX_NONE; }
    // Of its brushes, where they are now.
    FBox GetBounds() const;
    // Puts its brushes where the script has them.
    void Place(float ScriptSeconds) const;

    // The name of its brushes.
    std::string Target;
    std::vector<TWeakObjectPtr<AVornBrush>> Brushes;
    FVornMapScript Script;
    // A triggered mover's slot in the game state's MoverStart.
    int32 ActivatedIndex = INDEX_NONE;
    FVornTriggerSequence Sequence;
    // How far into its run a triggered mover is shown.
    float ShownSeconds = 0;
};

enum class EVornTriggerKind : uint8
{
    Teleport,
    Hurt,
    Mover
};

// What sets a trigger off.
enum class EVornTriggerCause : uint8
{
    Touch,
    Use,
    Hit
};

struct FVornMapTrigger
{
    FBox Box;
    EVornTriggerKind Kind = EVornTriggerKind::Teleport;
    EVornTriggerCause Cause = EVornTriggerCause::Touch;
    // The kinds of hit that do not set it off: bits of EVornShotKind.
    int32 DamageFlags = 0;

    // A teleport: where the feet go, and the way to face if that changes.
    FVector Destination;
    std::optional<FRotator> DestRotation;

    // The mover that it starts, and its place in that mover's sequence if there is one.
    int32 MoverIndex = INDEX_NONE;
    int32 SequenceIndex = INDEX_NONE;

    // A hurt volume.
    int32 Damage = 0;
    bool bSlow = false;
};

// The working parts that a map's entities and script describe, in the same order on every machine.
struct FVornMapMechanisms
{
    // The movers come without their brushes.
    static FVornMapMechanisms Read(const FVornMapData& Map);

    // The loops, then the triggered ones.
    std::vector<FVornMapMover> Movers;
    int32 NumActivated = 0;
    std::vector<FVornMapTrigger> Triggers;
};
