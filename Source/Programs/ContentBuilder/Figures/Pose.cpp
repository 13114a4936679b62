/*
 * Turns a figure's pose, given by hips, chest, head, hands and feet, into a local transform for
 * each bone. FSolver places the bones in figure space from the pelvis outwards and finds elbows
 * and knees from where the hands and ankles have to be. Solve then makes the results relative to
 * their parents. The Mix functions blend the poses before solving, so hands and feet move between
 * their targets instead of following from blended joint angles.
 */
#include "Figures/Pose.h"

using namespace Skeleton;

namespace
{
constexpr FVector WristToFist(0, -3, -8.3);
// Limbs never lock quite straight, where the bend would flip.
constexpr double MaxReachShare = 0.995;

// A joint's offset from its parent, so the upper arm's length is LengthOf of the lower arm.
double LengthOf(int32 Bone)
{
    return GetJoints()[Bone].Local.Location.Size();
}

FQuat Turn(const FVector& Axis, double Degrees)
{
    return FQuat(Axis, FMath::DegreesToRadians(Degrees));
}

// Places bones in figure space, each after its parent.
class FSolver
{
public:
    // Filled parent first: Place reads the parent's entry without checking that it has been set.
    std::array<FTransform, BoneCount> Placed;

    // Rotation is in figure space, not relative to the parent; the parent decides just the
    // location.
    void Place(int32 Bone, const FQuat& Rotation)
    {
        const FJoint& Joint = GetJoints()[Bone];
        Placed[Bone] = {Rotation, Placed[Joint.Parent].TransformPosition(Joint.Local.Location)};
    }

    void PlaceSpine(const FFigurePose& Pose)
    {
        Placed[Pelvis] = Pose.Hips;
        // The turn from hips to chest is shared out, 0.3 at Spine1, 0.65 at Spine2 and the whole
        // at Spine3, so the back curves instead of breaking at one joint.
        Place(Spine1, FQuat::Slerp(Pose.Hips.Rotation, Pose.Chest, 0.3));
        Place(Spine2, FQuat::Slerp(Pose.Hips.Rotation, Pose.Chest, 0.65));
        Place(Spine3, Pose.Chest);
        Place(Neck, FQuat::Slerp(Pose.Chest, Pose.Head, 0.4));
        Place(Head, Pose.Head);
    }

    void PlaceArm(const FArmPose& Arm, ESide Side)
    {
        const int32 Upper = Bone(UpperArm, Side), Lower = Bone(LowerArm, Side), Wrist = Bone(Hand, Side);
        const FVector Target = Arm.Hand.GetWrist(Side);
        Place(Bone(Clavicle, Side), Placed[Spine3].Rotation);
        // Placed unturned just to learn where the shoulder is; Bend sets the real rotation.
        Place(Upper, {});

        // The shoulder follows a hand that reaches too far.
        FVector Shoulder = Arm.Shoulder.value_or(Placed[Upper].Location);
        // Pulls the shoulder towards the hand until it is within 98% of the arm's length. With an
        // arm of 50, a shoulder 55 away moves by 6. The share is below MaxReachShare, so Bend can
        // still reach the wrist's target.
        Shoulder = Target + (Shoulder - Target).GetClampedToMaxSize((LengthOf(Lower) + LengthOf(Wrist)) * 0.98);
        // Moving the clavicle carries the shoulder along, because Bend places the upper arm from
        // it again.
        Placed[Bone(Clavicle, Side)].Location += Shoulder - Placed[Upper].Location;
        Bend(Upper, Lower, Wrist, Target, Arm.Elbow, -1);

        const FQuat& Fist = Arm.Hand.Fist.Rotation;
        Place(Wrist, Fist);
        // Tilts the fist's rotation until its Z axis lies along the forearm. The twist bone thus
        // follows the roll of the hand but not the bend of the wrist.
        Place(Bone(ForearmTwist, Side),
              FQuat::FindBetweenVectors(Fist.GetAxisZ(), Placed[Lower].Rotation.GetAxisZ()) * Fist);
        PlaceFingers(Arm.Hand.Shape, Fist, Side);
    }

