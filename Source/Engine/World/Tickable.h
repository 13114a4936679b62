#pragma once

#include "Engine/World/Object.h"

#include <vector>

enum class ETickGroup : uint8
{
    PrePhysics,
    // After the world subsystems have stepped.
    PostPhysics,
    // After the timers: the last thing before the frame is sent and drawn.
    PostUpdate
};

// What actors and components share. Within a group they tick in the order of their creation, an actor before its
// components, except where a prerequisite says otherwise.
class UTickable : public UObject
{
public:
    // With an interval, DeltaSeconds is the time since the last tick.
    virtual void Tick(float /*DeltaSeconds*/) {}

    void SetTickEnabled(bool bEnabled) { bTickEnabled = bEnabled; }
    bool IsTickEnabled() const { return bCanEverTick && bTickEnabled; }
    // The other ticks before this one in every frame in which both tick.
    void AddTickPrerequisite(UTickable* Other);
    void RemoveTickPrerequisite(UTickable* Other);

    bool HasBegunPlay() const { return bHasBegunPlay; }

    // Both are read when the world next ticks after this was added: set them in the constructor or right after.
    bool bCanEverTick = false;
    float TickInterval = 0;
    ETickGroup TickGroup = ETickGroup::PrePhysics;

protected:
    bool bHasBegunPlay = false;

private:
    friend class UWorld;
    void RunTick(uint64 Frame, float DeltaSeconds);

    std::vector<TWeakObjectPtr<UTickable>> Prerequisites;
    uint64 LastTickFrame = 0;
    float TimeSinceTick = 0;
    float TickCooldown = 0;
    bool bTickEnabled = true;
};
