/*
 * Turns a throw by a character into a flying explosive. Grenades and smoke share one path, which
 * checks that the thrower may throw, takes one from the given count, works out release point and
 * velocity, and launches the explosive under the player's id.
 */
#include "Combat/VornExplosive.h"
#include "Engine/Core/Invariant.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameMode.h"
#include "Game/VornPlayerState.h"

namespace
{
constexpr double HandHeightCm = 60;
constexpr double HandReachCm = 60;
constexpr double InheritedVelocityShare = 0.5;

// Along the view and straight up, in inches a second.
FVector2D GetThrowSpeeds(EVornExplosiveKind Kind)
{
    switch (Kind)
    {
    case EVornExplosiveKind::Bundled: return {750, 100};
    case EVornExplosiveKind::Smoke: return {960, 120};
    default: return {940, 120};
    }
}

// At arm's length, or short of the wall that the thrower stands against.
FVector FindReleasePoint(const AVornCharacter& Character, const FVector& Direction)
{
    constexpr double ClearanceCm = 10;
    const FVector Wanted = Character.GetActorLocation() + FVector(0, 0, HandHeightCm) + Direction * HandReachCm;
    const FCollisionQueryParams Params = FCollisionQueryParams::IgnoringPawns();
    FHitResult Hit;
    // A sphere is swept instead of a line, so that the release point keeps 10 cm from a wall.
    // Pawns are ignored, or the thrower himself would be in the way.
    return Character.GetWorld()->SweepSingleByChannel(Hit, Character.GetActorLocation(), Wanted, ECC_Visibility,
                                                      FCollisionShape::MakeSphere(ClearanceCm), Params)
               ? Hit.Location
               : Wanted;
}

// Carried refers to the character's own count, so the decrement is lasting. Dead players, and
// throws outside a round, use up nothing.
void Throw(const AVornGameMode& GameMode, AVornCharacter& Character, EVornExplosiveKind Kind, int32& Carried)
{
    const AVornPlayerState* State = Character.GetVornPlayerState();
    if (!State || !State->bAlive || Carried <= 0 || GameMode.Rules.Phase != EVornRoundPhase::Round)
        return;
    --Carried;

    const FVector Direction = Character.GetControlRotation().Vector();
    // The default 940 inches a second comes to about 2388 cm/s.
    const FVector2D Speeds = GetThrowSpeeds(Kind) * CmPerInch;
    // Half the thrower's motion is added: running at 500 cm/s gives 250 cm/s extra that way.
    const FVector Velocity =
        Direction * Speeds.X + FVector(0, 0, Speeds.Y) + Character.GetVelocity() * InheritedVelocityShare;
    if (AVornExplosive* Grenade =
            Character.GetWorld()->SpawnActor<AVornExplosive>(FindReleasePoint(Character, Direction));
        INVARIANT(Grenade))
        Grenade->Launch(Kind, State->GetPlayerId(), Velocity);
}
} // namespace

// Character must not be null; it is not checked here.
void AVornGameMode::ThrowGrenade(AVornCharacter* Character)
{
    Throw(*this, *Character, Character->GrenadeKind, Character->Grenades);
}

void AVornGameMode::ThrowSmoke(AVornCharacter* Character)
{
    Throw(*this, *Character, EVornExplosiveKind::Smoke, Character->Smokes);
}