    void PlaceLeg(const FLegPose& Leg, ESide Side)
    {
        Bend(Bone(Thigh, Side), Bone(Calf, Side), Bone(Foot, Side), Leg.Ankle.Location, Leg.Knee, 1);
        Place(Bone(Foot, Side), Leg.Ankle.Rotation);
        // A first placement, to find how high the toes are and how they point; the last line
        // places them again.
        Place(Bone(Ball, Side), Leg.Ankle.Rotation);

        // Toes that would dig into the ground lie flat on it.
        const FTransform& Toes = Placed[Bone(Ball, Side)];
        const FVector Ahead = Toes.Rotation.GetAxisX();
        // Toes that point downwards are levelled gradually, from not at all at height 8 to fully
        // at 3. At 5.5, toes pitched down by 40 degrees are turned back by 20. The inner limit of
        // 1 protects asin from rounding errors.
        const double Flatness = Ahead.Z < 0 ? FMath::MapRangeClamped(8, 3, 0, 1, Toes.Location.Z) : 0;
        const double Degrees = std::min(FMath::RadiansToDegrees(std::asin(std::min(-Ahead.Z, 1.0))), 50.0);
        Place(Bone(Ball, Side), Leg.Ankle.Rotation * Turn({0, 1, 0}, -Degrees * Flatness));
    }

private:
    // Facing is 1 for a joint that points forwards at rest, a knee, and -1 for an elbow.
    void Bend(int32 Upper, int32 Lower, int32 End, const FVector& Target, const FVector& Hint, double Facing)
    {
        Place(Upper, {});
        const double A = LengthOf(Lower), B = LengthOf(End);
        const FVector Offset = Target - Placed[Upper].Location;
        // The upper limit keeps some bend in the limb, so that Out still shows where the joint
        // goes. A target further away is not reached.
        const double Reach = std::clamp(Offset.Size(), 5.0, (A + B) * MaxReachShare);
        const FVector Line = Offset.GetSafeNormal();
        const FVector Out = Hint.ProjectOnToPlane(Line).GetSafeNormal();
        // Law of cosines: how far along the line to the target the joint lies. With A 30, B 40 and
        // Reach 50, Along is 18 and the joint stands 24 out from the line. Hint must not run
        // parallel to that line, or Out has no direction.
        const double Along = (A * A - B * B + Reach * Reach) / (2 * Reach);
        const FVector Joint = Line * Along + Out * std::sqrt(A * A - Along * Along);

        // Facing undoes the opposite bends of knee and elbow, so a limb hanging straight down
        // keeps its rest orientation, with X forwards. Bones run along their own negative Z.
        const FVector Hinge = Out.Cross(Line) * Facing;
        const auto Pointing = [&](const FVector& Down) { return FQuat::FromAxes(Down.Cross(Hinge), Hinge, -Down); };
        Place(Upper, Pointing(Joint / A));
        Place(Lower, Pointing((Line * Reach - Joint) / B));
    }

    void PlaceFingers(const FHandShape& Shape, const FQuat& Fist, ESide Side)
    {
        for (const ELimb Finger : Fingers)
        {
            const bool bIndex = Finger == Index;
            const double Curl = -SignOf(Side) * (bIndex ? Shape.IndexCurl : Shape.Curl);
            const double Hook = bIndex ? Shape.IndexHook : 0;
            // A finger takes two successive bones, so subtracting 1 centres the fan beyond Middle,
            // which itself turns by minus half of Spread.
            const FQuat Fanned = Fist * Turn({0, 1, 0}, Shape.Spread * (Finger - Middle - 1) / 2);
            Place(Bone(Finger, Side), Fanned * Turn({1, 0, 0}, Curl * 0.9));
            // Turned from the fan, not from the nearer joint, so the angles don't add up. A curl
            // of 40 degrees gives 36 and 82, a bend of 46 between the two.
            Place(Bone(Finger + 1, Side), Fanned * Turn({1, 0, 0}, Curl * 2.05 - SignOf(Side) * Hook));
        }
        const FVector AtRest = GetJoints()[Bone(ThumbTip, Side)].Local.Location;
        // Both thumb bones are turned from the same rest direction, as the tip continues the line
        // of the thumb.
        Place(Bone(Thumb, Side), Fist * FQuat::FindBetweenVectors(AtRest, OnSide(Shape.Thumb, Side)));
        Place(Bone(ThumbTip, Side), Fist * FQuat::FindBetweenVectors(AtRest, OnSide(Shape.ThumbTip, Side)));
    }
};
} // namespace

