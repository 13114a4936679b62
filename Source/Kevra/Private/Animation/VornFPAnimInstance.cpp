/*
 * Works out how far the first-person arms stray from their clips and leaves the result in
 * Inputs.ArmOffset and Inputs.ArmRotation. UpdateMotion advances the walk cycle first, because the
 * bob is a wave of that phase. UpdateArmMotion then runs sway, carry and recoil before it adds
 * them up, since the sum reads the members that those three have just changed. Most of these
 * members ease towards a target from one update to the next, while a landing or a shot makes its
 * value jump.
 */
#include "Animation/VornFPAnimInstance.h"

#include "Animation/VornAnimInstanceProxy.h"
#include "Animation/VornAnimMath.h"
#include "Engine/Core/Random.h"

#include <utility>

namespace
{
constexpr double WalkClipSpeed = 300;
constexpr double MinWalkRate = 0.5, MaxWalkRate = 1.6;
constexpr double FullMotionSpeed = 480;
constexpr double MaxViewDegreesPerSecond = 720;

// One way in which the arms trail a motion: so much for each unit of it, up to a limit.
struct FTrail
{
    // The limit holds in both directions: for RollOfYaw, 400 degrees a second give 2 degrees of
    // roll, while 720 would give 3.6 and are held at 3.
    double operator()(double Motion) const { return FMath::Clamp(Motion * Gain, -Limit, Limit); }

    double Gain;
    double Limit;
};

// Of the view's turning, in degrees a second.
constexpr FTrail RollOfYaw{0.005, 3}, SideOfYaw{-0.005, 1.8}, HeightOfPitch{-0.004, 1.2};
// Of the figure's speed, as a share of a full run.
constexpr FTrail RollOfStrafe{2.5, 2.5}, SideOfStrafe{-0.8, 0.8}, DepthOfRun{-0.6, 0.6};
constexpr double PitchSwayShare = 0.7;
constexpr double AirLiftCm = 0.8;

constexpr double LandDipInterpSpeed = 7, BobInterpSpeed = 6, StanceInterpSpeed = 8;
constexpr double LandDipDegreesPerCm = 0.9;
constexpr double CrouchedBobScale = 0.7;
constexpr double MaxStackedKicks = 3;

double GetTurnRate(double From, double To, double DeltaSeconds)
{
    // The difference goes the short way round, so a turn from 179 to -179 degrees counts as 2 and
    // not as 358. The time step must be above 0, which UpdateMotion sees to.
    return FMath::Clamp(FMath::FindDeltaAngleDegrees(From, To) / DeltaSeconds, -MaxViewDegreesPerSecond,
                        MaxViewDegreesPerSecond);
}
} // namespace

FVornClipSet UVornFPAnimInstance::LoadClips(const FVornClipKey& Key) const
{
    return FVornClipSet::ForArms(Key);
}

void UVornFPAnimInstance::BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const
{
    Builder.EvaluateFirstPerson(OutPose);
}

void UVornFPAnimInstance::UpdateMotion(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    Inputs.AdsAlpha = Inputs.bZombieAnims ? 0 : Subject.AimAlpha;
    if (const UAnimSequence* Walk = Inputs.Clips.WeaponWalkClip; Walk && Walk->GetPlayLength() > 0)
    {
        // The lower bound keeps the phase moving at half rate even when the figure stands still;
        // the bob then vanishes through BobWeight, not through a halted wave. At a speed of 450
        // the rate is 1.5.
        const double Rate = FMath::Clamp(Inputs.GroundSpeed / WalkClipSpeed, MinWalkRate, MaxWalkRate);
        Inputs.CyclePhase = FMath::Frac(Inputs.CyclePhase + DeltaSeconds * Rate / Walk->GetPlayLength());
    }
    // A step of zero length would divide by zero in GetTurnRate. Skipping it also leaves a shot's
    // flag set for the next update.
    if (DeltaSeconds > 0)
        UpdateArmMotion(Subject, DeltaSeconds);
}

void UVornFPAnimInstance::UpdateArmMotion(const FVornAnimSubject& Subject, double DeltaSeconds)
{
    const double Aim = FMath::Clamp(Subject.AimAlpha, 0, 1);
    const double SwayScale = FMath::Lerp(1.0, Settings.FPSwayAdsScale, Aim);
    UpdateSway(Subject, SwayScale, DeltaSeconds);
    UpdateCarry(Subject, Aim, DeltaSeconds);
    UpdateRecoil(Aim, DeltaSeconds);

    // The arms swing to each side once in a stride, and dip at both ends of the swing.
    const double Wave = std::sin(2 * Pi * Inputs.CyclePhase);
    // At phase 0 the wave is 0 and the height is +1 times FPBobVertical; at 0.25 and 0.75 it is 1
    // and -1, and the height is -1 times FPBobVertical both times.
    const FVector Bob(0, Wave * Settings.FPBobLateral, (1 - 2 * FMath::Abs(Wave)) * Settings.FPBobVertical);
    // SwayOffset and SwayRotation already contain this scale, but LandDip does not, so it is
    // applied here, once for both the drop and the pitch.
    const double Dip = LandDip * SwayScale;
    Inputs.ArmOffset = FPOffsetStance + SwayOffset + Bob * BobWeight - FVector(RecoilBack.Value, 0, Dip);
    Inputs.ArmRotation = SwayRotation + FRotator(RecoilPitch.Value - LandDipDegreesPerCm * Dip, 0,
                                                 RecoilRoll.Value + Wave * Settings.FPBobRoll * BobWeight);
}

