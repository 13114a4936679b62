/*
 * Owns the actors and subsystems of one world and drives its frames. Tick advances the clock, then
 * runs the PrePhysics group, the subsystems, the PostPhysics group, the timers and the PostUpdate
 * group. What is destroyed on the way stays in memory until EndFrame frees it. Class lists and
 * tick order hold raw pointers into the owned actors, so adding or freeing an actor must update
 * the first and mark the second stale.
 */
#include "Engine/World/World.h"

#include "Engine/Core/Clock.h"
#include <algorithm>
#include <utility>

// Any call into an actor may spawn others, so the loops here go by index.

UWorld::UWorld(ENetMode InNetMode, FEngine* InEngine) : NetMode(InNetMode), Engine(InEngine) {}

UWorld::~UWorld()
{
    // Actors end, and the dead are freed, while the subsystems they may use still exist.
    EndPlay(EEndPlayReason::Quit);
    EndFrame();
    while (!Subsystems.empty())
        Subsystems.pop_back();
}

void UWorld::BeginPlay()
{
    for (size_t Index = 0; Index < Subsystems.size(); ++Index)
        Subsystems[Index]->OnWorldBeginPlay();
    // Set between the loops: HasBegunPlay is still false for the subsystems' call and true for the
    // actors'.
    bHasBegunPlay = true;
    for (size_t Index = 0; Index < Actors.size(); ++Index)
        Actors[Index]->DispatchBeginPlay();
}

void UWorld::Tick(float InDeltaSeconds)
{
    const double StartRealSeconds = FPlatformTime::RealSeconds();
    // The first frame is 1: LastTickFrame starts at 0, and RunTick skips a tickable already
    // stamped with the current frame.
    ++FrameNumber;
    DeltaSeconds = InDeltaSeconds;
    TimeSeconds += InDeltaSeconds;
    // Set before the first group, so a timer started during any tick counts from this frame's
    // time.
    TimerManager.SetTime(TimeSeconds);

    RunTickGroup(ETickGroup::PrePhysics);
    for (size_t Index = 0; Index < Subsystems.size(); ++Index)
        Subsystems[Index]->Tick(DeltaSeconds);
    RunTickGroup(ETickGroup::PostPhysics);
    TimerManager.FireDueTimers();
    RunTickGroup(ETickGroup::PostUpdate);
    LastTickRealSeconds = FPlatformTime::RealSeconds() - StartRealSeconds;
}

void UWorld::RunTickGroup(ETickGroup Group)
{
    const std::vector<FTickEntry>& Entries = TickOrder[static_cast<size_t>(Group)];
    for (size_t Index = 0;; ++Index)
    {
        // A tick that adds an actor or a component: what comes after this one in the order of creation ticks too.
        if (bTickOrderStale)
        {
            // Picks up after the last entry visited, by Order and not by index, since the rebuild
            // may shift indices. If actor 2 itself ran last, Done is (2 << 32) + 1, which finds
            // its first ticking component or else the next entry.
            const uint64 Done = Index == 0 ? 0 : Entries[Index - 1].Order + 1;
            TakeTickOrder();
            Index = std::ranges::lower_bound(Entries, Done, {}, &FTickEntry::Order) - Entries.begin();
        }
        if (Index >= Entries.size())
            break;
        UTickable& Tickable = *Entries[Index].Tickable;
        // Checked again because either field may have changed since the order was taken.
        if (Tickable.bCanEverTick && Tickable.TickGroup == Group)
            Tickable.RunTick(FrameNumber, DeltaSeconds);
    }
}

void UWorld::TakeTickOrder()
{
    bTickOrderStale = false;
    for (std::vector<FTickEntry>& Entries : TickOrder)
        Entries.clear();
    const auto Add = [this](UTickable& Tickable, uint64 Order) {
        if (Tickable.bCanEverTick && static_cast<size_t>(Tickable.TickGroup) < std::size(TickOrder))
            TickOrder[static_cast<size_t>(Tickable.TickGroup)].push_back({&Tickable, Order});
    };
    for (size_t Index = 0; Index < Actors.size(); ++Index)
    {
        AActor& Actor = *Actors[Index];
        // The actor's index fills the high 32 bits, so actor 2 and all its components sort before
        // actor 3. Entries are therefore added in ascending Order, which the binary search in
        // RunTickGroup needs.
        const uint64 First = static_cast<uint64>(Index) << 32;
        Add(Actor, First);
        for (size_t Component = 0; Component < Actor.Components.size(); ++Component)
            Add(*Actor.Components[Component], First + 1 + Component);
    }
}

