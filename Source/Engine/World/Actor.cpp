/*
 * Runs an actor's life and passes questions of place, ownership and network role to its root
 * component, its owner or its world. FinishSpawning registers the components and may lead to
 * DispatchBeginPlay; EndLife undoes this in turn and marks the actor dead. Flags set at the start
 * of each step make a repeated or nested call return at once. Dead components stay in the list
 * until FreeDeadComponents removes them.
 */
#include "Engine/World/Actor.h"

#include "Engine/Core/Printf.h"
#include "Engine/World/PrimitiveComponent.h"
#include "Engine/World/ViewInfo.h"
#include "Engine/World/World.h"

#include <cstring>

namespace
{
constexpr double NetLocationStepCm = 0.1;
} // namespace

AActor::~AActor() = default;

FTimerManager& AActor::GetWorldTimerManager() const
{
    return World->GetTimerManager();
}

std::string AActor::GetName() const
{
    // A mangled class name is its length followed by the name, whose first letter is the prefix.
    const char* Mangled = typeid(*this).name();
    // For a class AMyPawn the mangled name is 7AMyPawn: one digit and the prefix are skipped,
    // which gives MyPawn_12 for serial 12.
    return Printf("%s_%d", Mangled + std::strspn(Mangled, "0123456789") + 1, GetLife()->Serial);
}

double AActor::GetGameTimeSinceCreation() const
{
    return World->GetTimeSeconds() - CreationTime;
}

void AActor::FinishSpawning()
{
    if (bFinishedSpawning || !IsAlive())
        return;
    bFinishedSpawning = true;
    // By index, since a component may add others while it registers, and a growing vector would
    // invalidate iterators.
    for (size_t Index = 0; Index < Components.size(); ++Index)
        Components[Index]->Register();
    if (bReplicates && World->NetDriver)
        World->NetDriver->OnActorSpawned(*this);
    PostInitializeComponents();
    // A client's copy begins play once its first properties are in.
    if (World->HasBegunPlay() && (bAuthority || NetId == 0))
        DispatchBeginPlay();
}

void AActor::DispatchBeginPlay()
{
    if (bHasBegunPlay || !bFinishedSpawning || !IsAlive())
        return;
    bHasBegunPlay = true;
    // Set before BeginPlay, so that a SetLifeSpan call in there replaces this one.
    if (InitialLifeSpan > 0)
        SetLifeSpan(InitialLifeSpan);
    for (size_t Index = 0; Index < Components.size(); ++Index)
        Components[Index]->DispatchBeginPlay();
    BeginPlay();
}

void AActor::EndLife(EEndPlayReason Reason)
{
    if (bBeingDestroyed)
        return;
    // Set before the callbacks, so that a Destroy call from Destroyed or EndPlay does nothing.
    bBeingDestroyed = true;
    if (Reason == EEndPlayReason::Destroyed)
        Destroyed();
    if (bHasBegunPlay)
        EndPlay(Reason);
    if (bReplicates && bFinishedSpawning && World->NetDriver)
        World->NetDriver->OnActorDestroyed(*this);
    // Last added, first destroyed. The index is tested before it is lowered, so three components
    // give 2, 1, 0 and an empty list gives no step.
    for (size_t Index = Components.size(); Index-- > 0;)
        Components[Index]->DestroyComponent();
    // Only now, so that the callbacks above still run on a living actor.
    MarkDead();
    if (World)
        World->OnDestroyed();
}

void AActor::SetLifeSpan(float Seconds)
{
    // A new span replaces the old one, and 0 or less just cancels it.
    GetWorldTimerManager().ClearTimer(LifeSpanTimer);
    if (Seconds > 0 && HasAuthority())
        GetWorldTimerManager().SetTimer(LifeSpanTimer, this, Seconds, [this] { Destroy(); });
}

UActorComponent* AActor::AddComponent(std::unique_ptr<UActorComponent> Component, const FName& Name)
{
    UActorComponent* Added = Components.emplace_back(std::move(Component)).get();
    // A remembered "none" may be wrong once there is another component.
    ForgetFoundComponents();
    if (World)
        World->OnTickablesChanged();
    Added->Owner = this;
    Added->Name = Name;
    // Before spawning is finished the component is only stored, and FinishSpawning registers it
    // later. Owner and Name are set by then in either case.
    if (bFinishedSpawning && !bBeingDestroyed)
        Added->Register();
    if (bHasBegunPlay && !bBeingDestroyed)
        Added->DispatchBeginPlay();
    return Added;
}

