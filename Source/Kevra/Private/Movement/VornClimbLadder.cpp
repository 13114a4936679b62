/*
 * Lets a character take hold of a ladder, ends the climb when the capsule no longer touches it,
 * and turns input into a climbing direction. A player's grab goes through the map's ladders in
 * order and takes the first that passes; a bot names its ladder and is placed at a free spot
 * before it. Both store the ladder's index before entering the climb, and the later check looks
 * the ladder up by that index. Steering reads the box and normals of the climb in progress.
 */
#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Stats.h"
#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Movement/VornClimbComponent.h"

namespace
{
constexpr double SideSlackCm = 30;
constexpr double HoldTopSlackCm = 10;
// The part of the input that must point into the ladder: at full input, within about 72 degrees of
// straight at it.
constexpr double GrabPush = 0.3;

// Around a ladder's top, only a player who looks down takes hold: the others are walking past.
constexpr double TopZoneBelowCm = 10;
constexpr double TopZoneAboveCm = 25;
constexpr double GrabFromAbovePitch = -30;

// Pushing at the ladder climbs up, or down for who looks down farther than this.
constexpr double ClimbDownPitch = -40;
constexpr double FootZoneCm = 12;
constexpr double SidewaysRate = 0.5;
constexpr double PullToFace = 0.15;
constexpr double PushOverTopZoneCm = 40;
constexpr double PushOverTop = 0.8;

constexpr double BotGapCm = 3;
constexpr double BotMinBelowTopCm = 20;
// Tried in this order: the bot's own height first, then lower down, and a little higher last.
constexpr double BotHeightOffsetsCm[] = {0, -100, -180, 30};

FHitResult TestBotSpot(const UCapsuleComponent& Capsule, const FVector& Spot)
{
    STAT_SCOPE("VornBotLadder");
    return Capsule.TestOverlap(Spot, Capsule.GetCollisionShape());
}
} // namespace

bool UVornClimbComponent::TryGrabLadder(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal)
{
    if (RegrabCooldown > 0 || Input.IsZero())
        return false;

    const FVornClimber Climber = GetClimber();
    for (int32 Index = 0; Index < Num(Map.Ladders); ++Index)
    {
        const FVornLadder& Ladder = Map.Ladders[Index];
        // No slack above the top here, while CheckLadder allows 10 cm: a small rise just after the
        // grab does not end the climb.
        if (!Ladder.Holds(Climber, SideSlackCm, 0))
            continue;

        const FVector Contact = Ladder.GetFacing(Climber.Location);
        const FVector Normal = Contact.GetSafeNormal2D();
        const double AboveTop = Climber.GetFeetZ() - Ladder.Box.Max.Z;
        // The normal points from the ladder to the climber, so pushing at the ladder gives a
        // negative dot product. Without bLocal the direction of the push is not tested.
        const bool bWanted = !bLocal || -Normal.Dot(Input) > GrabPush;
        // Feet 15 cm below the top take hold at any pitch; feet 5 cm below it need a pitch under
        // -30.
        const bool bInReach =
            AboveTop < -TopZoneBelowCm || (AboveTop < TopZoneAboveCm && GetViewPitch() < GrabFromAbovePitch);
        // Who has just stepped off at the foot is still pushing and looking down.
        const bool bAtFootGoingDown =
            Climber.GetFeetZ() - Ladder.Box.Min.Z < FootZoneCm && GetViewPitch() < ClimbDownPitch;
        if (!bWanted || !bInReach || bAtFootGoingDown)
            continue;

        HeldLadderIndex = Index;
        EnterClimb(EVornClimbState::Ladder, Ladder.Box, Normal, Contact);
        return true;
    }
    return false;
}

void UVornClimbComponent::CheckLadder(const FVornClimbVolumes& Map)
{
    if (!IsValidIndex(Map.Ladders, HeldLadderIndex) ||
        !Map.Ladders[HeldLadderIndex].Holds(GetClimber(), SideSlackCm, HoldTopSlackCm))
        ExitClimb(false);
}

bool UVornClimbComponent::IsAtLadderFoot() const
{
    return GetClimber().GetFeetZ() - ClimbBox.Min.Z < FootZoneCm;
}

std::optional<FVector> UVornClimbComponent::GetLadderSteering(const FVector& Input) const
{
    // Pushing straight at the ladder makes Outwards -1. At pitch 0 that gives Up = 1, at pitch -50
    // it gives Up = -1. An empty result means that the climber goes down at the foot and should
    // step off.
    const double Outwards = ClimbNormal.Dot(Input);
    const double Up = GetViewPitch() >= ClimbDownPitch ? -Outwards : Outwards;
    if (Up < -KindaSmallNumber && IsAtLadderFoot())
        return std::nullopt;

    // Up is laid along the surface, so a leaning ladder is climbed along its slope.
    const FVector AlongLadder = FVector::UpVector.ProjectOnToPlane(SurfaceNormal).GetSafeNormal();
    const FVector Sideways = Input.Horizontal() - ClimbNormal * Outwards;
    FVector Steering = AlongLadder * Up + Sideways * SidewaysRate - SurfaceNormal * PullToFace;
    // Near the top a firm push inwards joins the light pull, to carry the climber over the edge
    // instead of straight up past it.
    if (Up > 0 && GetClimber().GetFeetZ() > ClimbBox.Max.Z - PushOverTopZoneCm)
        Steering -= ClimbNormal * PushOverTop;
    return Steering;
}

bool UVornClimbComponent::TryGrabLadderForBot(int32 LadderIndex, const FVector& FaceNormal, const FVector& GrabPoint)
{
    // The shared pointer keeps the volumes alive while Ladder refers into them.
    const std::shared_ptr<const FVornClimbVolumes> Map = Volumes.lock();
    if (IsClimbing() || !Character || !Map || !IsValidIndex(Map->Ladders, LadderIndex))
        return false;

    const FVornLadder& Ladder = Map->Ladders[LadderIndex];
    const FVornClimber Climber = GetClimber();
    const UCapsuleComponent& Capsule = *Character->GetCapsuleComponent();
    for (const double Offset : BotHeightOffsetsCm)
    {
        // Sideways the spot comes from the grab point, in height from the bot. The capsule's side
        // stays 3 cm off the face.
        const FVector Spot = GrabPoint.Horizontal() + FVector(0, 0, Climber.Location.Z + Offset) +
                             FaceNormal * (Climber.Radius + BotGapCm);
        const double FeetZ = Spot.Z - Climber.HalfHeight;
        // On a ladder from 0 to 300, feet at 290 are too close to the top; the offset of -100 puts
        // them at 190, which is tried.
        if (FeetZ > Ladder.Box.Max.Z - BotMinBelowTopCm || FeetZ < Ladder.Box.Min.Z)
            continue;

        const FHitResult Blocker = TestBotSpot(Capsule, Spot);
        if (!Blocker.bBlockingHit)
        {
            Character->SetActorLocation(Spot);
            HeldLadderIndex = LadderIndex;
            // The facing is taken at the new spot, because Climber still holds the place from
            // before the move.
            EnterClimb(EVornClimbState::Ladder, Ladder.Box, FaceNormal, Ladder.GetFacing(Spot));
            return true;
        }
        if (CommandLine::HasSwitch<"VornBotDebug">())
        {
            Log::Info("[botlink] ladder %d: plek %s bezet door %s", LadderIndex, ToString(Spot),
                      Blocker.GetActor() ? Blocker.GetActor()->GetName() : "?");
        }
    }
    return false;
}
