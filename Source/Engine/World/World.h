#pragma once

#include "Engine/World/Actor.h"
#include "Engine/World/CollisionQueryParams.h"
#include "Engine/World/HitResult.h"

class FCollisionScene;
class FEngine;

// State that a layer or the game keeps once per world. It is made on first use by UWorld::GetSubsystem and outlives
// every actor.
class UWorldSubsystem : public UObject
{
public:
    UWorld* GetWorld() const { return World; }

protected:
    friend class UWorld;
    virtual void Initialize() {}
    // Before any actor's BeginPlay; only for subsystems that exist by then.
    virtual void OnWorldBeginPlay() {}
    // Between the tick groups PrePhysics and PostPhysics.
    virtual void Tick(float /*DeltaSeconds*/) {}

private:
    UWorld* World = nullptr;
};

struct FActorSpawnParameters
{
    AActor* Owner = nullptr;
    // The caller sets the actor up and then calls FinishSpawning.
    bool bDeferConstruction = false;
    // For the network layer: the copy of an actor that the server owns.
    bool bRemoteOwned = false;
};

class UWorld final : public UObject
{
public:
    explicit UWorld(ENetMode InNetMode = NM_Standalone, FEngine* InEngine = nullptr);
    ~UWorld() override;

    ENetMode GetNetMode() const { return NetMode; }
    // The program that runs this world; null for a world that a test made by hand.
    FEngine* GetEngine() const { return Engine; }
    // Null when standalone.
    INetDriver* NetDriver = nullptr;

    // The frame
    void BeginPlay();
    bool HasBegunPlay() const { return bHasBegunPlay; }
    void Tick(float InDeltaSeconds);
    // Frees what was destroyed. No raw pointer to an actor or component may be held across this call.
    void EndFrame();
    // An actor or component came: the order of ticks is taken again before the next one runs.
    void OnTickablesChanged() { bTickOrderStale = true; }
    // An actor or component was destroyed: EndFrame looks for what to free.
    void OnDestroyed() { bAnyDestroyed = true; }
    void EndPlay(EEndPlayReason Reason);

    double GetTimeSeconds() const { return TimeSeconds; }
    float GetDeltaSeconds() const { return DeltaSeconds; }
    uint64 GetFrameNumber() const { return FrameNumber; }
    // How long the previous Tick took; 0 before there was one.
    double GetLastTickRealSeconds() const { return LastTickRealSeconds; }
    FTimerManager& GetTimerManager() { return TimerManager; }

    // Actors
    template <typename T>
    T* SpawnActor(const FTransform& Transform = {}, const FActorSpawnParameters& Parameters = {})
    {
        return static_cast<T*>(AddActor(NewObject<T>(), Transform, Parameters));
    }
    template <typename T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation = {}, const FActorSpawnParameters& Parameters = {})
    {
        return SpawnActor<T>(FTransform(Rotation, Location), Parameters);
    }
    template <typename T>
    T* SpawnActor(TSubclassOf<T> Class, const FTransform& Transform = {}, const FActorSpawnParameters& Parameters = {})
    {
        return static_cast<T*>(AddActor(Class(), Transform, Parameters));
    }
    template <typename T>
    T* SpawnActorDeferred(const FTransform& Transform = {}, AActor* Owner = nullptr)
    {
        return SpawnActor<T>(Transform, {.Owner = Owner, .bDeferConstruction = true});
    }
    AActor* AddActor(std::unique_ptr<AActor> Actor, const FTransform& Transform,
                     const FActorSpawnParameters& Parameters);

    // The living actors of a class, oldest first. The list is a copy: spawning and destroying while walking it is safe.
    template <typename T>
    std::vector<T*> GetActors() const
    {
        std::vector<T*> Found;
        for (AActor* Actor : GetActorsOfClass<T>())
            if (!Actor->IsActorBeingDestroyed())
                Found.push_back(static_cast<T*>(Actor));
        return Found;
    }
    template <typename T>
    T* FindActor() const
    {
        for (AActor* Actor : GetActorsOfClass<T>())
            if (!Actor->IsActorBeingDestroyed())
                return static_cast<T*>(Actor);
        return nullptr;
    }

    // Collision. A query by channel sees the bodies that block that channel; shapes stand upright.
    FCollisionScene& GetCollisionScene() const;
    bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  ECollisionChannel Channel, const FCollisionQueryParams& Params = {}) const;
    bool LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel Channel,
                                const FCollisionQueryParams& Params = {}) const;
    bool LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                     FChannelSet ObjectTypes, const FCollisionQueryParams& Params = {}) const;
    bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel Channel,
                              const FCollisionShape& Shape, const FCollisionQueryParams& Params = {}) const;
    bool OverlapBlockingTestByChannel(const FVector& Location, ECollisionChannel Channel, const FCollisionShape& Shape,
                                      const FCollisionQueryParams& Params = {}) const;

    // Null on a client.
    template <typename T>
    T* GetAuthGameMode() const
    {
        return Cast<T>(GameMode);
    }
    template <typename T>
    T* GetGameState() const
    {
        return Cast<T>(GameState);
    }
    // The controller of the player at this machine.
    template <typename T>
    T* GetLocalPlayerController() const
    {
        return Cast<T>(LocalPlayerController);
    }
    // The three set these themselves.
    TWeakObjectPtr<AActor> GameMode, GameState, LocalPlayerController;

    template <typename T>
    T& GetSubsystem() const
    {
        UWorldSubsystem* Found = FindSubsystem(TypeSlot::Of<T>());
        return static_cast<T&>(Found ? *Found : AddSubsystem(TypeSlot::Of<T>(), std::make_unique<T>()));
    }

private:
    struct FClassList
    {
        bool (*Matches)(const AActor*) = nullptr;
        std::vector<AActor*> Actors;
    };

    template <typename T>
    const std::vector<AActor*>& GetActorsOfClass() const
    {
        return GetClassList(TypeSlot::Of<T>(), [](const AActor* Actor) { return Cast<T>(Actor) != nullptr; });
    }
    const std::vector<AActor*>& GetClassList(size_t Slot, bool (*Matches)(const AActor*)) const;
    UWorldSubsystem* FindSubsystem(size_t Slot) const
    {
        return Slot < SubsystemBySlot.size() ? SubsystemBySlot[Slot] : nullptr;
    }
    UWorldSubsystem& AddSubsystem(size_t Slot, std::unique_ptr<UWorldSubsystem> Subsystem) const;
    // What can tick in a group, in the order of creation: an actor's place, then 0 for the actor itself or 1 + the
    // component's index. Most actors and components never tick, and are not visited every frame for nothing.
    struct FTickEntry
    {
        UTickable* Tickable;
        uint64 Order;
    };
    void RunTickGroup(ETickGroup Group);
    void TakeTickOrder();

    const ENetMode NetMode;
    FEngine* const Engine;
    mutable std::vector<std::unique_ptr<UWorldSubsystem>> Subsystems;
    mutable std::vector<UWorldSubsystem*> SubsystemBySlot;
    std::vector<std::unique_ptr<AActor>> Actors;
    mutable std::vector<FClassList> ClassLists;
    FTimerManager TimerManager;
    double TimeSeconds = 0;
    double LastTickRealSeconds = 0;
    float DeltaSeconds = 0;
    uint64 FrameNumber = 0;
    bool bHasBegunPlay = false;
    std::vector<FTickEntry> TickOrder[3];
    bool bTickOrderStale = true;
    bool bAnyDestroyed = false;
};
