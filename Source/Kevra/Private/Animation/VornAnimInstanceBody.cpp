/*
 * Turns the character's movement and health into the pose inputs for jumping, landing, stride, leg
 * direction, recoil, flinching and feet. UpdateMotion runs the steps in a fixed order: the jump
 * comes first because foot placement reads the InAirAlpha it sets, and UpdateLocomotion settles
 * MoveDirection before the turn and the cycle use it. Results go into Inputs, while the timers,
 * yaws and last values kept in the instance link one frame to the next. A dedicated server stops
 * after locomotion.
 */
#include "Animation/VornAnimInstance.h"

#include "Animation/VornAnimMath.h"
#include "Engine/Animation/SkeletalMeshComponent.h"
#include "Engine/Core/Random.h"

namespace
{
// Leaving the ground with less upward speed is walking off an edge, not a jump.
constexpr double MinJumpSpeed = 50;
constexpr double InAirInterpSpeed = 8;

constexpr double MinMovingSpeed = 30;
// Beyond this a single clip is played backwards.
constexpr double BackwardDegrees = 110;
constexpr double LegYawInterpSpeed = 10;
constexpr double LegsCatchUpDegreesPerSecond = 720;
constexpr double MinTurnSeconds = 0.05;
constexpr double NegligibleAlpha = 0.01;

constexpr double RecoilRiseSeconds = 0.03;
constexpr double HitRiseSeconds = 0.05;
constexpr double HitSpreadDegrees = 70;
constexpr double HitReverseChance = 0.2;
constexpr float FeetSeenSeconds = 0.25f;

// The speed at which a set plays at rate 1 and the length of its cycle. Both are 0 for a missing set.
struct FStride
{
    double Speed = 0;
    double Seconds = 0;
};

FStride GetStride(const FVornDirectionalClips& Set, const std::array<double, 4>& Weights)
{
    // A set that is not directional has only its first clip and ignores the weights. A directional
    // one must have all four clips, since each is dereferenced here even at weight 0. Weights of
    // 0.75 and 0.25 on speeds of 400 and 300 give a stride speed of 375.
    if (!Set.bDirectional)
        return Set.GetForward() ? FStride{Set.Speeds[0], Set.GetForward()->GetPlayLength()} : FStride();
    FStride Stride;
    for (size_t Direction = 0; Direction < Weights.size(); ++Direction)
    {
        Stride.Speed += Weights[Direction] * Set.Speeds[Direction];
        Stride.Seconds += Weights[Direction] * Set.Clips[Direction]->GetPlayLength();
    }
    return Stride;
}

FStride BlendTowards(const FStride& From, const FStride& To, double Alpha)
{
    // A missing set has speed 0 and is passed over; blending it in would pull the stride towards 0
    // and make the cycle race.
    return To.Speed == 0
               ? From
               : FStride{FMath::Lerp(From.Speed, To.Speed, Alpha), FMath::Lerp(From.Seconds, To.Seconds, Alpha)};
}

// In the actor's axes.
FVector DrawHitAxis()
{
    // One draw in five turns the axis half round, which reverses the flinch about it.
    const double Reverse = FMath::FRand() < HitReverseChance ? 180 : 0;
    return FRotator(0, FMath::FRandRange(-HitSpreadDegrees, HitSpreadDegrees) + Reverse, 0).GetRightVector();
}
} // namespace

double FVornAnimPoseInputs::GetRunBlend() const
{
    constexpr double DefaultRunSpeed = 480;
    // Without a walk clip everything counts as running. Otherwise, with walking at 200 and running
    // at 480, a ground speed of 340 gives 0.5. The Max below keeps the divisor positive when the
    // run speed is not above the walk speed.
    if (!Clips.WalkSet.GetForward())
        return 1;
    const double WalkSpeed = Clips.WalkSet.Speeds[0];
    const double RunSpeed = Clips.RunSet.GetForward() ? Clips.RunSet.Speeds[0] : DefaultRunSpeed;
    return FMath::Clamp((GroundSpeed - WalkSpeed) / FMath::Max(RunSpeed - WalkSpeed, 1), 0, 1);
}

void UVornAnimInstance::UpdateMotion(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    UpdateJump(Subject, DeltaSeconds);
    UpdateLocomotion(Subject, DeltaSeconds);
    // The rest is only for show, and must not move a server's hit shapes.
    if (Subject.bDedicatedServer)
        return;
    UpdateReactions(Subject, DeltaSeconds);
    UpdateFootPlacement(Subject, DeltaSeconds);
}

