/*
 * Takes a component through registration, begin of play and destruction, with flags that turn a
 * repeated call into nothing.
 */
#include "Engine/World/ActorComponent.h"

#include "Engine/World/Actor.h"
#include "Engine/World/World.h"

UWorld* UActorComponent::GetWorld() const
{
    return Owner ? Owner->GetWorld() : nullptr;
}

void UActorComponent::DestroyComponent()
{
    if (!IsAlive())
        return;
    // Marked first, so that a destroy call made from one of the hooks below returns at once.
    MarkDead();
    if (bRegistered)
    {
        OnUnregister();
        bRegistered = false;
    }
    OnDestroyed();
    Owner->bHasDeadComponents = true;
    if (UWorld* World = GetWorld())
        World->OnDestroyed();
    Owner->ForgetFoundComponents();
}

void UActorComponent::Register()
{
    if (bRegistered || !IsAlive())
        return;
    bRegistered = true;
    OnRegister();
}

void UActorComponent::DispatchBeginPlay()
{
    if (bHasBegunPlay || !IsAlive())
        return;
    bHasBegunPlay = true;
    BeginPlay();
}
