/*
 * Pulls a falling character up onto a ledge or over a low wall. The grab takes the first edge
 * within reach and plans the end of the move: the target, whether the capsule fits there and
 * whether it must crouch. During the climb the check measures time and progress, and finishes the
 * mantle or lets go. The steering goes up until the feet clear the ledge and then inwards to the
 * target, using the same plan and the same height test as the check.
 */
#include "Engine/Core/Stats.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/World/CapsuleComponent.h"
#include "Game/VornCharacter.h"
#include "Movement/VornClimbComponent.h"

namespace
{
// Of the ledge above the feet.
constexpr double MinLedgeHeightCm = 53.34;
constexpr double MaxLedgeHeightCm = 149.78;
constexpr double GrabReachCm = 45;
constexpr double GrabPush = 0.5;
// Twice the grab's reach, so that a character that is pushed away a little does not lose its hold.
constexpr double HoldReachCm = 90;

constexpr double MaxOverThicknessCm = 24 * CmPerInch;
constexpr double PastEdgeCm = 4;
constexpr double FitGapCm = 2;
constexpr double CrouchedHalfHeightCm = AVornCharacter::CrouchedHalfHeightCm;

constexpr double PullToWall = 0.15;
constexpr double ArrivedCm = 1;
// The last stretch is taken more slowly.
constexpr double SlowdownCm = 20;
constexpr double MinApproach = 0.3;
constexpr double DropOverSpeed = 150;

// How long the character may take once it is above the ledge.
constexpr float OverWallSeconds = 0.9f;
constexpr float OntoLedgeSeconds = 0.6f;
constexpr float NoRoomSeconds = 0.3f;
// And how long it may gain no height while it is below.
constexpr float StalledSeconds = 0.3f;
constexpr double MinRiseCm = 1;
} // namespace

bool UVornClimbComponent::IsAboveLedge(double FeetZ, double LedgeZ)
{
    return FeetZ >= LedgeZ + LedgeClearanceCm;
}

bool UVornClimbComponent::IsNearLedge(const FVornClimber& Climber, const FBox& Ledge)
{
    return Ledge.ExpandBy({HoldReachCm, HoldReachCm, 2 * Climber.HalfHeight}).Intersect(Climber.GetBox());
}

bool UVornClimbComponent::TryGrabLedge(const FVornClimbVolumes& Map, const FVector& Input, bool bLocal)
{
    // A stalled climb sets bMantleBlocked. Without this test the character could catch the same
    // ledge again at once.
    if (!Movement->IsFalling() || bMantleBlocked)
        return false;

    const FVornClimber Climber = GetClimber();
    for (const FVornMantle& Mantle : Map.Mantles)
    {
        // With the feet at 100, a ledge at 200 is in range; one at 140 is too low and one at 260
        // too high.
        const double Height = Mantle.Box.Max.Z - Climber.GetFeetZ();
        if (Height < MinLedgeHeightCm || Height > MaxLedgeHeightCm ||
            !Mantle.Box.ExpandBy({GrabReachCm, GrabReachCm, 0}).Intersect(Climber.GetBox()))
            continue;

        const FVector Edge = Mantle.GetEdgeNormal(Climber.Location);
        // A local player must push at the wall, within 60 degrees at full input; otherwise an
        // upward input is the sign to grab.
        if (bLocal ? -Edge.Dot(Input) <= GrabPush : Input.Z <= 0)
            continue;

        EnterClimb(EVornClimbState::Mantle, Mantle.Box, Edge, Edge);
        MantlePlan = PlanMantle(Mantle, Edge);
        // Both clocks start anew, and the first rise is counted from the height of the grab.
        MantleTime = SecondsWithoutRise = 0;
        HighestFeetZ = Climber.GetFeetZ();
        // A replay can run the same grab again, which must not announce the mantle a second time.
        if (!Movement->IsReplayingMoves())
            MantleScene.OnMantlePlanned(MantlePlan.bClear, MantlePlan.bCrouch, MantlePlan.Target);
        return true;
    }
    return false;
}

