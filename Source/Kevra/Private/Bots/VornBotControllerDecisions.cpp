/*
 * Chooses an enemy for a bot at each think and turns that choice into movement, a focal point and
 * attacks. Think runs FindTarget, lets Watch record a visible enemy, then hands over to Search,
 * FightAsHunter or FightAsZombie. Watch has to come before the fight, because it sets the
 * SeenSince and ReactionTime that decide whether the bot may attack yet. Search relies on the
 * LastKnownPos and RememberUntil that Watch leaves behind. Chases, retreats and searches walk
 * through MoveToGoal, which does nothing while a drop or a link steers the bot.
 */
#include "Bots/VornBotController.h"

#include "Combat/VornSmoke.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"

namespace
{
struct FTemperament
{
    double MinReactionSeconds, MaxReactionSeconds;
    // Centimetres beside the mark for each centimetre of distance.
    double AimError;
    double RoamRadiusCm;
};

// A hunter's aim is 3 degrees off.
constexpr FTemperament Hunter{0.3, 0.6, 0.0524077825, 1500};
constexpr FTemperament Zombie{0.2, 0.4, 0, 3000};

constexpr double SightRangeCm = 3000;
// 75 degrees to either side.
constexpr double ViewCosine = 0.258819;
constexpr double NoticedBehindCm = 300;
constexpr double HeardCm = 1000;
// Any enemy in sight goes before any that is only heard.
constexpr double SeenBonusCm = 100000;

constexpr double SameSightingSeconds = 1;
constexpr double MemorySeconds = 4;
constexpr double RoamIntervalSeconds = 4;
constexpr double DeadEndCm = 300;
// The third stroll in a row that starts within DeadEndCm of RoamSpot tries TryLeaveDeadEnd first.
constexpr int32 MaxRoamsFromOneSpot = 2;
constexpr double SearchedWithinCm = 100;
constexpr double SearchRadiusCm = 80;

constexpr double RetreatWithinCm = 600;
constexpr double RetreatByCm = 800;
constexpr double RetreatRadiusCm = 100;
constexpr double HunterBashCm = 140;
constexpr double MaxAimOffDegrees = 10;

constexpr double ChaseRadiusCm = 60;
constexpr double ZombieBashCm = 180;
// An enemy on a perch that no path leads up to keeps a zombie standing below him: it roams for a while instead.
constexpr double StandingShortSeconds = 6;
constexpr double StandingSpotCm = 100;
constexpr double LeftAloneSeconds = 15;
// Matters only where no path is found: a goal 250 cm below is still walked at in a straight line,
// one 400 cm below is not. Goals above have no such limit.
constexpr double MaxBlindDescentCm = 300;

const FTemperament& GetTemperament(bool bZombie)
{
    return bZombie ? Zombie : Hunter;
}

double GetDistance(const AActor& A, const AActor& B)
{
    return FVector::Dist(A.GetActorLocation(), B.GetActorLocation());
}

bool IsLivingEnemy(const AVornCharacter& Other, bool bZombie)
{
    const AVornPlayerState* State = Other.GetPlayerState<AVornPlayerState>();
    return State && State->bAlive && State->IsZombie() != bZombie;
}
} // namespace

void AVornBotController::Think(AVornCharacter& Bot, bool bZombie)
{
    if (bLinkTest && RunLinkTest(Bot))
        return;

    const FSighting Sighting = FindTarget(Bot, bZombie);
    Target = Sighting.Enemy;
    if (Sighting.bVisible)
        Watch(Bot, *Sighting.Enemy, bZombie);
    else
        ClearFocus();

    // Watch has just restarted both values if this is a new sighting: first seen at 10.0 with a
    // reaction of 0.5, an enemy may be attacked from 10.5 on.
    const bool bReady = Sighting.bVisible && GetNow() - SeenSince >= ReactionTime;
    // The clock that GivesUp reads runs only while a zombie has an enemy, so time spent roaming
    // does not count as standing below a perch.
    if (!bZombie || !Sighting.Enemy)
    {
        ChaseSpot = Bot.GetActorLocation();
        ChaseSpotSince = GetNow();
    }
    if (!Sighting.Enemy)
        Search(Bot, bZombie);
    else if (!bZombie)
        FightAsHunter(Bot, *Sighting.Enemy, bReady);
    else
    {
        FightAsZombie(Bot, *Sighting.Enemy, bReady);
        LogChase(Bot, Sighting, bReady);
    }
}