void UWorld::EndFrame()
{
    // Cleared before the work, so that a destruction reported while the rest is being freed is
    // kept for the next call.
    if (!std::exchange(bAnyDestroyed, false))
        return;
    bool bAnyDead = false;
    for (const auto& Actor : Actors)
    {
        if (!Actor->IsAlive())
            bAnyDead = true;
        else if (Actor->bHasDeadComponents)
        {
            Actor->FreeDeadComponents();
            bTickOrderStale = true;
        }
    }
    if (!bAnyDead)
        return;
    const auto IsDead = [](const auto& Actor) { return !Actor->IsAlive(); };
    // The lists go first: IsDead reads each actor through its pointer, and the erase from Actors
    // below frees them.
    for (FClassList& List : ClassLists)
        std::erase_if(List.Actors, IsDead);
    std::erase_if(Actors, IsDead);
    bTickOrderStale = true;
}

// Oldest first: the game mode ends while its players are still there.
void UWorld::EndPlay(EEndPlayReason Reason)
{
    for (size_t Index = 0; Index < Actors.size(); ++Index)
        Actors[Index]->EndLife(Reason);
}

AActor* UWorld::AddActor(std::unique_ptr<AActor> NewActor, const FTransform& Transform,
                         const FActorSpawnParameters& Parameters)
{
    AActor* Actor = Actors.emplace_back(std::move(NewActor)).get();
    bTickOrderStale = true;
    // It may bring components that died before it came.
    bAnyDestroyed = true;
    Actor->World = this;
    Actor->CreationTime = TimeSeconds;
    Actor->bAuthority = !Parameters.bRemoteOwned;
    Actor->SetOwner(Parameters.Owner);
    // Location and rotation are replaced but scale is multiplied: an actor built at scale 2 and
    // spawned with 1.5 ends up at 3.
    Actor->SetActorTransform(
        {Transform.Rotation, Transform.Location, Transform.Scale * Actor->GetActorTransform().Scale});
    // Lists nobody has asked for yet have no Matches and are skipped; GetClassList fills them from
    // Actors on first use. Doing this before FinishSpawning lets the actor be found by class while
    // it starts.
    for (FClassList& List : ClassLists)
        if (List.Matches && List.Matches(Actor))
            List.Actors.push_back(Actor);

    if (!Parameters.bDeferConstruction)
        Actor->FinishSpawning();
    return Actor;
}

size_t TypeSlot::Next()
{
    static size_t Count = 0;
    return Count++;
}

const std::vector<AActor*>& UWorld::GetClassList(size_t Slot, bool (*Matches)(const AActor*)) const
{
    ClassLists.resize(std::max(ClassLists.size(), Slot + 1));
    FClassList& List = ClassLists[Slot];
    if (!List.Matches)
    {
        List.Matches = Matches;
        for (const auto& Actor : Actors)
            if (Matches(Actor.get()))
                List.Actors.push_back(Actor.get());
    }
    // Destroyed actors stay listed until EndFrame, which is why GetActors and FindActor test each
    // one.
    return List.Actors;
}

UWorldSubsystem& UWorld::AddSubsystem(size_t Slot, std::unique_ptr<UWorldSubsystem> NewSubsystem) const
{
    UWorldSubsystem& Subsystem = *NewSubsystem;
    SubsystemBySlot.resize(std::max(SubsystemBySlot.size(), Slot + 1));
    // Entered before Initialize, so that a GetSubsystem for this type from within it finds this
    // object instead of making a second.
    SubsystemBySlot[Slot] = &Subsystem;
    Subsystem.World = const_cast<UWorld*>(this);
    // Listed after those that it asks for here, so that it is freed before them.
    Subsystem.Initialize();
    Subsystems.push_back(std::move(NewSubsystem));
    return Subsystem;
}
