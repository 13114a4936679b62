/*
 * Steers a bot over the link it has taken, giving view, movement input, jumps and uses afresh at
 * each call. FollowNavLink calls SteerOverLink while the link is neither finished nor abandoned;
 * false from it ends the link and makes the bot think again. LadderGrabs and the lift state carry
 * over between calls, so TryTakeLink has to reset them first. A failed ladder grab or a lift
 * missed too often is noted in FailedLink, which TryTakeLink then refuses for a while.
 */
#include "Bots/VornBotController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Game/VornCharacter.h"
#include "Map/VornBotLinks.h"
#include "Map/VornMap.h"
#include "Movement/VornClimbComponent.h"

namespace
{
// From a ledge link's foot to the wall.
constexpr double LedgeWallCm = 70;
constexpr double LedgeJumpIntervalSeconds = 0.8;

// The goal lies behind the ladder's foot, so the bot keeps pressing against the ladder instead of
// stopping in front of it.
constexpr double IntoLadderCm = 80;
// On a ladder, the view decides whether pushing against it leads up or down.
constexpr double ClimbUpPitch = 20;
constexpr double ClimbDownPitch = -70;
constexpr int32 MaxLadderGrabs = 2;
constexpr double AvoidFailedLinkSeconds = 30;

constexpr double OntoSlideCm = 150;
constexpr double SlidingBelowTopCm = 100;

constexpr double OnLiftSpotCm = 40;
constexpr double NearLiftSpotCm = 60;
constexpr double LiftJustStartedSeconds = 1;
constexpr double LiftCallSeconds = 3;
constexpr double LiftSettleSeconds = 0.2;
constexpr double OffLiftCm = 120;
// A lift that others keep calling may leave again and again before the bot is on it.
constexpr int32 MaxLiftsMissed = 2;

constexpr double TeleportedWithinCm = 300;

void WalkTowards(APawn& Pawn, const FVector& Spot)
{
    Pawn.AddMovementInput((Spot - Pawn.GetActorLocation()).GetSafeNormal2D());
}

FRotator Facing(const FVector& Direction, double Pitch = 0)
{
    return {Pitch, Direction.Rotation().Yaw, 0};
}
} // namespace

bool AVornBotController::SteerOverLink(AVornCharacter& Bot, const FVornBotLink& Link)
{
    switch (Link.Kind)
    {
    case EVornBotLinkKind::Ladder: return ClimbLadder(Bot, Link);
    case EVornBotLinkKind::Lift: return RideLift(Bot, Link);
    case EVornBotLinkKind::Teleporter: return EnterTeleporter(Bot, Link);
    // Neither this nor the slide gives up by itself: FollowNavLink ends them on arrival, on
    // straying or when time runs out.
    case EVornBotLinkKind::Mantle: ClimbLedge(Bot, Link); break;
    case EVornBotLinkKind::Slide: SlideDown(Bot, Link); break;
    }
    return true;
}

void AVornBotController::ClimbLedge(AVornCharacter& Bot, const FVornBotLink& Link)
{
    SetControlRotation(Facing(-Link.Normal));
    if (Bot.IsClimbing() || Bot.GetCharacterMovement()->IsFalling())
    {
        Bot.AddMovementInput(-Link.Normal);
        return;
    }

    const FVector Wall = Link.From - Link.Normal * LedgeWallCm;
    WalkTowards(Bot, Wall);
    // Wall lies 70 cm behind the link's foot, so a bot on the foot measures exactly 70 and does
    // not jump yet. At 50 it does, and then at most once every 0.8 seconds.
    if ((Bot.GetActorLocation() - Wall).Dot(Link.Normal) < LedgeWallCm && GetNow() >= NextLinkJumpTime)
    {
        Bot.Jump();
        NextLinkJumpTime = GetNow() + LedgeJumpIntervalSeconds;
    }
}

bool AVornBotController::ClimbLadder(AVornCharacter& Bot, const FVornBotLink& Link)
{
    SetControlRotation(Facing(-Link.Normal, bLinkForward ? ClimbUpPitch : ClimbDownPitch));
    if (!Bot.IsClimbing() && bLinkForward)
        WalkTowards(Bot, Link.From - Link.Normal * IntoLadderCm);
    else if (Bot.IsClimbing() || GrabLadderFromAbove(Bot, Link))
        Bot.AddMovementInput(-Link.Normal);
    else
        return false;
    return true;
}