// The lowest score wins: an enemy seen at 2500 cm scores -97500 and goes before one heard at 200
// cm, who scores 200. Beyond HeardCm only a seen enemy counts.
AVornBotController::FSighting AVornBotController::FindTarget(const AVornCharacter& Bot, bool bZombie) const
{
    const FVector ViewDir = GetControlRotation().Vector().GetSafeNormal2D();
    FSighting Best;
    double BestScore = INFINITY;
    for (AVornCharacter* Other : GetWorld()->GetActors<AVornCharacter>())
    {
        if (!IsLivingEnemy(*Other, bZombie) || (Other == OutOfReach.Get() && GetNow() < OutOfReachUntil))
            continue;

        const FVector Offset = Other->GetActorLocation() - Bot.GetActorLocation();
        const double DistanceCm = Offset.Size();
        const bool bInView = DistanceCm < NoticedBehindCm || ViewDir.Dot(Offset.GetSafeNormal2D()) >= ViewCosine;
        const bool bSeen = DistanceCm < SightRangeCm && bInView && CanSee(Bot, *Other);
        const double Score = bSeen ? DistanceCm - SeenBonusCm : DistanceCm;
        if ((bSeen || DistanceCm <= HeardCm) && Score < BestScore)
        {
            Best = {Other, bSeen};
            BestScore = Score;
        }
    }
    return Best;
}

// Other characters hide nobody.
bool AVornBotController::CanSee(const AVornCharacter& Bot, const AVornCharacter& Other) const
{
    const FVector From = Bot.GetActorLocation() + EyeOffsetCm;
    const FVector To = Other.GetActorLocation() + SightOffsetCm;
    if (AVornSmoke::BlocksLine(GetWorld(), From, To))
        return false;

    FCollisionQueryParams Params;
    // The bot itself is on this list too, so its own body cannot stop the trace.
    for (const AVornCharacter* Bystander : GetWorld()->GetActors<AVornCharacter>())
        if (Bystander != &Other)
            Params.AddIgnoredActor(Bystander);
    FHitResult Hit;
    return !GetWorld()->LineTraceSingleByChannel(Hit, From, To, ECC_Visibility, Params) || Hit.GetActor() == &Other;
}

void AVornBotController::Watch(const AVornCharacter& Bot, const AVornCharacter& Enemy, bool bZombie)
{
    const FTemperament& Temperament = GetTemperament(bZombie);
    // Has to be tested before LastSeenTime is written below. Seen at 20.0 and again at 20.8, an
    // enemy is the same sighting and the reaction is not repeated; after a gap of 1.5 seconds it
    // starts over.
    if (GetNow() - LastSeenTime > SameSightingSeconds)
    {
        SeenSince = GetNow();
        ReactionTime = FMath::FRandRange(Temperament.MinReactionSeconds, Temperament.MaxReactionSeconds);
    }
    LastSeenTime = GetNow();
    LastKnownPos = Enemy.GetActorLocation();
    RememberUntil = GetNow() + MemorySeconds;
    // The miss grows with distance: for a hunter about 52 cm at 1000 cm, in a new random direction
    // at each call. A zombie's error of 0 leaves the mark exact.
    SetFocalPoint(LastKnownPos + AimOffsetCm + FMath::VRand() * GetDistance(Bot, Enemy) * Temperament.AimError);
}

void AVornBotController::Search(AVornCharacter& Bot, bool bZombie)
{
    // During a drop WalkDir carries the bot over the edge, so it must not be cleared then.
    if (!IsDropping())
        WalkDir = {};

    const FVector Location = Bot.GetActorLocation();
    if (bZombie && GetNow() < RememberUntil && FVector::Dist2D(Location, LastKnownPos) > SearchedWithinCm)
        MoveToGoal(Bot, LastKnownPos, SearchRadiusCm);
    else if (GetNow() >= NextRoamTime)
        Roam(Bot, bZombie);
}

void AVornBotController::Roam(const AVornCharacter& Bot, bool bZombie)
{
    NextRoamTime = GetNow() + RoamIntervalSeconds;
    if (FVector::Dist(Bot.GetActorLocation(), RoamSpot) > DeadEndCm)
    {
        RoamSpot = Bot.GetActorLocation();
        RoamsFromSpot = 0;
    }
    if (++RoamsFromSpot > MaxRoamsFromOneSpot && TryLeaveDeadEnd(Bot))
        return;

    UNavigationSystem& Navigation = GetWorld()->GetSubsystem<UNavigationSystem>();
    if (const auto Goal = Navigation.GetRandomReachablePoint(GetPawnFeet(), GetTemperament(bZombie).RoamRadiusCm))
        MoveToLocation(*Goal);
}

