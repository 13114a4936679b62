/*
 * Adjusts poses that have already been built, in three separate ways. Correct layers small
 * rotations over the clips in component space, all through one editor: spine first, then recoil
 * and hit reactions, then either zombie variety or the prone weapon hold, and the feet after
 * everything that moves the hips. TurnOntoLadder swings the whole body by the pelvis, and
 * OffsetArms moves the root. The methods are const and keep nothing between calls, so the result
 * rests on the given pose and on Inputs, Settings, Clips and Bones.
 */
#include "Animation/VornAnimInstanceProxy.h"

namespace
{
constexpr double NegligibleDegrees = 0.01;
constexpr double NegligibleProne = 0.01;
constexpr double NegligibleFootAlpha = 0.001;
constexpr double KneePoleDistanceCm = 60;
constexpr FRotator TestFingerCurl(0, 0, 80);

// A bone and its part in a bend.
struct FShare
{
    int32 Bone;
    double Share;
};

// The threshold tests the whole bend and not each bone's part. A turned bone carries the bones
// below it, so shares add up along a chain, and a negative share takes back what a parent brought
// in.
void Bend(FComponentSpaceEditor& Editor, const FVector& Axis, double Degrees, std::initializer_list<FShare> Shares)
{
    if (FMath::Abs(Degrees) > NegligibleDegrees)
        for (const auto& [Bone, Share] : Shares)
            Editor.Rotate(Bone, FQuat(Axis, FMath::DegreesToRadians(Degrees * Share)));
}

// The axes, in the mesh's space, about which the actor pitches, yaws and rolls.
struct FActorAxes
{
    const FQuat& MeshRotation;
    // The signs are chosen so that a positive pitch lifts the forward direction, a positive yaw
    // turns it to the right and a positive roll lowers the right side.
    const FVector Pitch = MeshRotation.UnrotateVector(-FVector::RightVector);
    const FVector Yaw = MeshRotation.UnrotateVector(FVector::UpVector);
    const FVector Roll = MeshRotation.UnrotateVector(-FVector::ForwardVector);
};

FQuat GetFootTilt(const FVector& GroundNormal, double MaxDegrees, double Alpha)
{
    const FVector Axis = FVector::UpVector.Cross(GroundNormal).GetSafeNormal();
    // The clamp keeps a normal slightly longer than 1 from turning acos into NaN. A slope of 40
    // degrees with a limit of 30 and an alpha of 0.5 tilts the foot by 15. On level ground the
    // cross product is zero and there is no axis, hence the identity below.
    const double Radians =
        FMath::Min(std::acos(FMath::Clamp(GroundNormal.Z, -1, 1)), FMath::DegreesToRadians(MaxDegrees));
    return Axis.IsZero() ? FQuat::Identity : FQuat(Axis, Radians * Alpha);
}
} // namespace

void FVornAnimInstanceProxy::Correct(FPose& Pose) const
{
    // A climb at full weight leaves the pose untouched, finger curl included. Below that the spine
    // bends fade with the climb, while recoil and hit reactions do not.
    if (Inputs.ClimbAlpha >= 1)
        return;
    FComponentSpaceEditor Editor(Bones->Skeleton, Pose);
    TurnSpine(Editor);
    AddReactions(Editor);
    if (Inputs.bZombieAnims)
        AddZombieVariety(Editor);
    else if (Inputs.ProneAlpha > NegligibleProne)
        LayWeaponInLeftHand(Editor);
    // A turn on the spot needs this even when foot placement has faded out, because the stepping
    // feet are lifted there too.
    if (Inputs.Feet.FootAlpha > NegligibleFootAlpha || Inputs.TurnProgress > 0)
        PlaceFeet(Editor);

    for (const int32 Finger : Bones->TestFingers)
        Pose[Finger].Rotation = Pose[Finger].Rotation * TestFingerCurl.Quaternion();
}

