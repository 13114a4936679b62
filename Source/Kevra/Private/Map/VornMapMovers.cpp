/*
 * Sets up the map's movers, starts them and places their brushes each update. A run is known by
 * one number, its start time in the game state's MoverStart; the pose follows from the time that
 * has passed since. BuildMovers fills that list on the server, StartMover writes a time into it,
 * and UpdateMovers reads it. Loops have no slot there and follow the clock directly.
 */
#include "Engine/Core/Log.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornGameState.h"
#include "Map/VornBrush.h"
#include "Map/VornMap.h"

namespace
{
// Compared exactly, so it must be stored unchanged. Being negative, it cannot be taken for a time
// on the server's clock.
constexpr float NeverStarted = -1000;
// Stands for a run that ended long ago: UpdateMovers clamps it to the script's end, and StartMover
// sees a mover that is free to start.
constexpr float LongAgoSeconds = 1000000;

double GetSecondsSinceStart(const FVornMapMover& Mover, const AVornGameState& State, double Now)
{
    // The index check also covers a list that is still empty, and a loop's INDEX_NONE.
    const bool bRan =
        IsValidIndex(State.MoverStart, Mover.ActivatedIndex) && State.MoverStart[Mover.ActivatedIndex] != NeverStarted;
    return bRan ? Now - State.MoverStart[Mover.ActivatedIndex] : LongAgoSeconds;
}

// A client hears of a start when the mover is already under way. Rather than leap ahead, the mover starts from the
// beginning and runs a little faster until it is on time.
float CatchUp(float ShownSeconds, float TrueSeconds, float DeltaSeconds)
{
    constexpr float Rate = 1.2f;
    constexpr float MaxLateSeconds = 0.5f;
    // Less time than is shown means that a new run has begun. At rest at 10 s, with 0.3 s true and
    // a frame of 0.1 s, it goes back to 0 and shows 0.12; the next frame shows 0.24 against 0.4.
    // More than 0.5 s behind, it jumps to the true time after all.
    const float From = TrueSeconds < ShownSeconds ? 0 : ShownSeconds;
    return TrueSeconds - From > MaxLateSeconds ? TrueSeconds : FMath::Min(TrueSeconds, From + DeltaSeconds * Rate);
}

// A triggered mover rests in its end state, also before its first run.
void PlaceAtRest(FVornMapMover& Mover, UNavigationSystem& Navigation)
{
    if (Mover.IsLoop() || Mover.Script.GetDuration() <= 0)
        return;
    Mover.ShownSeconds = Mover.Script.GetDuration();
    Mover.Place(Mover.ShownSeconds);
    // After Place, so that navigation sees the brushes where they now rest.
    for (const AVornBrush* Brush : Mover.Brushes)
        Navigation.UpdateComponent(Brush->Mesh);
}
} // namespace

void AVornMap::BuildMovers(const FBrushesByName& Brushes)
{
    FVornMapMechanisms Mechanisms = FVornMapMechanisms::Read(*Data);
    Movers = std::move(Mechanisms.Movers);
    Triggers = std::move(Mechanisms.Triggers);
    for (FVornMapMover& Mover : Movers)
    {
        // A mover whose name matches no brush is kept without any, since triggers refer to movers
        // by index.
        if (const auto* Named = FindValue(Brushes, Mover.Target))
            Mover.Brushes = *Named;
        PlaceAtRest(Mover, GetWorld()->GetSubsystem<UNavigationSystem>());
    }
    if (IsServer())
        GetWorld()->GetGameState<AVornGameState>()->MoverStart.assign(Mechanisms.NumActivated, NeverStarted);
}

void AVornMap::UpdateMovers(float DeltaSeconds)
{
    const AVornGameState* State = GetWorld()->GetGameState<AVornGameState>();
    if (!State)
        return;

    const double ServerTime = State->GetServerWorldTimeSeconds();
    // Advanced once for the whole frame, outside the loop, so that all movers share the same time.
    const double Now = IsServer() ? ServerTime : MoverClock.Advance(ServerTime, DeltaSeconds);
    for (FVornMapMover& Mover : Movers)
    {
        const float Duration = Mover.Script.GetDuration();
        if (Duration <= 0)
            continue;
        if (Mover.IsLoop())
        {
            // At 25 s a loop of 10 s stands at 5 s. No start time is needed, so machines with the
            // same clock show the same pose.
            Mover.Place(std::fmod(Now, Duration));
            continue;
        }
        const float Seconds = FMath::Clamp(GetSecondsSinceStart(Mover, *State, Now), 0, Duration);
        Mover.ShownSeconds = IsServer() ? Seconds : CatchUp(Mover.ShownSeconds, Seconds, DeltaSeconds);
        Mover.Place(Mover.ShownSeconds);
    }
}

float AVornMap::GetMoverElapsed(int32 MoverIndex) const
{
    const AVornGameState* State = GetWorld()->GetGameState<AVornGameState>();
    if (!State || !IsValidIndex(Movers, MoverIndex))
        return LongAgoSeconds;
    // Uses the server time itself, not the MoverClock that a client's movers are drawn by.
    return GetSecondsSinceStart(Movers[MoverIndex], *State, State->GetServerWorldTimeSeconds());
}

void AVornMap::StartMover(const FVornMapTrigger& Trigger)
{
    AVornGameState* State = GetWorld()->GetGameState<AVornGameState>();
    // The trigger must be one of kind Mover: its index is used here unchecked.
    FVornMapMover& Mover = Movers[Trigger.MoverIndex];
    // A mover still under way ignores the trigger, and its sequence does not advance either. A
    // loop is turned away because it has no slot.
    if (!State || !IsValidIndex(State->MoverStart, Mover.ActivatedIndex) ||
        GetMoverElapsed(Trigger.MoverIndex) < Mover.Script.GetDuration())
        return;

    FVornTriggerSequence& Sequence = Mover.Sequence;
    const int32 NextBefore = Sequence.Next;
    // A trigger outside a sequence goes straight on to the start. In a sequence the mover waits
    // until Advance returns true.
    if (Trigger.SequenceIndex != INDEX_NONE && !Sequence.Advance(Trigger.SequenceIndex))
    {
        // Someone who stands in a touch trigger would otherwise fill the log.
        if (Sequence.Next > 0 && (Trigger.Cause != EVornTriggerCause::Touch || Sequence.Next != NextBefore))
            Log::Info("[activate] mover %d: trigger %d/%d", Trigger.MoverIndex, Sequence.Next, Sequence.Count);
        return;
    }
    // This is the whole start: the next UpdateMovers finds hardly any time elapsed and plays the
    // script from its beginning.
    State->MoverStart[Mover.ActivatedIndex] = State->GetServerWorldTimeSeconds();
    Log::Info("[activate] mover %d", Trigger.MoverIndex);
}
