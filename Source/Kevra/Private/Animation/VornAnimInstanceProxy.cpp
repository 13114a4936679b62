/*
 * Samples clips and blends them over one another into a pose, weighted by inputs that it only
 * reads. In third person, whole-body layers come first, then the weapon or action on the upper
 * body, then bone corrections, and last the climb and the ladder; a later layer covers earlier
 * ones. First person has a shorter chain that ends in aiming, climbing and the arms' offset.
 * UseSampler must run before either, since the sampler and the bones are unset until then. The
 * methods share the scratch poses Layer, Part and SideStep, so a call can overwrite what its
 * caller left there.
 */
#include "Animation/VornAnimInstanceProxy.h"

#include "Animation/VornAnimMath.h"

#include <algorithm>

using Poses::BlendInto;

namespace
{
constexpr double NegligibleWeight = 0.01;
constexpr double MinSeconds = 0.01;
// Without a landing clip, the figure dips this far into its crouch.
constexpr double LandCrouchShare = 0.45;
constexpr double FullCrawlSpeed = 40;
// A transition to or from prone takes over in the first part of its way, and hands over in the last.
constexpr double TransitionTakesOver = 0.15, TransitionHandsOver = 0.8;
constexpr double ArmsFullWalkSpeed = 220;
// Between these speeds a standing player's arms go over from walking to running.
constexpr double ArmsSprintFromSpeed = 300, ArmsFullSprintSpeed = 450;
// The aim pose has the arms after a quarter of the way; the clip that raises the sights does the rest.
constexpr double AimTakeOverRate = 4;

double Saturate(double Value)
{
    return FMath::Clamp(Value, 0, 1);
}
} // namespace

void FVornAnimInstanceProxy::UseSampler(FClipSampler& NewSampler)
{
    Sampler = &NewSampler;
    // The bones are found again only when the skeleton is a different object, so the usual frame
    // skips that work.
    if (!Bones || &Bones->Skeleton != &Sampler->GetSkeleton())
        Bones.emplace(Sampler->GetSkeleton());
}

void FVornAnimInstanceProxy::EvaluateThirdPerson(FPose& Pose)
{
    SampleStanding(Pose);
    AddCrouch(Pose);
    AddJump(Pose);
    AddLanding(Pose);
    AddZombieArms(Pose);
    AddProne(Pose);

    // The prone clips hold the weapon themselves.
    const double Upright = 1 - Inputs.ProneAlpha;
    // Both branches fade with Upright. When fully prone, the action is blended with weight 0 and
    // the prone clips keep the arms.
    if (Clips.WeaponHoldClip && Upright > 0)
        AddWeaponHold(Pose, Upright);
    else
        AddUpperBodyAction(Pose, Upright);

    // Corrections need the finished clip layers to work on. The climb comes after them, so at full
    // ClimbAlpha its clip replaces them as well.
    Correct(Pose);
    AddClimb(Pose);
    TurnOntoLadder(Pose);
}

void FVornAnimInstanceProxy::EvaluateFirstPerson(FPose& Pose)
{
    Sampler->SampleLooping(Clips.IdleClip, Inputs.Time, Pose);
    if (Clips.WeaponWalkClip)
    {
        Sampler->SampleAtFraction(Clips.WeaponWalkClip, Inputs.CyclePhase, Layer);
        BlendInto(Pose, Layer, Inputs.GroundSpeed / ArmsFullWalkSpeed);
    }
    // A speed of 375 is halfway and gives 0.5; a half crouch brings that down to 0.25.
    const double Running =
        Saturate((Inputs.GroundSpeed - ArmsSprintFromSpeed) / (ArmsFullSprintSpeed - ArmsSprintFromSpeed)) *
        (1 - Inputs.CrouchAlpha) * (1 - Inputs.ProneAlpha);
    if (Clips.WeaponSprintClip && Running > 0)
    {
        Sampler->SampleAtFraction(Clips.WeaponSprintClip, Inputs.CyclePhase, Layer);
        BlendInto(Pose, Layer, Running);
    }
    // The action goes beneath the aim pose, which covers it as the sights come up. Actions made
    // for aiming are blended inside AddAim instead.
    AddUpperBodyAction(Pose, 1);
    AddAim(Pose);
    AddClimb(Pose);
    OffsetArms(Pose);
}

