#include "Bots/VornBotController.h"

#include "Armory/VornGameplayTuning.h"
#include "Bots/VornBotRules.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Engine/World/CapsuleComponent.h"
#include "Game/VornCharacter.h"

namespace
{
FConsoleVariable CVarBotMaxDropHeight("vorn.BotMaxDropHeight", 200,
                                      "Bots springen van randen tot zoveel cm hoog (altijd onder de valschade-grens); "
                                      "0 = nooit");

constexpr double MinDropCm = 20;
constexpr double MaxDropSeconds = 1;
constexpr double NearEdgeCm = 150;
constexpr double ProbeTurnsDegrees[] = {0, -35, 35, -70, 70};
constexpr double ProbeReachRadii[] = {2, 3.5};
constexpr double ProbeMarginCm = 40;
constexpr FVector LandingExtentCm{60, 60, 100};

constexpr int32 WaysOutTried = 12;
constexpr double WayOutCm = 180;

constexpr double MinPathDropCm = 60;
constexpr double PathDropSlackCm = 50;
constexpr double MaxPathDropRunCm = 600;
constexpr double StalledCmPerSecond = 100;
// A bot that is only just setting off down a flight of stairs is slow too.
constexpr double StalledSeconds = 0.1;

double GetMaxDropCm()
{
    return VornBot::ClampBotDropHeight(CVarBotMaxDropHeight.GetFloat(), UVornGameplayTuning::Get()->FallMinHeight);
}

// The floor at a distance ahead, when the bot can get above it and could stand on it.
std::optional<FVector> ProbeFloor(const AVornCharacter& Bot, const FVector& Offset, double LowestZ)
{
    const UCharacterMovementComponent& Movement = *Bot.GetCharacterMovement();
    const FCollisionShape Body = Bot.GetCapsuleComponent()->GetCollisionShape();
    const FVector HalfStep(0, 0, Movement.MaxStepHeight / 2);
    const auto Probe =
        FCollisionShape::MakeCapsule(0.9 * Body.Radius, FMath::Max(Body.HalfHeight - HalfStep.Z, Body.Radius));
    const FVector Start = Bot.GetActorLocation() + HalfStep;
    const FVector End = Start + Offset;

    FHitResult Hit;
    if (Bot.GetWorld()->SweepSingleByChannel(Hit, Start, End, ECC_Pawn, Probe, &Bot))
        return {};
    if (!Bot.GetWorld()->LineTraceSingleByChannel(Hit, End + HalfStep, {End.X, End.Y, LowestZ}, ECC_Pawn, &Bot))
        return {};
    return Hit.ImpactNormal.Z >= Movement.GetWalkableFloorZ() ? std::optional(Hit.ImpactPoint) : std::nullopt;
}

// How far down the ledge in that direction goes, when there is one that the bot may jump and walk on from.
std::optional<double> FindLedgeDrop(const AVornCharacter& Bot, const FVector& Direction, double FootZ)
{
    const double MaxDropCm = GetMaxDropCm();
    for (const double Radii : ProbeReachRadii)
    {
        const double ReachCm = Bot.GetCapsuleComponent()->GetScaledCapsuleRadius() * Radii + ProbeMarginCm;
        const std::optional<FVector> Floor = ProbeFloor(Bot, Direction * ReachCm, FootZ - MaxDropCm - 10);
        if (!Floor)
            return {};
        const double DropCm = FootZ - Floor->Z;
        if (DropCm < MinDropCm)
            continue;

        const bool bSafe = VornBot::IsJumpableDrop(DropCm, MaxDropCm, MinDropCm) &&
                           Bot.GetWorld()->GetSubsystem<UNavigationSystem>().ProjectPoint(*Floor, LandingExtentCm);
        return bSafe ? std::optional(DropCm) : std::nullopt;
    }
    return {};
}
} // namespace

