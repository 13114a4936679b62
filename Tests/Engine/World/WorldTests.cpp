/*
 * Plays a small world frame by frame and checks the order and the time in which actors, components
 * and timers run. Scripted classes hand their ticks and endings to lambdas, most of which write a
 * word into Notes. Run plays some frames and hands over the words noted since the last Run, so
 * each expectation covers its own frames only. Attachment and component lookup are asked directly
 * instead.
 */
#include "Engine/Core/Printf.h"
#include "Engine/World/World.h"

#include <gmock/gmock.h>

#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{
constexpr float FrameSeconds = 1.f / 60;

// Works for actors and components alike. The base depends on the template parameter, so its
// members are reached through this.
template <typename TBase>
struct TScripted : TBase
{
    TScripted() { this->bCanEverTick = true; }
    void Tick(float DeltaSeconds) override { OnTick(DeltaSeconds); }

    std::function<void(float)> OnTick = [](float) {};
};

struct AScripted : TScripted<AActor>
{
    void EndPlay(EEndPlayReason) override { OnEnd(); }

    std::function<void()> OnEnd = [] {};
};

struct World : testing::Test
{
    // Play has begun before a test spawns anything.
    World() { Level.BeginPlay(); }

    // The generic parameters let one note serve as a tick, which passes a float, and as a timer,
    // which passes nothing. The text is captured by value, as the callback outlives the call.
    auto Note(std::string Text)
    {
        return [this, Text](auto...) { Notes.push_back(Text); };
    }

    AScripted* Spawn(const std::string& Name)
    {
        AScripted* Actor = Level.SpawnActor<AScripted>();
        Actor->OnTick = Note(Name);
        return Actor;
    }

    // Returns what was noted meanwhile.
    std::vector<std::string> Run(int32 Frames = 1)
    {
        for (; Frames > 0; --Frames)
        {
            Level.Tick(FrameSeconds);
            Level.EndFrame();
        }
        // Leaves Notes empty for the next Run.
        return std::exchange(Notes, {});
    }

    // Declared before Level and so destroyed after it: the callbacks that Level holds write here.
    std::vector<std::string> Notes;
    UWorld Level;
    // A reference into Level, so it has to come after it.
    FTimerManager& Timers = Level.GetTimerManager();
};
} // namespace

TEST_F(World, TicksGoByGroupThenPrerequisiteThenAge)
{
    Spawn("late")->TickGroup = ETickGroup::PostUpdate;
    AScripted* First = Spawn("first");
    First->CreateComponent<TScripted<UActorComponent>>()->OnTick = Note("its part");
    AScripted* Second = Spawn("second");
    Timers.SetTimer(First, 0, Note("timer"));
    // A timer of no delay fires in the very next frame, after the ordinary ticks and before the
    // PostUpdate group.
    EXPECT_THAT(Run(), ElementsAre("first", "its part", "second", "timer", "late"));

    First->AddTickPrerequisite(Second);
    // The component moves along with its actor. The timer was for one shot and is not heard again.
    EXPECT_THAT(Run(), ElementsAre("second", "first", "its part", "late"));

    Second->AddTickPrerequisite(First);
    EXPECT_EQ(Num(Run()), 4) << "a cycle ticks each once";

    Second->Destroy();
    // A destroyed prerequisite no longer holds back the actor that waited for it.
    EXPECT_THAT(Run(), ElementsAre("first", "its part", "late"));
}

TEST_F(World, WhatATickAddsTicksInTheSameFrameWhenItComesLaterInTheOrder)
{
    AScripted* Early = Spawn("early");
    AScripted* Maker = Spawn("maker");
    Maker->OnTick = [&](float) {
        Notes.push_back("maker");
        // Parts are added in the first frame only; without this they would pile up in each one.
        if (Num(Maker->GetComponents<UActorComponent>()) > 0)
            return;
        // Early has had its turn in this frame, so its new part first ticks in the next.
        Early->CreateComponent<TScripted<UActorComponent>>()->OnTick = Note("early's new part");
        Maker->CreateComponent<TScripted<UActorComponent>>()->OnTick = Note("maker's new part");
        auto* Late = Maker->CreateComponent<TScripted<UActorComponent>>();
        // Switched off after its creation but before its turn, which must be enough to keep it
        // from ticking.
        Late->bCanEverTick = false;
        Late->OnTick = Note("never");
        Spawn("spawned");
    };
    EXPECT_THAT(Run(), ElementsAre("early", "maker", "maker's new part", "spawned"));
    EXPECT_THAT(Run(), ElementsAre("early", "early's new part", "maker", "maker's new part", "spawned"));
}