void FVornAnimInstanceProxy::SampleDirectional(const FVornDirectionalClips& Set, FPose& OutPose)
{
    const auto SampleEntry = [&](size_t Index, FPose& Out) {
        // Each clip may start its stride at another point, which its offset evens out: phase 0.8
        // with offset 0.5 samples at 0.3.
        Sampler->SampleAtFraction(Set.Clips[Index], FMath::Frac(Inputs.CyclePhase + Set.PhaseOffsets[Index]), Out);
    };
    if (!Set.bDirectional)
        return SampleEntry(0, OutPose);

    // No more than two neighbours have any weight.
    std::array<double, 4> Weights = VornAnim::DirectionWeights(Inputs.MoveDirection);
    // The heaviest clip is sampled outright and the second blended over it by its own weight, so
    // 0.7 and 0.3 come out as such. Clearing the heaviest lets the same search find the second.
    // SideStep is used for that, so OutPose may be Layer or Part but not SideStep.
    const auto Heaviest = std::ranges::max_element(Weights);
    SampleEntry(Heaviest - Weights.begin(), OutPose);
    *Heaviest = 0;
    if (const auto Second = std::ranges::max_element(Weights); *Second >= NegligibleWeight)
    {
        SampleEntry(Second - Weights.begin(), SideStep);
        BlendInto(OutPose, SideStep, *Second);
    }
}

void FVornAnimInstanceProxy::SampleStance(const UAnimSequence* Idle, const FVornDirectionalClips& Set,
                                          double MoveWeight, FPose& OutPose)
{
    // At full movement the idle clip would be covered entirely, so it is not sampled. In between,
    // Part holds the moving pose, and so OutPose must not be Part. Without a moving set the idle
    // clip plays at any speed.
    if (Set.GetForward() && MoveWeight >= 1)
        return SampleDirectional(Set, OutPose);
    Sampler->SampleLooping(Idle, Inputs.Time, OutPose);
    if (Set.GetForward() && MoveWeight > 0)
    {
        SampleDirectional(Set, Part);
        BlendInto(OutPose, Part, MoveWeight);
    }
}

void FVornAnimInstanceProxy::SampleStanding(FPose& OutPose)
{
    // Without a run set the walk serves at every speed. At exactly 0 or 1 one stance is enough; at
    // 0.3 both are sampled and the run gets 0.3.
    const double Run = Clips.RunSet.GetForward() ? Inputs.GetRunBlend() : 0;
    SampleStance(Clips.IdleClip, Run >= 1 ? Clips.RunSet : Clips.WalkSet, GetMoveWeight(), OutPose);
    if (Run > 0 && Run < 1)
    {
        SampleStance(Clips.IdleClip, Clips.RunSet, GetMoveWeight(), Layer);
        BlendInto(OutPose, Layer, Run);
    }
}

double FVornAnimInstanceProxy::GetMoveWeight() const
{
    return Saturate(Inputs.GroundSpeed / FMath::Max(Settings.IdleBlendSpeed, 1));
}

double FVornAnimInstanceProxy::GetLandWeight() const
{
    // The weight fades evenly over the landing: 0.1 seconds into 0.4, a LandWeight of 0.8 has come
    // down to 0.6.
    return (1 - Saturate(Inputs.LandTimer / FMath::Max(Settings.LandSeconds, MinSeconds))) * Inputs.LandWeight;
}

double FVornAnimInstanceProxy::GetCrouchWeight() const
{
    // A landing shows either in its own clip or as this dip, never in both. At land weight 1 a
    // standing figure gets 0.45 of the crouch, which is why AddCrouch also acts on figures that do
    // not crouch.
    return Saturate(Inputs.CrouchAlpha + (Clips.JumpLandClip ? 0 : LandCrouchShare * GetLandWeight()));
}

void FVornAnimInstanceProxy::AddCrouch(FPose& Pose)
{
    if (GetCrouchWeight() <= 0 || (!Clips.CrouchIdleClip && !Clips.CrouchWalkSet.GetForward()))
        return;
    SampleStance(Clips.CrouchIdleClip, Clips.CrouchWalkSet, GetMoveWeight(), Layer);
    BlendInto(Pose, Layer, GetCrouchWeight());
}