UVornClimbComponent::FMantlePlan UVornClimbComponent::PlanMantle(const FVornMantle& Mantle,
                                                                 const FVector& EdgeNormal) const
{
    const FVornClimber Climber = GetClimber();
    // The edge normal lies along one axis, so the dot product picks the box's half size on that
    // axis.
    const double HalfThickness = FMath::Abs(Mantle.Box.GetExtent().Dot(EdgeNormal));
    const double ToCenter = (Climber.Location - Mantle.Box.GetCenter()).Dot(EdgeNormal);

    FMantlePlan Plan;
    Plan.bOver = Mantle.bOver && 2 * HalfThickness <= MaxOverThicknessCm;
    // Take a wall 40 cm thick and a climber 50 cm from its centre. Going over, ToFace is 70, to
    // the far face; going onto it, 30, to the near face. Adding the radius and 4 cm puts the whole
    // capsule just past that face.
    const double ToFace = ToCenter + (Plan.bOver ? HalfThickness : -HalfThickness);
    Plan.Target = Climber.Location.Horizontal() - EdgeNormal * (ToFace + Climber.Radius + PastEdgeCm);

    const auto Fits = [&](double HalfHeight) {
        STAT_SCOPE("VornMantleEdge");
        const FVector Center = Plan.Target + FVector(0, 0, Mantle.Box.Max.Z + HalfHeight + FitGapCm);
        const FCollisionShape Shape = FCollisionShape::MakeCapsule(Climber.Radius, HalfHeight);
        return !Character->GetCapsuleComponent()->TestOverlap(Center, Shape).bBlockingHit;
    };
    // Going over a wall is tested at crouched height. Standing on a ledge needs the present
    // height, and crouching is tried if that does not fit.
    const bool bFitsAsItIs =
        Fits(Plan.bOver ? CrouchedHalfHeightCm : FMath::Max(Climber.HalfHeight, CrouchedHalfHeightCm));
    Plan.bCrouch = !bFitsAsItIs && !Plan.bOver && Fits(CrouchedHalfHeightCm);
    Plan.bClear = bFitsAsItIs || Plan.bCrouch;
    return Plan;
}

double UVornClimbComponent::GetMantleDistanceLeft() const
{
    // Positive before the target and negative beyond it, so overshooting counts as arrived too.
    return (Character->GetActorLocation() - MantlePlan.Target).Dot(ClimbNormal);
}

void UVornClimbComponent::CheckMantle(float DeltaTime)
{
    // On the way already: at its full height the character would never get under the roof.
    if (MantlePlan.bCrouch && Character->IsLocallyControlled())
        Character->Crouch();

    const FVornClimber Climber = GetClimber();
    // MantleTime runs only above the ledge; below it, lack of progress is what counts.
    if (IsAboveLedge(Climber.GetFeetZ(), ClimbBox.Max.Z))
    {
        if (MantlePlan.bClear && GetMantleDistanceLeft() <= ArrivedCm)
            return FinishMantle();
        MantleTime += DeltaTime;
    }
    else if (Climber.GetFeetZ() >= HighestFeetZ + MinRiseCm)
    {
        // The mark moves only after a full centimetre, so slow progress adds up: at 0.4 cm a step,
        // the third step resets the clock.
        HighestFeetZ = Climber.GetFeetZ();
        SecondsWithoutRise = 0;
    }
    else
    {
        SecondsWithoutRise += DeltaTime;
    }

    const float Allowed = !MantlePlan.bClear ? NoRoomSeconds : MantlePlan.bOver ? OverWallSeconds : OntoLedgeSeconds;
    bMantleBlocked = SecondsWithoutRise > StalledSeconds;
    if (bMantleBlocked || MantleTime > Allowed || !IsNearLedge(Climber, ClimbBox))
        ExitClimb(false);
}

void UVornClimbComponent::FinishMantle()
{
    // Going over, the character leaves the far side at a fixed speed; on a ledge it stops dead.
    Movement->Velocity = MantlePlan.bOver ? ClimbNormal * -DropOverSpeed : FVector();
    ExitClimb(!MantlePlan.bOver);
}

FVector UVornClimbComponent::GetMantleSteering() const
{
    if (!IsAboveLedge(GetClimber().GetFeetZ(), ClimbBox.Max.Z))
        return FVector::UpVector - ClimbNormal * PullToWall;
    // With 10 cm left the push is 0.5, with 4 cm it stays at 0.3. Without room it is a full push,
    // until CheckMantle's short limit ends the climb.
    return -ClimbNormal * (MantlePlan.bClear ? FMath::Clamp(GetMantleDistanceLeft() / SlowdownCm, MinApproach, 1) : 1);
}