TEST_F(World, ATickIntervalKeepsItsRateAndLosesNoTime)
{
    AScripted* Actor = Spawn("");
    // An interval of 2.4 frames. Ten seconds hold 10 / 0.04 = 250 ticks; if the time beyond the
    // interval were dropped at each tick, it would tick every third frame, 200 times.
    Actor->TickInterval = 0.04f;
    int32 Ticks = 0;
    double Total = 0;
    Actor->OnTick = [&](float DeltaSeconds) {
        ++Ticks;
        Total += DeltaSeconds;
    };
    Run(600);
    EXPECT_NEAR(Ticks, 250, 1);
    // The tolerance leaves room for an interval that is still running at the end.
    EXPECT_NEAR(Total, 10, 0.05);
}

TEST_F(World, AnActorMayDestroyItselfAndOthersInMidTick)
{
    AScripted* Shooter = Spawn("shooter");
    const TWeakObjectPtr Victim = Spawn("victim");
    Victim->OnEnd = [&] {
        Notes.push_back("victim ends");
        // Destroys again what is just ending: "victim ends" must still be noted once.
        Victim->Destroy();
        Shooter->Destroy();
    };
    Shooter->OnTick = [&](float) {
        Victim->Destroy();
        // Both are gone for weak pointers and for searches at once, not only at the end of the
        // frame.
        EXPECT_FALSE(Victim.IsValid());
        EXPECT_TRUE(Shooter->IsActorBeingDestroyed());
        EXPECT_THAT(Level.GetActors<AScripted>(), IsEmpty());
        // The shooter's lambda is still running although its actor is destroyed, so the actor's
        // memory has to last beyond Destroy. What it spawns ticks in this same frame.
        Spawn("corpse");
    };
    EXPECT_THAT(Run(), ElementsAre("victim ends", "corpse"));
    EXPECT_THAT(Run(), ElementsAre("corpse"));
}

TEST_F(World, ADeferredActorWaitsAndItsLifeSpanCountsFromBeginPlay)
{
    const TWeakObjectPtr Actor = Level.SpawnActorDeferred<AScripted>();
    Actor->OnTick = Note("tick");
    Actor->InitialLifeSpan = 1;
    // 1.5 seconds, longer than the life span, so a count from the spawn would have ended it here.
    EXPECT_THAT(Run(90), IsEmpty());

    Actor->FinishSpawning();
    // 59 frames are just short of the one second; the next one completes it.
    EXPECT_EQ(Num(Run(59)), 59);
    EXPECT_TRUE(Actor.IsValid());
    Run();
    EXPECT_FALSE(Actor.IsValid());
}

TEST_F(World, TimersFireInTheOrderDueAndNeverForTheDead)
{
    AActor* Owner = Level.SpawnActor<AActor>();
    AActor* Doomed = Level.SpawnActor<AActor>();
    // All delays up to the 0.012 here fall within one frame of about 0.0167 seconds, so that frame
    // must sort them by due time, and equal ones by the order in which they were set.
    FTimerHandle Cleared = Timers.SetTimer(Owner, 0.012, Note("cleared"));
    Timers.SetTimer(Owner, 0.010, Note("second"));
    Timers.SetTimer(Owner, 0.010, Note("third"));
    Timers.SetTimer(Doomed, 0.011, Note("orphan"));
    Timers.SetTimer(Owner, 0.005, [&] {
        Notes.push_back("first");
        Doomed->Destroy();
        Timers.ClearTimer(Cleared);
        // Even with no delay, a timer set by a timer waits for the next frame, so one that sets
        // itself again cannot hold up a frame forever.
        Timers.SetTimer(Owner, 0, Note("next frame"));
    });
    EXPECT_THAT(Run(), ElementsAre("first", "second", "third"));
    EXPECT_THAT(Run(60), ElementsAre("next frame"));
}