void UVornAnimInstance::UpdateJump(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    if (Subject.bInAir)
    {
        // Only the first frame in the air chooses. A real jump starts its clip at 0; a fall starts
        // at JumpStartSeconds, which makes AddJump skip the start clip.
        if (!bWasInAir)
            Inputs.JumpTime = Subject.Velocity.Z > MinJumpSpeed ? 0 : Settings.JumpStartSeconds;
        Inputs.JumpTime += DeltaSeconds;
        // The fastest fall is remembered because the velocity may already be gone on the frame
        // that lands. Rising counts as a negative fall and leaves it unchanged.
        MaxFallSpeed = FMath::Max(MaxFallSpeed, -Subject.Velocity.Z);
    }
    else if (bWasInAir)
    {
        // With a LandFullSpeed of 1000, a fall at 600 lands with weight 0.6; LandMinWeight is the
        // least that any landing gets.
        const double Hardness = FMath::Min(MaxFallSpeed / FMath::Max(Settings.LandFullSpeed, 1), 1);
        Inputs.LandWeight = FMath::Max(Hardness, Settings.LandMinWeight);
        Inputs.LandTimer = 0;
        MaxFallSpeed = 0;
    }
    bWasInAir = Subject.bInAir;

    Inputs.InAirAlpha = FMath::FInterpTo(Inputs.InAirAlpha, Subject.bInAir, DeltaSeconds, InAirInterpSpeed);
    Inputs.LandTimer += DeltaSeconds;
    if (Inputs.LandTimer > Settings.LandSeconds)
        Inputs.LandWeight = 0;
}

void UVornAnimInstance::UpdateLocomotion(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    const bool bMoving = Inputs.GroundSpeed > MinMovingSpeed && !Subject.bInAir;
    // The direction is held while standing or in the air, as a velocity near zero points nowhere
    // useful.
    if (bMoving)
        Inputs.MoveDirection = VornAnim::StepAngle(Inputs.MoveDirection, Subject.GetLocalVelocity().Rotation().Yaw,
                                                   DeltaSeconds * Settings.DirectionTurnRate);

    const bool bSingleClip = bMoving && GetActiveSet().GetForward() && !GetActiveSet().bDirectional;
    // A single clip has to serve all directions, so the legs are turned instead. Moving at 150
    // degrees is beyond 110: the clip runs backwards and the heading becomes -30. At 80 degrees it
    // runs forwards with the legs turned by 80, or by LegacyLegYawMax if that is less.
    const bool bReversed = bSingleClip && FMath::Abs(Inputs.MoveDirection) > BackwardDegrees;
    const double Heading = FMath::UnwindDegrees(Inputs.MoveDirection - (bReversed ? 180 : 0));
    const double LegTarget =
        bSingleClip ? FMath::Clamp(Heading, -Settings.LegacyLegYawMax, Settings.LegacyLegYawMax) : 0;
    LegYaw = FMath::FInterpTo(LegYaw, LegTarget, DeltaSeconds, LegYawInterpSpeed);

    const bool bOnItsFeet =
        !Subject.bInAir && Inputs.ProneAlpha < NegligibleAlpha && Inputs.ClimbAlpha < NegligibleAlpha;
    UpdateTurnInPlace(Subject.LadderYaw.value_or(Subject.Yaw), bOnItsFeet && !bMoving, DeltaSeconds);
    // UpdateTurnInPlace has given BodyYaw a value by now, so it can be dereferenced. The offset is
    // relative to the actor's yaw even when a ladder holds the legs.
    Inputs.BodyYawOffset = FMath::FindDeltaAngleDegrees(Subject.Yaw, *BodyYaw) + LegYaw;
    UpdateCycle(bReversed ? -1 : 1, DeltaSeconds);
}

const FVornDirectionalClips& UVornAnimInstance::GetActiveSet() const
{
    // Prone outranks crouching, and crouching outranks the choice of walk or run. The set returned
    // may be empty, so callers check GetForward first.
    if (Inputs.ProneAlpha > 0.5)
        return Inputs.Clips.ProneCrawlSet;
    if (Inputs.CrouchAlpha > 0.5)
        return Inputs.Clips.CrouchWalkSet;
    return Inputs.GetRunBlend() > 0.5 ? Inputs.Clips.RunSet : Inputs.Clips.WalkSet;
}