// For a path that ends here, short of a goal that lies lower.
void AVornBotController::TryLedgeDrop(const AVornCharacter& Bot, const FVector& Goal)
{
    const FVector Location = Bot.GetActorLocation();
    const FVector ToGoal = (Goal - Location).GetSafeNormal2D();
    if (!GetPath()->bPartial || Location.Z - Goal.Z < MinDropCm || ToGoal.IsZero() ||
        FVector::Dist2D(Location, GetPath()->Points.back()) > NearEdgeCm)
        return;

    for (const double Turn : ProbeTurnsDegrees)
    {
        const FVector Direction = ToGoal.RotateAngleAxis(Turn, FVector::UpVector);
        if (const std::optional<double> DropCm = FindLedgeDrop(Bot, Direction, GetPawnFeet().Z))
        {
            if (bDebug)
                Log::Info("[bot] %s springt %.0f cm naar beneden bij %s", GetBotName(), *DropCm, ToString(Location));
            StartDrop(Bot, Direction);
            return;
        }
    }
}

// For a bot that has stalled at the top of a leg of its path that leads down.
bool AVornBotController::TryPathDrop(const AVornCharacter& Bot, const FVector& From, const FVector& To)
{
    const double DropCm = From.Z - To.Z;
    if (DropCm <= MinPathDropCm || DropCm > GetMaxDropCm() + PathDropSlackCm ||
        FVector::Dist2D(From, To) >= MaxPathDropRunCm || FVector::Dist2D(Bot.GetActorLocation(), From) > NearEdgeCm ||
        Bot.GetVelocity().Size2D() >= StalledCmPerSecond || StuckTime < StalledSeconds)
        return false;

    if (bDebug)
        Log::Info("[botlink] %s springt %.0f cm naar beneden", GetBotName(), DropCm);
    StartDrop(Bot, (To - From).GetSafeNormal2D());
    return true;
}

// For a bot whose strolls lead nowhere: it has climbed onto a block, or strayed where the nav mesh is a mere island.
// It steps to the lowest floor that it can safely reach.
bool AVornBotController::TryLeaveDeadEnd(const AVornCharacter& Bot)
{
    const double FirstYaw = FMath::FRandRange(0, 360);
    std::optional<FVector> Lowest;
    for (int32 Way = 0; Way < WaysOutTried; ++Way)
    {
        const FVector Offset = FRotator(0, FirstYaw + Way * 360.0 / WaysOutTried, 0).Vector() * WayOutCm;
        const std::optional<FVector> Floor = ProbeFloor(Bot, Offset, GetPawnFeet().Z - GetMaxDropCm() - MinDropCm);
        if (Floor && (!Lowest || Floor->Z < Lowest->Z - MinDropCm) &&
            GetWorld()->GetSubsystem<UNavigationSystem>().ProjectPoint(*Floor, LandingExtentCm))
            Lowest = Floor;
    }
    if (!Lowest)
        return false;

    StartDrop(Bot, (*Lowest - Bot.GetActorLocation()).GetSafeNormal2D());
    DropEndTime = GetNow() + WayOutCm / Bot.GetCharacterMovement()->GetMaxSpeed();
    // A step onto a floor no lower than its own leads round a crowd rather than out of a dead end: strolls resume.
    if (Lowest->Z > GetPawnFeet().Z - MinDropCm)
        RoamsFromSpot = 0;
    return true;
}

void AVornBotController::StartDrop(const AVornCharacter& Bot, const FVector& Direction)
{
    StopMovement();
    WalkDir = Direction;
    DropStartZ = Bot.GetActorLocation().Z;
    DropEndTime = GetNow() + MaxDropSeconds;
}

void AVornBotController::UpdateDrop(const AVornCharacter& Bot)
{
    const bool bLanded = DropStartZ - Bot.GetActorLocation().Z >= MinDropCm && !Bot.GetCharacterMovement()->IsFalling();
    if (!IsDropping() || !(bLanded || GetNow() >= DropEndTime))
        return;
    DropEndTime = 0;
    WalkDir = {};
    ThinkAtOnce();
}