void AVornBotController::FightAsHunter(AVornCharacter& Bot, const AVornCharacter& Enemy, bool bReady)
{
    const FVector Location = Bot.GetActorLocation();
    const FVector ToEnemy = Enemy.GetActorLocation() - Location;
    if (ToEnemy.Size() < RetreatWithinCm)
        MoveToGoal(Bot, Location - ToEnemy.GetSafeNormal2D() * RetreatByCm, RetreatRadiusCm);
    else
    {
        StopMovement();
        WalkDir = {};
    }

    // Only yaw is compared, and the difference wraps: a view at 355 and an enemy at 3 are 8
    // degrees apart, close enough to fire.
    const double AimOffDegrees = FMath::FindDeltaAngleDegrees(GetControlRotation().Yaw, ToEnemy.Rotation().Yaw);
    if (bReady && FMath::Abs(AimOffDegrees) < MaxAimOffDegrees)
        Bot.AttackFromView(ToEnemy.Size() < HunterBashCm);
    if (IsValidIndex(Bot.Ammo, Bot.Slot) && Bot.Ammo[Bot.Slot] < 1)
        Bot.ServerReload();
}

void AVornBotController::FightAsZombie(AVornCharacter& Bot, const AVornCharacter& Enemy, bool bReady)
{
    // Comes first, because giving up starts a stroll that MoveToGoal would replace with the chase.
    if (GivesUp(Bot, Enemy))
        return;
    MoveToGoal(Bot, Enemy.GetActorLocation(), ChaseRadiusCm);
    if (bReady && GetDistance(Bot, Enemy) < ZombieBashCm)
        Bot.AttackFromView(true);
}

// ChaseSpot is an anchor that moves along whenever the zombie gets more than StandingSpotCm away
// from it or has the enemy in reach. Anchored at 10 and still there at 16, the zombie gives up,
// and FindTarget skips this enemy until 31.
bool AVornBotController::GivesUp(const AVornCharacter& Bot, const AVornCharacter& Enemy)
{
    // A jump under the perch brings him within reach only for a moment.
    const FVector Location = Bot.GetActorLocation();
    const bool bInReach = GetDistance(Bot, Enemy) < ZombieBashCm && !Bot.GetCharacterMovement()->IsFalling();
    if (bInReach || FVector::Dist2D(Location, ChaseSpot) > StandingSpotCm)
    {
        ChaseSpot = Location;
        ChaseSpotSince = GetNow();
    }
    if (GetNow() - ChaseSpotSince < StandingShortSeconds)
        return false;

    if (bDebug)
        Log::Info("[bot] %s kan %s niet bereiken bij %s", GetBotName(), Enemy.GetName(), ToString(Location));
    OutOfReach = &Enemy;
    OutOfReachUntil = GetNow() + LeftAloneSeconds;
    // Think does not restart this clock if another enemy is taken next time, and he would then be
    // given up at once.
    ChaseSpotSince = GetNow();
    Target = nullptr;
    // Keeps Search from walking back to where this enemy was last seen.
    RememberUntil = 0;
    ClearFocus();
    Roam(Bot, true);
    return true;
}

void AVornBotController::MoveToGoal(AVornCharacter& Bot, const FVector& Goal, double AcceptanceRadiusCm)
{
    // A drop or a link does its own steering, and a new path would pull the bot off it.
    if (IsDropping() || ActiveLink != INDEX_NONE || GetNow() < BackOffEndTime)
        return;

    WalkDir = {};
    const FVector ToGoal = Goal - Bot.GetActorLocation();
    // Success may still mean a partial path that ends above the goal, which is the case that
    // TryLedgeDrop handles.
    if (MoveToLocation(Goal, AcceptanceRadiusCm))
        TryLedgeDrop(Bot, Goal);
    else
    {
        if (bDebug)
            Log::Info("[bot] geen pad");
        if (-ToGoal.Z <= MaxBlindDescentCm)
            WalkDir = ToGoal.GetSafeNormal2D();
    }
}