// Each try counts, successful or not, so a bot that keeps losing its hold fails at the third.
bool AVornBotController::GrabLadderFromAbove(AVornCharacter& Bot, const FVornBotLink& Link)
{
    UVornClimbComponent* Climb = Bot.GetClimb();
    if (Climb && LadderGrabs++ < MaxLadderGrabs &&
        Climb->TryGrabLadderForBot(Link.LadderIndex, Link.Normal, Link.FacePoint))
    {
        if (bDebug)
            Log::Info("[botlink] %s ladder %d: bovenaan vastgepakt", GetBotName(), ActiveLink);
        return true;
    }

    if (bDebug)
        Log::Info("[botlink] %s ladder %d: bovenaan pakken lukt niet bij %s (vlak %s)", GetBotName(), ActiveLink,
                  ToString(Bot.GetActorLocation()), ToString(Link.FacePoint));
    FailedLink = ActiveLink;
    FailedLinkUntil = GetNow() + AvoidFailedLinkSeconds;
    return false;
}

void AVornBotController::SlideDown(AVornCharacter& Bot, const FVornBotLink& Link)
{
    SetControlRotation(Facing(Link.Normal));
    // Before this holds, the bot is walked to a spot beyond the top; once it falls or its feet are
    // 100 cm below the top, a push along the normal takes over.
    if (Bot.GetCharacterMovement()->IsFalling() || GetPawnFeet().Z < Link.To.Z - SlidingBelowTopCm)
        Bot.AddMovementInput(Link.Normal);
    else
        WalkTowards(Bot, Link.To + Link.Normal * OntoSlideCm);
}

bool AVornBotController::RideLift(AVornCharacter& Bot, const FVornBotLink& Link)
{
    AVornMap* Map = AVornMap::FindInWorld(GetWorld());
    if (!Map)
        return false;

    const bool bAtRest = Map->GetMoverElapsed(Link.MoverIndex) >= Link.Duration;
    // Link ends float HoverCm above the floor, so the feet are raised by as much before heights
    // are compared.
    const FVector FromSpot = GetPawnFeet() + FVector(0, 0, FVornBotLink::HoverCm) - Link.From;

    switch (LiftPhase)
    {
    case ELiftPhase::Boarding:
        // An elapsed time that drops, say from 12 to 0.3, means that the lift has started again
        // without the bot. The second such start ends the link.
        if (Map->GetMoverElapsed(Link.MoverIndex) < LiftLastElapsed && ++LiftsMissed >= MaxLiftsMissed)
        {
            if (bDebug)
                Log::Info("[botlink] %s lift %d: steeds vertrokken zonder mij", GetBotName(), ActiveLink);
            FailedLink = ActiveLink;
            FailedLinkUntil = GetNow() + AvoidFailedLinkSeconds;
            return false;
        }
        LiftLastElapsed = Map->GetMoverElapsed(Link.MoverIndex);
        // While the lift moves no input is given: the bot waits where it stands.
        if (bAtRest && FromSpot.Size2D() > OnLiftSpotCm)
            WalkTowards(Bot, Link.From);
        if (bAtRest && FromSpot.Size2D() <= NearLiftSpotCm && FMath::Abs(FromSpot.Z) <= OnLiftSpotCm)
            SetLiftPhase(ELiftPhase::Calling);
        break;

    case ELiftPhase::Calling:
        if (bAtRest)
            Map->HandleUse(Bot);
        // Read again, since the use above may just have started the lift. Without a start in time
        // the bot goes back to boarding.
        if (Map->GetMoverElapsed(Link.MoverIndex) < LiftJustStartedSeconds)
            SetLiftPhase(ELiftPhase::Riding);
        else if (GetNow() - LiftPhaseStart > LiftCallSeconds)
            SetLiftPhase(ELiftPhase::Boarding);
        break;

    case ELiftPhase::Riding:
        if (Map->GetMoverElapsed(Link.MoverIndex) >= Link.Time + LiftSettleSeconds)
            SetLiftPhase(ELiftPhase::Leaving);
        break;

    case ELiftPhase::Leaving:
        WalkTowards(Bot, Link.To);
        // False ends the link once the bot stands within 120 cm of the exit.
        return FVector::Dist2D(Bot.GetActorLocation(), Link.To) > OffLiftCm || Bot.GetCharacterMovement()->IsFalling();
    }
    return true;
}

void AVornBotController::SetLiftPhase(ELiftPhase Phase)
{
    LiftPhase = Phase;
    LiftPhaseStart = GetNow();
}

bool AVornBotController::EnterTeleporter(AVornCharacter& Bot, const FVornBotLink& Link)
{
    AVornMap* Map = AVornMap::FindInWorld(GetWorld());
    // Being close to the exit is taken as having been teleported, and false then ends the link.
    if (!Map || FVector::Dist(Bot.GetActorLocation(), Link.To) < TeleportedWithinCm)
        return false;

    WalkTowards(Bot, Link.TriggerCenter);
    if (Link.bUse)
        Map->HandleUse(Bot);
    return true;
}