// Null is remembered too, so a search that found nothing is not repeated. The pointer must be the
// exact T* of the slot's class, because FindComponentByClass casts it straight back, and an
// interface such as IViewSource can lie at another address than its component.
void AActor::RememberComponent(size_t Slot, void* Component) const
{
    FoundComponents.resize(std::max(FoundComponents.size(), Slot + 1));
    FoundComponents[Slot] = {Component, true};
}

void AActor::FreeDeadComponents()
{
    bHasDeadComponents = false;
    // Has to come before the erase, which frees the component that is asked here.
    if (!IsValid(RootComponent))
        RootComponent = nullptr;
    std::erase_if(Components, [](const auto& Component) { return !Component->IsAlive(); });
}

const FTransform& AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

void AActor::SetActorTransform(const FTransform& Transform)
{
    if (RootComponent)
        RootComponent->SetWorldTransform(Transform);
}

void AActor::SetActorLocation(const FVector& Location)
{
    if (RootComponent)
        RootComponent->SetWorldLocation(Location);
}

void AActor::SetActorRotation(const FRotator& Rotation)
{
    SetActorLocationAndRotation(GetActorLocation(), Rotation);
}

void AActor::SetActorLocationAndRotation(const FVector& Location, const FRotator& Rotation)
{
    if (RootComponent)
        RootComponent->SetWorldLocationAndRotation(Location, Rotation.Quaternion());
}

void AActor::SetActorScale3D(const FVector& Scale)
{
    SetActorTransform({GetActorQuat(), GetActorLocation(), Scale});
}

bool AActor::TeleportTo(const FVector& Location, const FRotator& Rotation)
{
    const UPrimitiveComponent* Shape = Cast<UPrimitiveComponent>(RootComponent);
    // A root without a shape takes the place as it is. The search is given no rotation, and when
    // it finds no room the actor keeps both its place and its rotation.
    const std::optional<FVector> Room = Shape ? Shape->FindRoomNear(Location) : Location;
    if (Room)
        SetActorLocationAndRotation(*Room, Rotation);
    return Room.has_value();
}

void AActor::SetActorEnableCollision(bool bEnable)
{
    if (bEnable == bEnableCollision)
        return;
    bEnableCollision = bEnable;
    for (UPrimitiveComponent* Primitive : GetComponents<UPrimitiveComponent>())
        Primitive->UpdateCollision();
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
    OutLocation = GetActorLocation();
    OutRotation = GetActorRotation();
}

void AActor::CalcCamera(FViewInfo& OutView)
{
    // Without a camera only the location and rotation are written; the rest of OutView stays as
    // the caller set it.
    if (IViewSource* Camera = FindComponentByClass<IViewSource>())
        Camera->GetCameraView(OutView);
    else
        GetActorEyesViewPoint(OutView.Location, OutView.Rotation);
}

bool AActor::IsOwnedBy(const AActor* Other) const
{
    // An actor counts as owned by itself. The search climbs from owner to owner and ends at one
    // that has none.
    return this == Other || (Owner && Owner->IsOwnedBy(Other));
}

ENetRole AActor::GetLocalRole() const
{
    // Asked first, since on a server an actor of a remote player has a connection too.
    if (bAuthority)
        return ROLE_Authority;
    return GetNetConnection() ? ROLE_AutonomousProxy : ROLE_SimulatedProxy;
}

ENetMode AActor::GetNetMode() const
{
    return World ? World->GetNetMode() : NM_Standalone;
}

// The question climbs the owners until an override answers it, so whatever a player's actor owns
// shares its connection.
FNetConnection* AActor::GetNetConnection() const
{
    return Owner ? Owner->GetNetConnection() : nullptr;
}

void AActor::DeclareReplication(FReplicationList& Net)
{
    // Not bHidden: what a host hides from his own eyes stays in view for everybody else.
    Net.Properties(Owner);
}

void AActor::SerializeMovement(FNetArchive& Ar)
{
    FVector Location = GetActorLocation();
    FRotator Rotation = GetActorRotation();
    Ar.SerializeQuantized(Location, NetLocationStepCm);
    for (double* Angle : {&Rotation.Pitch, &Rotation.Yaw, &Rotation.Roll})
        Ar.SerializeAngle(*Angle);
    // One function serves both directions: when writing, the values above go out; when reading,
    // they are overwritten. After a failed read they may be incomplete, so the actor is not moved.
    if (Ar.IsLoading() && !Ar.HasFailed())
        SetActorLocationAndRotation(Location, Rotation);
}