void FVornAnimInstanceProxy::AddJump(FPose& Pose)
{
    if (Inputs.InAirAlpha <= NegligibleWeight || (!Clips.JumpStartClip && !Clips.JumpLoopClip))
        return;
    // The start clip is stretched over JumpStartSeconds, beginning at JumpStartFrom: halfway
    // through, with 0.2 as the beginning, it is sampled at 0.6. After that the loop plays, or the
    // start clip if there is no loop. JumpTime stands still once on the ground, so the layer fades
    // out from a fixed moment.
    if (Clips.JumpStartClip && Inputs.JumpTime < Settings.JumpStartSeconds)
    {
        const double Progress = Inputs.JumpTime / FMath::Max(Settings.JumpStartSeconds, MinSeconds);
        Sampler->SampleAtFraction(Clips.JumpStartClip, FMath::Lerp(Settings.JumpStartFrom, 1.0, Progress), Layer);
    }
    else
        Sampler->SampleLooping(Clips.JumpLoopClip ? Clips.JumpLoopClip : Clips.JumpStartClip, Inputs.JumpTime, Layer);
    BlendInto(Pose, Layer, Inputs.InAirAlpha);
}

void FVornAnimInstanceProxy::AddLanding(FPose& Pose)
{
    if (!Clips.JumpLandClip || GetLandWeight() <= 0)
        return;
    Sampler->SampleAtFraction(Clips.JumpLandClip, Inputs.LandTimer / FMath::Max(Settings.LandSeconds, MinSeconds),
                              Layer);
    BlendInto(Pose, Layer, GetLandWeight());
}

void FVornAnimInstanceProxy::AddZombieArms(FPose& Pose)
{
    if (!Clips.ZombieArmClip || Inputs.ProneAlpha >= 1)
        return;
    // With the fallback, the arm clip gains weight as the figure jumps or crouches: a reach of 0.6
    // rises to 0.9 when InAirAlpha is 0.9. The larger value counts, so the arms never drop below
    // ZombieArmReach.
    const double Borrowed = Clips.bZombieHunterFallback ? FMath::Max(Inputs.InAirAlpha, GetCrouchWeight()) : 0;
    Sampler->SampleLooping(Clips.ZombieArmClip, Inputs.Time, Layer);
    BlendInto(Pose, Layer, FMath::Max(Settings.ZombieArmReach, Borrowed) * (1 - Inputs.ProneAlpha), Bones->Arms);
}

void FVornAnimInstanceProxy::AddProne(FPose& Pose)
{
    if (Inputs.ProneAlpha <= 0 || !Clips.ProneIdleClip)
        return;
    // This must come before the transition is sampled, because SampleStance may use Part for
    // itself.
    SampleStance(Clips.ProneIdleClip, Clips.ProneCrawlSet, Inputs.GroundSpeed / FullCrawlSpeed, Layer);

    const UAnimSequence* Transition = Inputs.bProne ? Clips.StandToProneClip : Clips.ProneToStandClip;
    if (!Transition || Inputs.ProneAlpha >= 1)
        return BlendInto(Pose, Layer, Inputs.ProneAlpha);

    // Progress runs from 0 to 1 both ways, although ProneAlpha falls while getting up.
    const double Progress = Inputs.bProne ? Inputs.ProneAlpha : 1 - Inputs.ProneAlpha;
    const double Begun = FMath::SmoothStep(0, TransitionTakesOver, Progress);
    const double Ending = FMath::SmoothStep(TransitionHandsOver, 1, Progress);
    Sampler->SampleAtFraction(Transition, Progress, Part);
    // Part goes between transition and prone pose, then the result over the upright one. Going
    // down at ProneAlpha 0.9, Begun is 1 and Ending 0.5, so transition and prone pose share the
    // figure equally. Getting up swaps the roles: the prone pose gives way first, and the upright
    // one returns last. In the middle, either way, only the transition shows.
    BlendInto(Part, Layer, Inputs.bProne ? Ending : 1 - Begun);
    BlendInto(Pose, Part, Inputs.bProne ? Begun : 1 - Ending);
}