FHandPose FHandPose::Holding(const FVector& Point, const FVector& Thumbward, const FVector& Knuckleward,
                             const FHandShape& Shape)
{
    return {{FQuat::MakeFromXZ(Thumbward, -Knuckleward), Point}, Shape};
}

FVector FHandPose::GetWrist(ESide Side) const
{
    // Steps back from the middle of the fist to the wrist, since poses say where the hand grips
    // while Bend needs the wrist.
    return Fist.TransformPosition(-OnSide(WristToFist, Side));
}

FTransform FFigurePose::GetCollar() const
{
    FSolver Solver;
    // The collar depends on the spine alone, so no limbs are solved for it.
    Solver.PlaceSpine(*this);
    return {Chest, Solver.Placed[Neck].Location};
}

FLocalPose FFigurePose::Solve() const
{
    FSolver Solver;
    // Comes before the limbs, which hang from Spine3 and Pelvis.
    Solver.PlaceSpine(*this);
    for (const ESide Side : Sides)
    {
        Solver.PlaceArm(Arms[Side], Side);
        Solver.PlaceLeg(Legs[Side], Side);
    }
    Solver.Placed[WeaponSocket] = Weapon.value_or(Arms[Right].Hand.Fist);

    // Bones ahead of Pelvis are not touched by the loop and keep FigureToMesh, which carries the
    // whole figure into mesh space.
    FLocalPose Pose(BoneCount, FigureToMesh());
    for (int32 Bone = Pelvis; Bone <= WeaponSocket; ++Bone)
        Pose[Bone] = Solver.Placed[Bone].GetRelativeTransform(Solver.Placed[GetJoints()[Bone].Parent]);
    // Qualified, because the pose's own members hide the bones of the same name.
    Pose[Skeleton::Magazine] = Magazine;
    Pose[Skeleton::NewMagazine] = NewMagazine;
    return Pose;
}

FHandPose Mix(const FHandPose& From, const FHandPose& To, double Alpha)
{
    const FHandShape &A = From.Shape, &B = To.Shape;
    // Filled by position, so the values have to follow the order of FHandShape's fields.
    return {Mix(From.Fist, To.Fist, Alpha),
            {Mix(A.Curl, B.Curl, Alpha), Mix(A.IndexCurl, B.IndexCurl, Alpha), Mix(A.Spread, B.Spread, Alpha),
             Mix(A.Thumb, B.Thumb, Alpha), Mix(A.ThumbTip, B.ThumbTip, Alpha), Mix(A.IndexHook, B.IndexHook, Alpha)}};
}

FFigurePose Mix(const FFigurePose& From, const FFigurePose& To, double Alpha)
{
    // What isn't blended below, such as the arms' Shoulder and the magazines, stays as in From at
    // any Alpha.
    FFigurePose Pose = From;
    Pose.Hips = Mix(From.Hips, To.Hips, Alpha);
    Pose.Chest = FQuat::Slerp(From.Chest, To.Chest, Alpha);
    Pose.Head = FQuat::Slerp(From.Head, To.Head, Alpha);
    for (const ESide Side : Sides)
    {
        Pose.Arms[Side].Hand = Mix(From.Arms[Side].Hand, To.Arms[Side].Hand, Alpha);
        Pose.Arms[Side].Elbow = Mix(From.Arms[Side].Elbow, To.Arms[Side].Elbow, Alpha);
        Pose.Legs[Side] = {Mix(From.Legs[Side].Ankle, To.Legs[Side].Ankle, Alpha),
                           Mix(From.Legs[Side].Knee, To.Legs[Side].Knee, Alpha)};
    }
    // If one pose has no weapon transform, its right fist stands in, so a weapon moves smoothly
    // out of the hand or into it. If neither has one, it stays unset and Solve uses the blended
    // fist.
    if (From.Weapon || To.Weapon)
        Pose.Weapon =
            Mix(From.Weapon.value_or(From.Arms[Right].Hand.Fist), To.Weapon.value_or(To.Arms[Right].Hand.Fist), Alpha);
    return Pose;
}