// The legs point at the ladder while the view may look elsewhere: as the climb clip takes over, the whole body turns
// with them, about the capsule's axis.
void FVornAnimInstanceProxy::TurnOntoLadder(FPose& Pose) const
{
    const double Degrees = Inputs.BodyYawOffset * Inputs.ClimbAlpha;
    // The share of the yaw applied here grows with ClimbAlpha just as the hips' share in TurnSpine
    // shrinks.
    if (!Inputs.ClimbClip || FMath::Abs(Degrees) <= NegligibleDegrees || Bones->Pelvis == INDEX_NONE)
        return;
    FComponentSpaceEditor Editor(Bones->Skeleton, Pose);
    const FQuat Turn(FActorAxes{Inputs.MeshRotation}.Yaw, FMath::DegreesToRadians(Degrees));
    const FVector Hips = Editor.GetLocation(Bones->Pelvis) - Inputs.ActorOriginInMesh;
    Editor.Rotate(Bones->Pelvis, Turn);
    // Rotating the pelvis leaves it where it is, so this adds the path it would take around the
    // capsule's axis. Hips at (10, 0, 90) turned by 90 degrees about Z shift by (-10, 10, 0).
    Editor.Translate(Bones->Pelvis, Turn.RotateVector(Hips) - Hips);
}

void FVornAnimInstanceProxy::TurnSpine(FComponentSpaceEditor& Editor) const
{
    const FVornAnimBones& B = *Bones;
    const FActorAxes Axes{Inputs.MeshRotation};
    const double Free = 1 - Inputs.ClimbAlpha;
    // Hip yaw and lean vanish when prone, but the aim pitch below uses Free and is merely scaled
    // down.
    const double Upright = (1 - Inputs.ProneAlpha) * Free;

    // The hips turn with the legs and the spine turns back, so that the chest keeps facing the view.
    Bend(Editor, Axes.Yaw, Inputs.BodyYawOffset * Upright,
         {{B.Pelvis, 1}, {B.Spine01, -0.5}, {B.Spine02, -0.3}, {B.Spine03, -0.2}});
    // With the default settings a full lean of 24 degrees puts 8 on each spine bone, and the head
    // takes back 8.4 of them, ending at 15.6.
    Bend(Editor, Axes.Roll, Inputs.LeanAmount * Settings.LeanSpineDegrees * Upright,
         {{B.Spine01, 1.0 / 3}, {B.Spine02, 1.0 / 3}, {B.Spine03, 1.0 / 3}, {B.Head, -Settings.LeanHeadCounter}});
    Bend(Editor, Axes.Pitch, Inputs.AimPitch * FMath::Lerp(1.0, Settings.ProneAimPitchScale, Inputs.ProneAlpha) * Free,
         {{B.Spine01, Settings.AimPitchSpine01},
          {B.Spine02, Settings.AimPitchSpine02},
          {B.Spine03, Settings.AimPitchSpine03},
          {B.Neck, Settings.AimPitchNeck},
          {B.Head, Settings.AimPitchHead}});
}

void FVornAnimInstanceProxy::AddReactions(FComponentSpaceEditor& Editor) const
{
    const FVornAnimBones& B = *Bones;
    Bend(Editor, FActorAxes{Inputs.MeshRotation}.Pitch, Inputs.RecoilAlpha * Settings.TPRecoilDegrees,
         {{B.Spine03, 1}});
    // HitAxis is already in the mesh's axes and needs no conversion. The shares add up to 1.3, so
    // a hit of 9 degrees moves the head by 11.7 in total.
    Bend(Editor, Inputs.HitAxis, Inputs.HitReactAngle, {{B.Spine02, 0.4}, {B.Spine03, 0.4}, {B.Head, 0.5}});
}

void FVornAnimInstanceProxy::AddZombieVariety(FComponentSpaceEditor& Editor) const
{
    const FVornAnimBones& B = *Bones;
    const FActorAxes Axes{Inputs.MeshRotation};
    // Negative shares make a positive lean tip the chest forwards, against the direction of a
    // positive aim pitch.
    Bend(Editor, Axes.Pitch, Clips.Variety.ZombieLean, {{B.Spine02, -0.5}, {B.Spine03, -0.5}});
    Bend(Editor, Axes.Roll, Clips.Variety.ZombieHeadTilt, {{B.Head, 1}});
    Bend(Editor, Axes.Pitch, Clips.Variety.ZombieArmRaise, {{B.ClavicleLeft, 1}, {B.ClavicleRight, 1}});
}