void UVornFPAnimInstance::UpdateSway(const FVornAnimSubject& Subject, double Scale, double DeltaSeconds)
{
    const FRotator& View = Subject.ViewRotation;
    // On the first update there is no earlier view, so the current one stands in for it and the
    // turn rates are 0 instead of a jerk.
    const FRotator LastView = std::exchange(LastViewRotation, View).value_or(View);
    const double YawRate = GetTurnRate(LastView.Yaw, View.Yaw, DeltaSeconds);
    const double PitchRate = GetTurnRate(LastView.Pitch, View.Pitch, DeltaSeconds);
    const FVector Pace = Subject.GetLocalVelocity() / FullMotionSpeed;

    const FTrail YawOfYaw{-Settings.FPSwayYaw, Settings.FPSwayMaxDegrees};
    const FTrail PitchOfPitch{-Settings.FPSwayPitch, PitchSwayShare * Settings.FPSwayMaxDegrees};
    const FRotator Rotation(PitchOfPitch(PitchRate), YawOfYaw(YawRate), RollOfYaw(YawRate) + RollOfStrafe(Pace.Y));
    const FVector Offset(DepthOfRun(Pace.X), SideOfYaw(YawRate) + SideOfStrafe(Pace.Y),
                         HeightOfPitch(PitchRate) + (Subject.bInAir ? AirLiftCm : 0));
    // The scale applies to the target and not to the smoothed value, so a change of aim eases in
    // as well.
    SwayRotation = FMath::RInterpTo(SwayRotation, Rotation * Scale, DeltaSeconds, Settings.FPSwayInterp);
    SwayOffset = FMath::VInterpTo(SwayOffset, Offset * Scale, DeltaSeconds, Settings.FPSwayInterp);
}

void UVornFPAnimInstance::UpdateCarry(const FVornAnimSubject& Subject, double Aim, double DeltaSeconds)
{
    // The exchange returns the previous state, so this holds only in the one update in which the
    // figure touches down. The dip starts at full depth and begins to fade in the line below.
    if (std::exchange(bAirborne, Subject.bInAir) && !Subject.bInAir)
        LandDip = Settings.FPLandDip;
    LandDip = FMath::FInterpTo(LandDip, 0, DeltaSeconds, LandDipInterpSpeed);

    // Unaimed and crouched at a speed of 240 this is 0.5 * 1 * 0.7 = 0.35. Above 480 the bob grows
    // no further.
    const double Bob = FMath::Min(Inputs.GroundSpeed / FullMotionSpeed, 1) *
                       FMath::Lerp(1.0, Settings.FPBobAdsScale, Aim) * (Subject.bCrouched ? CrouchedBobScale : 1);
    BobWeight = FMath::FInterpTo(BobWeight, Subject.bInAir ? 0 : Bob, DeltaSeconds, BobInterpSpeed);

    FVector Stance = Settings.FPHipOffset + Settings.FPProneOffset * Subject.ProneAlpha;
    // From halfway into prone the crouch offset is left out, so that it does not add to most of
    // the prone one.
    if (Subject.bCrouched && Subject.ProneAlpha < 0.5f)
        Stance += Settings.FPCrouchOffset;
    // Aimed, the sights must stand on the line of fire in every stance.
    FPOffsetStance = FMath::VInterpTo(FPOffsetStance, Stance * (1 - Aim), DeltaSeconds, StanceInterpSpeed);
}

void UVornFPAnimInstance::UpdateRecoil(double Aim, double DeltaSeconds)
{
    // The exchange stands first so that the flag is cleared even with zombie animations; otherwise
    // an old shot would kick once they end. Several shots between two updates make one kick.
    if (std::exchange(bFiredSinceUpdate, false) && !Inputs.bZombieAnims)
    {
        const double Scale =
            Settings.GetFPRecoilScale(ClipKey.Weapon) * FMath::Lerp(1.0, Settings.FPRecoilAdsScale, Aim);
        const auto Kick = [](FSpring& Spring, double Amount) {
            // Rapid fire piles up to three kicks: a value of 2.5 kicks goes to 3, not 3.5. The
            // spring's velocity is left as it was.
            Spring.Value = FMath::Min(Spring.Value + Amount, MaxStackedKicks * Amount);
        };
        Kick(RecoilPitch, Scale * Settings.FPRecoilPitch);
        Kick(RecoilBack, Scale * Settings.FPRecoilBack);
        RecoilRoll.Value += Scale * Settings.FPRecoilRoll * (FMath::RandBool() ? 1 : -1);
    }
    // The springs step in every arm update, with or without a shot, since a kick has to play out
    // over the updates that follow it.
    for (FSpring* Spring : {&RecoilPitch, &RecoilBack, &RecoilRoll})
        VornAnim::SpringStep(Spring->Value, Spring->Velocity, Settings.FPRecoilStiffness, Settings.FPRecoilDamping,
                             DeltaSeconds);
}