void UVornAnimInstance::UpdateTurnInPlace(double LegsYaw, bool bStandsStill, double DeltaSeconds)
{
    BodyYaw = BodyYaw.value_or(LegsYaw);
    Inputs.TurnProgress = 0;
    if (!Settings.bTurnInPlace || !bStandsStill)
    {
        // Moving drops a turn halfway, and the legs close the gap in steps of 12 degrees at 60
        // frames a second.
        BodyYaw = VornAnim::StepAngle(*BodyYaw, LegsYaw, DeltaSeconds * LegsCatchUpDegreesPerSecond);
        TurnTimer.reset();
    }
    else if (TurnTimer)
    {
        *TurnTimer += DeltaSeconds;
        // The target is measured anew each frame, so the turn ends where the view is by then.
        // Halfway from 0 towards 60 the legs are at 30; if the view has gone on to 80, they are at
        // 40.
        const double Total = FMath::FindDeltaAngleDegrees(TurnStartYaw, LegsYaw);
        const double Progress = *TurnTimer / FMath::Max(Settings.TurnSeconds, MinTurnSeconds);
        BodyYaw = FMath::UnwindDegrees(TurnStartYaw + FMath::SmoothStep(0, 1, Progress) * Total);
        Inputs.TurnDirection = Total >= 0 ? 1 : -1;
        if (Progress < 1)
            Inputs.TurnProgress = Progress;
        else
            TurnTimer.reset();
    }
    else if (FMath::Abs(FMath::FindDeltaAngleDegrees(LegsYaw, *BodyYaw)) > Settings.TurnStartDegrees)
    {
        // The legs stay put on this frame; the timer moves them from the next one.
        TurnStartYaw = *BodyYaw;
        TurnTimer = 0;
    }
}

// The cycle keeps turning slowly at rest, where the idle pose covers it.
void UVornAnimInstance::UpdateCycle(double PhaseSign, double DeltaSeconds)
{
    constexpr double MinCycleSeconds = 0.01;
    const FVornClipSet& Clips = Inputs.Clips;
    const std::array<double, 4> Weights = VornAnim::DirectionWeights(Inputs.MoveDirection);
    // The stride is blended in the same order as the pose layers, walk to run, then crouch, then
    // prone, so that the feet match the clips that show.
    FStride Stride =
        BlendTowards(GetStride(Clips.WalkSet, Weights), GetStride(Clips.RunSet, Weights), Inputs.GetRunBlend());
    Stride = BlendTowards(Stride, GetStride(Clips.CrouchWalkSet, Weights), Inputs.CrouchAlpha);
    Stride = BlendTowards(Stride, GetStride(Clips.ProneCrawlSet, Weights), Inputs.ProneAlpha);
    // Without usable clips the phase stands still, which also keeps the divisions below away from
    // zero.
    if (Stride.Speed <= 1 || Stride.Seconds <= MinCycleSeconds)
        return;

    // At speed 300 with a stride of 400 over one second, the rate is 0.75 before clamping, so
    // three quarters of a cycle pass each second. Frac wraps the phase into 0 to 1, also when it
    // runs backwards below 0.
    const double Rate = FMath::Clamp(Inputs.GroundSpeed / Stride.Speed, Settings.MinPlayRate, Settings.MaxPlayRate);
    Inputs.CyclePhase =
        FMath::Frac(Inputs.CyclePhase + DeltaSeconds * PhaseSign * Rate * Clips.Variety.PlayRate / Stride.Seconds);
}

void UVornAnimInstance::UpdateReactions(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    FireTimer += DeltaSeconds;
    HitTimer += DeltaSeconds;
    // LastHealth is empty on the first frame, and comparing with an empty optional is false, so
    // appearing with little health is no hit. A deadly hit causes no flinch either.
    if (Subject.Health > 0 && Subject.Health < LastHealth)
    {
        HitTimer = 0;
        Inputs.HitAxis = Inputs.MeshRotation.UnrotateVector(DrawHitAxis());
    }
    LastHealth = Subject.Health;

    Inputs.RecoilAlpha = VornAnim::AttackDecay(FireTimer, RecoilRiseSeconds, Settings.TPRecoilSeconds);
    Inputs.HitReactAngle =
        VornAnim::AttackDecay(HitTimer, HitRiseSeconds, Settings.HitReactSeconds) * Settings.HitReactDegrees;
}

void UVornAnimInstance::UpdateFootPlacement(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    const USkeletalMeshComponent& Mesh = GetSkelMeshComponent();
    // The factors multiply, so being fully prone, climbing or airborne switches the feet off.
    // Update is called at weight 0 too.
    double Weight = 0;
    if (Settings.bFootIK && !Subject.bInAir && Mesh.WasRecentlyRendered(FeetSeenSeconds))
        Weight = FMath::MapRangeClamped(0, FMath::Max(Settings.HunterRunSpeed, 1), 1, Settings.RunningWeight,
                                        Inputs.GroundSpeed) *
                 (1 - Inputs.ProneAlpha) * (1 - Inputs.ClimbAlpha) * (1 - Inputs.InAirAlpha);
    Inputs.Feet.Update(Mesh, Subject.FeetZ, Weight, Settings, DeltaSeconds);
}
