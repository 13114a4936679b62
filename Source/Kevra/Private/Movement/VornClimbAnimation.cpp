#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Movement/VornClimbComponent.h"

namespace
{
// A watched character lags and is rounded, so its ladder is looked for a little more widely.
constexpr double WatchedSideSlackCm = 40;
constexpr double WatchedTopSlackCm = 10;

constexpr double LadderCycleCm = 50;
// The mantle clip: this part of it is the rise, and the rest plays on top of the ledge.
constexpr double MantleRisePart = 0.75;
constexpr double MantleOnTopSeconds = 0.3;
} // namespace

void UVornClimbComponent::UpdateAnimState(const FVornClimbVolumes& Map, float DeltaSeconds)
{
    const EVornClimbState Before = Anim.Kind;
    const bool bWatched = !Character->HasAuthority() && !Character->IsLocallyControlled();
    if (!bWatched || !Movement->IsFlying())
    {
        Anim.Kind = ClimbState;
        Anim.TopZ = ClimbBox.Max.Z;
        Anim.LadderFace = ClimbState == EVornClimbState::Ladder ? ClimbNormal : FVector();
    }
    else if (Anim.Kind == EVornClimbState::None)
    {
        GuessWatchedClimb(Map);
    }

    Anim.FeetZ = GetClimber().GetFeetZ();
    if (Anim.Kind != Before)
    {
        Anim.StartFeetZ = Anim.FeetZ;
        Anim.SecondsOnTop = 0;
    }
    if (Anim.Kind == EVornClimbState::Mantle && IsAboveLedge(Anim.FeetZ, Anim.TopZ))
        Anim.SecondsOnTop += DeltaSeconds;
}

// The climb state is not replicated: a character that flies is climbing whatever is near it.
void UVornClimbComponent::GuessWatchedClimb(const FVornClimbVolumes& Map)
{
    const FVornClimber Climber = GetClimber();
    for (const FVornLadder& Ladder : Map.Ladders)
    {
        if (Ladder.Holds(Climber, WatchedSideSlackCm, WatchedTopSlackCm))
        {
            Anim.Kind = EVornClimbState::Ladder;
            Anim.LadderFace = Ladder.GetFacing(Climber.Location).GetSafeNormal2D();
            return;
        }
    }
    for (const FVornMantle& Mantle : Map.Mantles)
    {
        if (IsNearLedge(Climber, Mantle.Box))
        {
            Anim.Kind = EVornClimbState::Mantle;
            Anim.TopZ = Mantle.Box.Max.Z;
            Anim.LadderFace = {};
            return;
        }
    }
}

bool UVornClimbComponent::GetAnimState(bool& bOutLadder, float& OutProgress) const
{
    if (Anim.Kind == EVornClimbState::None)
        return false;

    bOutLadder = Anim.Kind == EVornClimbState::Ladder;
    if (bOutLadder)
    {
        OutProgress = static_cast<float>(FMath::Frac(Anim.FeetZ / LadderCycleCm));
        return true;
    }

    const double Height = FMath::Max(Anim.TopZ + LedgeClearanceCm - Anim.StartFeetZ, 1);
    const double Risen = FMath::Clamp((Anim.FeetZ - Anim.StartFeetZ) / Height, 0, 1);
    const double OnTop = FMath::Min(Anim.SecondsOnTop / MantleOnTopSeconds, 1);
    OutProgress = static_cast<float>(MantleRisePart * Risen + (1 - MantleRisePart) * OnTop);
    return true;
}