// The arms take the hold, or the action, outright. The trunk takes only what the action adds to the hold, so that it
// keeps the bend that crouching and running give it.
void FVornAnimInstanceProxy::AddWeaponHold(FPose& Pose, double Weight)
{
    FPose& Hold = Layer;
    FPose& Action = Part;
    Sampler->SampleLooping(Clips.WeaponHoldClip, Inputs.Time, Hold);
    // The chest is steadied before the action bends the trunk; afterwards, this would pull the
    // action's own movement back towards the hold.
    StabilizeChest(Pose, Hold, Weight * Settings.WeaponStabilize);

    if (const double ActionWeight = SampleAction(/*bAimed=*/false, Action); ActionWeight > 0)
    {
        for (const int32 Bone : Bones->UpperBodyNoArms)
        {
            // This is the turn that leads from the hold to the action, so an action equal to the
            // hold adds nothing. If they differ by 15 degrees and the weights multiply to 0.5, the
            // trunk turns by 7.5.
            const FQuat Added = Action[Bone].Rotation * Hold[Bone].Rotation.Inverse();
            Pose[Bone].Rotation = FQuat::Slerp(FQuat::Identity, Added, ActionWeight * Weight) * Pose[Bone].Rotation;
        }
        // Weight is left out here because the next blend applies it to hold and action together.
        BlendInto(Hold, Action, ActionWeight, Bones->Arms);
    }
    BlendInto(Pose, Hold, Weight, Bones->Arms);
}

void FVornAnimInstanceProxy::StabilizeChest(FPose& Pose, FPose& Hold, double Weight) const
{
    if (Weight <= 0 || Bones->Spine02 == INDEX_NONE || Bones->Spine03 == INDEX_NONE)
        return;
    FComponentSpaceEditor Editor(Bones->Skeleton, Pose);
    const FQuat Wanted = FComponentSpaceEditor(Bones->Skeleton, Hold).GetRotation(Bones->Spine03);
    // The correction is split evenly between two joints for a softer bend: 20 degrees off at
    // weight 1 makes 10 for each. It is worked out before either turns, as the first turn would
    // change what is measured.
    const FQuat Half = FQuat::Slerp(FQuat::Identity, Wanted * Editor.GetRotation(Bones->Spine03).Inverse(), Weight / 2);
    Editor.Rotate(Bones->Spine02, Half);
    Editor.Rotate(Bones->Spine03, Half);
}

// Returns its weight; the pose is written only when that is above 0.
double FVornAnimInstanceProxy::SampleAction(bool bAimed, FPose& OutPose)
{
    const FVornActionPlayer& Action = Inputs.Action;
    // An action shows only to the caller that asks for its kind. Third person asks just for
    // unaimed ones, so aimed actions do not appear there.
    if (Action.GetWeight() <= 0 || Action.IsAimed() != bAimed)
        return 0;
    Sampler->Sample(Action.GetClip(), Action.GetTime(), OutPose);
    return Action.GetWeight();
}

void FVornAnimInstanceProxy::AddUpperBodyAction(FPose& Pose, double Scale)
{
    if (const double Weight = SampleAction(/*bAimed=*/false, Layer); Weight > 0)
        BlendInto(Pose, Layer, Weight * Scale, Bones->UpperBody);
}

void FVornAnimInstanceProxy::AddAim(FPose& Pose)
{
    if (Inputs.AdsAlpha <= 0 || (!Clips.AdsIdleClip && !Clips.AdsInClip))
        return;
    // AdsAlpha itself is the position in the raising clip, so lowering the sights plays it
    // backwards. At 1 the idle clip takes over; without one, the raising clip stays at its end.
    if (Clips.AdsInClip && (Inputs.AdsAlpha < 1 || !Clips.AdsIdleClip))
        Sampler->SampleAtFraction(Clips.AdsInClip, Inputs.AdsAlpha, Layer);
    else
        Sampler->SampleLooping(Clips.AdsIdleClip, Inputs.Time, Layer);
    // The aimed action is mixed into the aim layer first, so that it comes and goes with the aim.
    if (const double Weight = SampleAction(/*bAimed=*/true, Part); Weight > 0)
        BlendInto(Layer, Part, Weight);
    BlendInto(Pose, Layer, AimTakeOverRate * Inputs.AdsAlpha);
}

void FVornAnimInstanceProxy::AddClimb(FPose& Pose)
{
    if (!Inputs.ClimbClip)
        return;
    Sampler->Sample(Inputs.ClimbClip, Inputs.ClimbTime, Layer);
    BlendInto(Pose, Layer, Inputs.ClimbAlpha);
}
