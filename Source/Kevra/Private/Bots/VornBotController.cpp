/*
 * Runs a bot's frame, from steering to getting free of obstacles. While the bot is alive in a
 * game, an active nav link has the first say; only without one does Tick look for being stuck,
 * handle drops, walk and, at intervals, call Think. UpdateStuck measures progress and calls
 * GetUnstuck, which tries harder when the trouble repeats. Deadlines are world times compared with
 * GetNow.
 */
#include "Bots/VornBotController.h"

#include "Bots/VornBotRules.h"
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Random.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/World.h"
#include "Game/VornCharacter.h"
#include "Game/VornGameState.h"
#include "Game/VornPlayerState.h"

#include <utility>

namespace
{
constexpr double ThinkIntervalSeconds = 0.2;
constexpr double StuckSpeedCmPerSecond = 40;
constexpr double StuckAfterSeconds = 0.6;
constexpr double BlockerDistanceCm = 90;
constexpr double SameObstacleSeconds = 2;
constexpr double SidestepSeconds = 0.5;
constexpr double BackOffSeconds = 1;
} // namespace

AVornBotController::AVornBotController()
    : bDebug(CommandLine::HasSwitch<"VornBotDebug">()), bMeleeDebug(CommandLine::HasSwitch<"VornBotMeleeDebug">()),
      bLinkTest(CommandLine::HasSwitch<"VornBotLinkTest">())
{
    // IsPlaying needs a player state; without one Tick would stop before steering.
    bWantsPlayerState = true;
}

void AVornBotController::Tick(float DeltaSeconds)
{
    AAIController::Tick(DeltaSeconds);
    AVornCharacter* const Pawn = GetPawn<AVornCharacter>();
    const AVornPlayerState* const State = GetPlayerState<AVornPlayerState>();
    if (!IsPlaying(Pawn, State))
        return;

    AVornCharacter& Bot = *Pawn;
    if (bDebug)
        LogHeight(Bot);

    CheckPathForLinks(Bot);
    if (FollowNavLink(Bot))
    {
        // Waiting on a link must not count as being stuck, so position and time start afresh.
        // Think is skipped as well for as long as the link goes on.
        LastPosition = Bot.GetActorLocation();
        StuckTime = 0;
        return;
    }

    UpdateStuck(Bot, DeltaSeconds);
    UpdateDrop(Bot);
    if (!(IsDropping() && Bot.GetCharacterMovement()->IsFalling()))
        Bot.AddMovementInput(WalkDir);

    if (GetNow() >= NextThinkTime)
    {
        // Set before Think, so that a new time chosen during the decision is not overwritten.
        NextThinkTime = GetNow() + ThinkIntervalSeconds;
        Think(Bot, State->IsZombie());
    }
}

AVornCharacter* AVornBotController::GetTarget() const
{
    return Target;
}

void AVornBotController::UpdateControlRotation(float DeltaSeconds)
{
    AAIController::UpdateControlRotation(DeltaSeconds);
    // Only the pitch is replaced below, to aim from the eyes at the focal point. On a link, or
    // without a focal point, the base class's rotation stands.
    if (ActiveLink != INDEX_NONE || !GetFocalPoint())
        return;

    FRotator Aim = GetControlRotation();
    Aim.Pitch = (*GetFocalPoint() - GetPawn()->GetPawnViewLocation()).Rotation().Pitch;
    SetControlRotation(Aim);
}

// The next life begins somewhere else.
void AVornBotController::OnUnPossess()
{
    AAIController::OnUnPossess();
    ActiveLink = INDEX_NONE;
    DropEndTime = 0;
    WalkDir = {};
}

double AVornBotController::GetNow() const
{
    return GetWorld()->GetTimeSeconds();
}

bool AVornBotController::IsPlaying(const AVornCharacter* Pawn, const AVornPlayerState* State) const
{
    return Pawn && State && State->bAlive && GetWorld()->GetGameState<AVornGameState>();
}

void AVornBotController::UpdateStuck(AVornCharacter& Bot, float DeltaSeconds)
{
    // Height is left out, so bobbing or falling on the spot is no progress.
    const double MovedCm = FVector::Dist2D(LastPosition, Bot.GetActorLocation());
    LastPosition = Bot.GetActorLocation();
    // A bot that stands still on purpose is not stuck: it must be accelerating or following a
    // path.
    const bool bWantsToMove = Bot.GetCharacterMovement()->GetCurrentAcceleration().SizeSquared() > 1 ||
                              GetMoveStatus() == EPathFollowingStatus::Moving;
    // The limit scales with the frame: at 0.02 s, less than 0.8 cm is too little. One frame of
    // good progress clears the count.
    StuckTime = bWantsToMove && MovedCm < StuckSpeedCmPerSecond * DeltaSeconds ? StuckTime + DeltaSeconds : 0;

    if (StuckTime > StuckAfterSeconds)
    {
        GetUnstuck(Bot);
        StuckTime = 0;
    }
    // GetUnstuck only sets direction and end time; the push itself is given here every frame until
    // then.
    if (GetNow() < SidestepEndTime)
        Bot.AddMovementInput(SidestepDir.GetSafeNormal());
}

void AVornBotController::GetUnstuck(AVornCharacter& Bot)
{
    // When the first try did not help, the bot steps round a wall too, and gives up a stroll for another: two who meet
    // on narrow stairs cannot pass.
    const bool bStuckAgain = GetNow() - std::exchange(LastUnstuckTime, GetNow()) < SameObstacleSeconds;
    if (bStuckAgain)
        NextRoamTime = GetNow();

    std::vector<FVector> Others;
    for (const AVornCharacter* Other : GetWorld()->GetActors<AVornCharacter>())
        if (Other != &Bot && !Other->bKillcamPuppet)
            Others.push_back(Other->GetActorLocation());

    const FVector MoveDir = Bot.GetCharacterMovement()->GetCurrentAcceleration().GetSafeNormal2D();
    const bool bBehindPlayer =
        !MoveDir.IsZero() && VornBot::IsStuckBehindPlayer(Bot.GetActorLocation(), MoveDir, Others, BlockerDistanceCm);
    // With no one in the way a jump is tried first. Only a repeat goes on to the sidestep, and
    // only with a known direction.
    if (!bBehindPlayer)
    {
        Bot.Jump();
        if (!bStuckAgain || MoveDir.IsZero())
            return;
    }
    // MoveDir is not zero here. For (1, 0, 0) the side is (0, 1, 0) or its opposite, and the
    // sidestep (0.2, ±0.8, 0). The random sign keeps two bots from always mirroring each other.
    const FVector Side = FVector::UpVector.Cross(MoveDir) * (FMath::RandBool() ? 1 : -1);
    SidestepDir = Side * 0.8 + MoveDir * 0.2;
    SidestepEndTime = GetNow() + SidestepSeconds;
    if (!bStuckAgain || !bBehindPlayer)
        return;

    // Stepping aside did not help: the passage is too narrow for two. The bot makes way, and then goes elsewhere.
    StopMovement();
    SidestepDir = Side * 0.3 - MoveDir;
    // Replaces the shorter sidestep and the immediate stroll set above: the bot first backs off
    // for a second, then may roam.
    SidestepEndTime = BackOffEndTime = NextRoamTime = GetNow() + BackOffSeconds;
}