// One prone clip serves all weapons, so the barrel is pointed at wherever that clip has the left hand.
void FVornAnimInstanceProxy::LayWeaponInLeftHand(FComponentSpaceEditor& Editor) const
{
    if (Bones->HandLeft == INDEX_NONE || Bones->HandRight == INDEX_NONE || Bones->Weapon == INDEX_NONE)
        return;
    const FTransform Weapon = Editor.Get(Bones->Weapon);
    const FVector ToHand = (Editor.GetLocation(Bones->HandLeft) - Weapon.Location).GetSafeNormal();
    // A hand exactly at the weapon's origin gives no direction, and the clip's rotation stays.
    // Otherwise the weapon turns about its own origin, by half the angle at a ProneAlpha of 0.5.
    if (!ToHand.IsZero())
        Editor.Rotate(Bones->Weapon,
                      FQuat::Slerp(FQuat::Identity, FQuat::FindBetweenVectors(Weapon.Rotation.GetAxisX(), ToHand),
                                   Inputs.ProneAlpha));
}

void FVornAnimInstanceProxy::PlaceFeet(FComponentSpaceEditor& Editor) const
{
    const auto& Legs = Bones->Legs;
    if (Bones->Pelvis == INDEX_NONE || Legs[0].Foot == INDEX_NONE || Legs[1].Foot == INDEX_NONE)
        return;

    // The offsets count from where the clips have the feet, before the pelvis takes them down with it.
    const FVornFootPlacement& Feet = Inputs.Feet;
    const double Drop = Feet.FootAlpha * Feet.PelvisOffset;
    Editor.Translate(Bones->Pelvis, FVector::UpVector * Drop);
    for (int32 Side = 0; Side < Num(Legs); ++Side)
    {
        const FVornFootPlacement::FFoot& Ground = Feet.Sides[Side];
        // The feet have already moved with the pelvis, so Drop is taken off again. With the pelvis
        // at -10, a foot whose offset is -10 rises by 0, and one whose offset is 0 rises by 10,
        // which bends its knee.
        const double Rise = Feet.FootAlpha * Ground.Offset + GetTurnStepLift(Side) - Drop;
        SolveLegIK(Editor, Legs[Side], Editor.GetLocation(Legs[Side].Foot) + FVector::UpVector * Rise);
        Editor.Rotate(Legs[Side].Foot, GetFootTilt(Ground.Normal, Settings.MaxFootAngle, Feet.FootAlpha));
    }
}

// In a turn to the right the left foot steps first.
double FVornAnimInstanceProxy::GetTurnStepLift(int32 Side) const
{
    // Each foot has one half of the turn. Turning right at a progress of 0.25, side 0 has a Step
    // of 0.5 and is at full height, while side 1 has -0.5 and stays down; at 0.75 they swap.
    const bool bStepsSecond = (Side == 1) == (Inputs.TurnDirection > 0);
    const double Step = 2 * Inputs.TurnProgress - (bStepsSecond ? 1 : 0);
    return Step > 0 && Step < 1 ? std::sin(Pi * Step) * Settings.TurnStepHeight : 0;
}

void FVornAnimInstanceProxy::SolveLegIK(FComponentSpaceEditor& Editor, const FVornAnimBones::FLeg& Leg,
                                        const FVector& Target) const
{
    const FVector Knee = Editor.GetLocation(Leg.Calf);
    FVector Outward = Knee - (Editor.GetLocation(Leg.Thigh) + Editor.GetLocation(Leg.Foot)) / 2;
    // A straight leg does not tell which way it bends.
    if (Outward.SizeSquared() < 1)
        Outward = Inputs.MeshRotation.UnrotateVector(FVector::ForwardVector);
    // The pole lies beyond the knee on the side to which it already bends, so the solved leg keeps
    // bending that way.
    Editor.SolveTwoBoneIK(Leg.Thigh, Leg.Calf, Leg.Foot, Target, Knee + Outward.GetSafeNormal() * KneePoleDistanceCm);
}

void FVornAnimInstanceProxy::OffsetArms(FPose& Pose) const
{
    // ArmRotation is given in the actor's axes: this goes from mesh to actor axes, turns, and goes
    // back.
    const FQuat Turn = Inputs.MeshRotation.Inverse() * Inputs.ArmRotation.Quaternion() * Inputs.MeshRotation;
    const FVector& Pivot = Inputs.ActorOriginInMesh;
    // Subtracting the turned pivot makes the turn go about Pivot instead of the mesh's origin.
    // Moving the root carries every other bone along.
    Pose.front() = Pose.front() * FTransform(Turn, Pivot - Turn.RotateVector(Pivot) +
                                                       Inputs.MeshRotation.UnrotateVector(Inputs.ArmOffset));
}
