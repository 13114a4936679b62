/*
 * Writes the developer log lines about bots and runs the link test. LogHeight and LogMeleeSight
 * report per bot, while the chase line is shared by the world. LogChase passes close fights on to
 * LogMeleeSight. RunLinkTest times its own line by the clock that LogHeight moves on, so without
 * height logging the test still walks but stays silent.
 */
#include "Bots/VornBotController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Text.h"
#include "Engine/World/PrimitiveComponent.h"
#include "Game/VornCharacter.h"
#include "Game/VornPlayerState.h"
#include "Map/VornBotLinks.h"

namespace
{
constexpr double HeightLogIntervalSeconds = 10;
constexpr double ChaseLogIntervalSeconds = 5;
constexpr double MeleeLogWithinCm = 400;
constexpr double LinkTestTurnSeconds = 40;
constexpr double LinkTestRadiusCm = 80;
constexpr int32 MaxLoggedPathPoints = 8;

// One line for all bots of a world together.
struct UChaseLogClock : UWorldSubsystem
{
    // In world time. The first bot to reach it writes the line and moves it on, which silences the
    // others until then.
    double NextLineTime = 0;
};

std::string DescribePoints(const FNavPath* Path)
{
    std::vector<std::string> Points;
    // No path gives empty text, and a long one is cut after MaxLoggedPathPoints.
    for (int32 Index = 0; Path && Index < FMath::Min(Num(Path->Points), MaxLoggedPathPoints); ++Index)
        Points.push_back(ToString(Path->Points[Index]));
    return Str::Join(Points, " ");
}

// "-/-" means that nothing blocked the trace. "None" as actor means that something did, but it has
// no actor to name.
std::string DescribeHit(const FHitResult& Hit)
{
    if (!Hit.bBlockingHit)
        return "-/-";
    return Printf("%s/%s", Hit.GetActor() ? Hit.GetActor()->GetName() : "None",
                  Hit.GetComponent() ? Hit.GetComponent()->GetName() : NAME_None);
}
} // namespace

std::string AVornBotController::GetBotName() const
{
    // Needs a player state; Tick makes sure of one through IsPlaying before any bot logic runs.
    return PlayerState->GetPlayerName();
}

void AVornBotController::LogHeight(const AVornCharacter& Bot)
{
    if (GetNow() < NextDebugLogTime)
        return;
    NextDebugLogTime = GetNow() + HeightLogIntervalSeconds;
    Log::Info("[botz] %s z=%.0f", GetBotName(), Bot.GetActorLocation().Z);
}

void AVornBotController::LogChase(const AVornCharacter& Bot, const FSighting& Sighting, bool bReady) const
{
    // The sighting must hold an enemy, as it is used without a check.
    const FVector Own = Bot.GetActorLocation(), Enemy = Sighting.Enemy->GetActorLocation();
    // A reference, so that the new time is written back to the clock of the world.
    if (double& NextLineTime = GetWorld()->GetSubsystem<UChaseLogClock>().NextLineTime;
        bDebug && GetNow() >= NextLineTime)
    {
        NextLineTime = GetNow() + ChaseLogIntervalSeconds;
        Log::Info("[bot] %s pos %s doel %s afstand %.0f zicht %d status %d", GetBotName(), ToString(Own),
                  ToString(Enemy), FVector::Dist(Own, Enemy), Sighting.bVisible, GetMoveStatus());
    }
    // Not bound to the chase interval: within range, each call writes a line.
    if (bMeleeDebug && FVector::Dist(Own, Enemy) < MeleeLogWithinCm)
        LogMeleeSight(Bot, Sighting, bReady);
}

void AVornBotController::LogMeleeSight(const AVornCharacter& Bot, const FSighting& Sighting, bool bReady) const
{
    const FVector Own = Bot.GetActorLocation(), Enemy = Sighting.Enemy->GetActorLocation();
    FHitResult Hit;
    // Runs from the bot's eyes to a point above the enemy's centre and ignores the bot itself, so
    // the log can name what blocks the view.
    GetWorld()->LineTraceSingleByChannel(Hit, Own + EyeOffsetCm, Enemy + SightOffsetCm, ECC_Visibility, &Bot);
    // The bash may just have killed the enemy, and taken its player state away.
    const APlayerState* EnemyState = Sighting.Enemy->GetPlayerState();
    Log::Info("[botmelee] %s -> %s dist %.0f dz %.0f vis %d ready %d react %.2f seen %.2f trace %s", GetBotName(),
              EnemyState ? EnemyState->GetPlayerName() : "None", FVector::Dist(Own, Enemy), Enemy.Z - Own.Z,
              Sighting.bVisible, bReady, ReactionTime, GetNow() - SeenSince, DescribeHit(Hit));
}

// Each bot shuttles between the two ends of a link of its own.
bool AVornBotController::RunLinkTest(AVornCharacter& Bot)
{
    // Without links there is nothing to test, and false leaves the normal decision in place.
    if (GetLinks().empty())
        return false;

    // The same name gives the same link as long as the number of links stays the same. Two names
    // can still land on one link.
    const size_t Index = FName(GetName()).GetHash() % GetLinks().size();
    // Bots change direction together: from 0 to 40 s they head for From, from 40 to 80 s for To.
    // At 50 s the quotient rounds down to 1, which is odd, so upwards.
    const bool bUpwards = FMath::FloorToInt(GetNow() / LinkTestTurnSeconds) % 2 == 1;
    MoveToGoal(Bot, bUpwards ? GetLinks()[Index].To : GetLinks()[Index].From, LinkTestRadiusCm);

    // One decision falls into this window, halfway between two height lines.
    const double UntilHeightLine = NextDebugLogTime - GetNow();
    // The window is as wide as the think interval of 0.2 s. With the next height line at 110 s, it
    // runs from 105 s to just before 105.2 s.
    if (UntilHeightLine > 4.8 && UntilHeightLine <= 5)
        Log::Info("[botlinktest] %s link %d %s status %d partial %d next %d pad %s", GetBotName(), Index,
                  bUpwards ? "boven" : "onder", GetMoveStatus(), GetPath() && GetPath()->bPartial, GetNextPathIndex(),
                  DescribePoints(GetPath()));
    return true;
}