TEST_F(World, ARepeatingTimerDoesNotDriftAndCanBeReplaced)
{
    FTimerHandle Handle;
    // The first beat comes after 0.5 seconds and the others every 0.11.
    Timers.SetTimer(Handle, &Level, 0.5, Note("beat"), 0.11);
    // 690 frames are 11.5 seconds: one beat and (11.5 - 0.5) / 0.11 = 100 more. Counting each
    // interval from the frame that fired would stretch it to 7 frames and give only 95.
    EXPECT_EQ(Num(Run(690)), 101);

    // The same handle, so this takes the place of the beat, which must fall silent.
    Timers.SetTimer(Handle, &Level, 1, Note("once"));
    EXPECT_THAT(Run(120), ElementsAre("once"));
}

TEST_F(World, AttachedComponentsFollowTheirParent)
{
    AActor* Actor = Level.SpawnActor<AActor>();
    Actor->RootComponent = Actor->CreateComponent<USceneComponent>("Root");
    USceneComponent* Arm = Actor->CreateComponent<USceneComponent>("Arm", Actor->RootComponent);
    USceneComponent* Hand = Actor->CreateComponent<USceneComponent>("Hand", Arm);
    Arm->SetRelativeLocation({100, 0, 0});
    Hand->SetRelativeLocation({0, 0, 10});

    Actor->SetActorLocationAndRotation({5, 0, 0}, {0, 90, 0});
    // The quarter turn about Z takes the arm's 100 from X to Y; the hand adds its 10 in height.
    EXPECT_TRUE(Hand->GetComponentLocation().Equals({5, 100, 10}, 1e-6));
    // Moved twice with nobody looking in between.
    Actor->SetActorLocation({0, 0, 0});
    Actor->SetActorLocation({0, 0, 50});
    EXPECT_TRUE(Hand->GetComponentLocation().Equals({0, 100, 60}, 1e-6));

    // Of two siblings, one is asked for its place after every move and the other only at the end.
    USceneComponent* Thumb = Actor->CreateComponent<USceneComponent>("Thumb", Arm);
    // Hand is read after each move below and Thumb only after the last, so bringing one up to date
    // must not make the other pass for current.
    Thumb->SetRelativeLocation({0, 0, -10});
    for (const double Z : {70.0, 80.0, 90.0})
    {
        Actor->SetActorLocation({0, 0, Z});
        EXPECT_TRUE(Hand->GetComponentLocation().Equals({0, 100, Z + 10}, 1e-6)) << Z;
    }
    EXPECT_TRUE(Thumb->GetComponentLocation().Equals({0, 100, 80}, 1e-6));
    Actor->SetActorLocation({0, 0, 50});

    // A piece with its own child, moved about while it hung nowhere, then hung on the hand.
    USceneComponent* Tool = Actor->CreateComponent<USceneComponent>("Tool");
    USceneComponent* Tip = Actor->CreateComponent<USceneComponent>("Tip", Tool);
    Tip->SetRelativeLocation({1, 0, 0});
    Tool->SetRelativeLocation({0, 0, 1});
    EXPECT_TRUE(Tip->GetComponentLocation().Equals({1, 0, 1}, 1e-6));
    // Attaching keeps the relative offsets. With the hand at (0, 100, 110), the tool adds 1 in
    // height, and the tip's X of 1 is turned into Y, giving (0, 101, 111).
    Tool->AttachTo(Hand);
    Actor->SetActorLocation({0, 0, 100});
    EXPECT_TRUE(Tip->GetComponentLocation().Equals({0, 101, 111}, 1e-6));
}

TEST_F(World, AComponentFoundByItsClassIsTheFirstAliveAsComponentsComeAndGo)
{
    struct UMarker : USceneComponent
    {
    };
    AActor* Actor = Level.SpawnActor<AActor>();
    Actor->CreateComponent<USceneComponent>("Plain");
    EXPECT_EQ(Actor->FindComponentByClass<UMarker>(), nullptr);

    UMarker* First = Actor->CreateComponent<UMarker>("First");
    UMarker* Second = Actor->CreateComponent<UMarker>("Second");
    EXPECT_EQ(Actor->FindComponentByClass<UMarker>(), First);
    // A derived class counts as its base, so all three match here and the oldest wins.
    EXPECT_EQ(Actor->FindComponentByClass<USceneComponent>()->GetName(), FName("Plain"));

    First->DestroyComponent();
    // Asked before the frame ends, so the destroyed one must be passed over at once.
    EXPECT_EQ(Actor->FindComponentByClass<UMarker>(), Second);
    Run();
    Second->DestroyComponent();
    EXPECT_EQ(Actor->FindComponentByClass<UMarker>(), nullptr);
}
