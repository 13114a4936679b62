#pragma once

#include "Engine/Core/Name.h"
#include "Engine/World/Tickable.h"

class AActor;
class UWorld;

// A piece of an actor, made with AActor::CreateComponent and owned by that actor.
class UActorComponent : public UTickable
{
public:
    AActor* GetOwner() const { return Owner; }
    // Null while the owner is being constructed.
    UWorld* GetWorld() const;
    const FName& GetName() const { return Name; }
    bool IsRegistered() const { return bRegistered; }

    void DestroyComponent();

protected:
    // Entering and leaving the world: the place to add to and remove from its collision, scene or sound.
    virtual void OnRegister() {}
    virtual void OnUnregister() {}
    virtual void BeginPlay() {}
    virtual void OnDestroyed() {}

private:
    friend class AActor;
    void Register();
    void DispatchBeginPlay();

    AActor* Owner = nullptr;
    FName Name;
    bool bRegistered = false;
};
