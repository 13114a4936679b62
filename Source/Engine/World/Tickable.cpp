#include "Engine/World/Tickable.h"

#include "Engine/Core/Scalar.h"

void UTickable::AddTickPrerequisite(UTickable* Other)
{
    RemoveTickPrerequisite(Other);
    if (Other)
        Prerequisites.emplace_back(Other);
}

void UTickable::RemoveTickPrerequisite(UTickable* Other)
{
    std::erase_if(Prerequisites, [Other](const UTickable* Entry) { return !Entry || Entry == Other; });
}

void UTickable::RunTick(uint64 Frame, float DeltaSeconds)
{
    if (LastTickFrame == Frame || !bHasBegunPlay || !IsTickEnabled())
        return;
    // Stamped first, which also breaks a cycle of prerequisites.
    LastTickFrame = Frame;

    for (size_t Index = 0; Index < Prerequisites.size(); ++Index)
        if (UTickable* Prerequisite = Prerequisites[Index])
            Prerequisite->RunTick(Frame, DeltaSeconds);

    TimeSinceTick += DeltaSeconds;
    TickCooldown -= DeltaSeconds;
    if (TickCooldown > KindaSmallNumber || !IsAlive())
        return;
    // The overshoot is carried over, so that the mean rate is the one asked for.
    TickCooldown = FMath::Max(TickCooldown + TickInterval, 0.f);
    const float Elapsed = TimeSinceTick;
    TimeSinceTick = 0;
    Tick(Elapsed);
}
