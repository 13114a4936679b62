#pragma once

#include "Engine/World/Replication.h"
#include "Engine/World/SceneComponent.h"
#include "Engine/World/TimerManager.h"
#include "Engine/World/TypeSlot.h"

class FNetConnection;
struct FViewInfo;

enum ENetMode : uint8
{
    NM_Standalone,
    NM_DedicatedServer,
    NM_ListenServer,
    NM_Client
};

enum ENetRole : uint8
{
    // A client's copy of somebody else's actor.
    ROLE_SimulatedProxy = 1,
    // A client's copy of its own actor.
    ROLE_AutonomousProxy,
    ROLE_Authority
};

enum class EEndPlayReason : uint8
{
    Destroyed,
    LevelTransition,
    Quit
};

// Something in a world, made by UWorld::SpawnActor. Its life runs: constructor (no world yet), components registered,
// PostInitializeComponents, BeginPlay, Tick..., EndPlay, and the destructor at the end of that frame.
class AActor : public UTickable
{
public:
    ~AActor() override;

    UWorld* GetWorld() const { return World; }
    FTimerManager& GetWorldTimerManager() const;
    // The class and a number, for the log.
    std::string GetName() const;
    double GetGameTimeSinceCreation() const;

    // Life
    void FinishSpawning();
    void Destroy() { EndLife(EEndPlayReason::Destroyed); }
    bool IsActorBeingDestroyed() const { return bBeingDestroyed; }
    // 0 is for ever. Only the authority counts it down.
    void SetLifeSpan(float Seconds);
    float InitialLifeSpan = 0;

    // Components
    template <typename T>
    T* CreateComponent(const FName& Name = {})
    {
        return static_cast<T*>(AddComponent(std::make_unique<T>(), Name));
    }
    template <typename T>
    T* CreateComponent(const FName& Name, USceneComponent* Parent, const FName& Socket = {})
    {
        T* Component = CreateComponent<T>(Name);
        Component->AttachTo(Parent, Socket);
        return Component;
    }
    // A component that is added to an actor in play is registered, and begins play, at once.
    UActorComponent* AddComponent(std::unique_ptr<UActorComponent> Component, const FName& Name = {});
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> Found;
        for (const auto& Component : Components)
            if (T* Match = dynamic_cast<T*>(Component.get()); Match && Component->IsAlive())
                Found.push_back(Match);
        return Found;
    }
    // The first, which the actor remembers until a component is added or destroyed.
    template <typename T>
    T* FindComponentByClass() const
    {
        const size_t Slot = TypeSlot::Of<T>();
        if (Slot < FoundComponents.size() && FoundComponents[Slot].bKnown)
            return static_cast<T*>(FoundComponents[Slot].Component);
        T* Found = nullptr;
        for (const auto& Component : Components)
            if (T* Match = dynamic_cast<T*>(Component.get()); Match && Component->IsAlive())
            {
                Found = Match;
                break;
            }
        RememberComponent(Slot, Found);
        return Found;
    }
    USceneComponent* GetRootComponent() const { return RootComponent; }
    // Gives the actor a place. Without a root it stays at the origin.
    USceneComponent* RootComponent = nullptr;

    // Place
    const FTransform& GetActorTransform() const;
    FVector GetActorLocation() const { return GetActorTransform().Location; }
    FRotator GetActorRotation() const { return GetActorTransform().Rotator(); }
    FQuat GetActorQuat() const { return GetActorTransform().Rotation; }
    FVector GetActorForwardVector() const { return GetActorQuat().GetAxisX(); }
    FVector GetActorRightVector() const { return GetActorQuat().GetAxisY(); }
    void SetActorTransform(const FTransform& Transform);
    void SetActorLocation(const FVector& Location);
    void SetActorRotation(const FRotator& Rotation);
    void SetActorLocationAndRotation(const FVector& Location, const FRotator& Rotation);
    void SetActorScale3D(const FVector& Scale);
    virtual FVector GetVelocity() const { return {}; }
    // Moves the actor to the place or, when it does not fit there, close by. False when there is no room.
    virtual bool TeleportTo(const FVector& Location, const FRotator& Rotation);

    // Collision
    void SetActorEnableCollision(bool bEnable);
    bool GetActorEnableCollision() const { return bEnableCollision; }

    // Sight
    void SetActorHiddenInGame(bool bNewHidden) { bHidden = bNewHidden; }
    bool IsHidden() const { return bHidden; }
    virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
    // The view of a player who looks through this actor: its camera's, or else its eyes'.
    virtual void CalcCamera(FViewInfo& OutView);

    // Ownership
    AActor* GetOwner() const { return Owner; }
    void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
    bool IsOwnedBy(const AActor* Other) const;

    // Network. A replicated class sets bReplicates in its constructor.
    bool HasAuthority() const { return bAuthority; }
    ENetRole GetLocalRole() const;
    ENetMode GetNetMode() const;
    // On a server, the connection of the remote player who owns this actor; on that player's client, the one to
    // the server. Null everywhere else.
    virtual FNetConnection* GetNetConnection() const;
    virtual void DeclareReplication(FReplicationList& Net);
    // With bReplicateMovement: written by the server, and read and applied by clients. Updates may be lost.
    virtual void SerializeMovement(FNetArchive& Ar);
    const std::vector<FRemoteCall*>& GetRemoteCalls() const { return RemoteCalls; }
    bool bReplicates = false;
    bool bReplicateMovement = false;
    bool bOnlyRelevantToOwner = false;
    // For an actor that is not replicated because every machine makes its own, such as a lift: the same name on all
    // of them lets a character's place travel relative to it.
    FName StableName;
    // The owning client moves this actor itself, and gets no movement updates for it.
    bool bOwnerPredictsMovement = false;
    // The id on the wire, which the network layer gives; 0 for an actor that does not replicate.
    uint32 NetId = 0;

protected:
    virtual void PostInitializeComponents() {}
    virtual void BeginPlay() {}
    // Only after a BeginPlay. Handles to the actor still hold.
    virtual void EndPlay(EEndPlayReason /*Reason*/) {}
    // Before EndPlay, when the actor alone is destroyed rather than its whole world.
    virtual void Destroyed() {}

private:
    friend class FClientReplicator;
    friend class FRemoteCall;
    friend class UActorComponent;
    friend class UWorld;

    void DispatchBeginPlay();
    void EndLife(EEndPlayReason Reason);
    void FreeDeadComponents();
    void RememberComponent(size_t Slot, void* Component) const;
    void ForgetFoundComponents() { FoundComponents.clear(); }

    UWorld* World = nullptr;
    TWeakObjectPtr<AActor> Owner;
    std::vector<std::unique_ptr<UActorComponent>> Components;
    // What FindComponentByClass found, by the class's slot.
    struct FFoundComponent
    {
        void* Component = nullptr;
        bool bKnown = false;
    };
    mutable std::vector<FFoundComponent> FoundComponents;
    std::vector<FRemoteCall*> RemoteCalls;
    FTimerHandle LifeSpanTimer;
    double CreationTime = 0;
    bool bAuthority = true;
    bool bHidden = false;
    bool bEnableCollision = true;
    bool bFinishedSpawning = false;
    bool bBeingDestroyed = false;
    bool bHasDeadComponents = false;
};
