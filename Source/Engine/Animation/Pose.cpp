/*
 * Blends local poses, converts them to component space and edits single bones there. The editor
 * stores no component-space copy: it climbs the parents on each read and writes the result back as
 * a local transform, so a later read already sees an earlier change. The two-bone solver is built
 * from these reads and rotations, and depends on that.
 */
#include "Engine/Animation/Pose.h"

FPose FPoseSnapshot::ToSkeleton(const FSkeleton& Skeleton) const
{
    FPose Result = Skeleton.ReferencePose;
    // Bones match by name, so the two skeletons may number them differently. BoneNames and Pose
    // must run parallel, as an index found in one is used in the other.
    for (int32 Bone = 0; Bone < Skeleton.Num(); ++Bone)
        if (const int32 Source = IndexOf(BoneNames, Skeleton.Names[Bone]); Source != INDEX_NONE)
            Result[Bone] = Pose[Source];
    return Result;
}

void Poses::BlendInto(FTransform& Target, const FTransform& Other, double Weight)
{
    if (Weight >= 1)
        Target = Other;
    else if (Weight > 0)
        Target = {FQuat::FastLerp(Target.Rotation, Other.Rotation, Weight),
                  FMath::Lerp(Target.Location, Other.Location, Weight), FMath::Lerp(Target.Scale, Other.Scale, Weight)};
}

void Poses::BlendInto(FPose& Target, const FPose& Other, double Weight)
{
    for (size_t Bone = 0; Bone < Target.size(); ++Bone)
        BlendInto(Target[Bone], Other[Bone], Weight);
}

void Poses::BlendInto(FPose& Target, const FPose& Other, double Weight, std::span<const int32> OnlyBones)
{
    // A bone listed twice is blended twice: at a weight of 0.5 it ends up three quarters of the
    // way.
    for (const int32 Bone : OnlyBones)
        BlendInto(Target[Bone], Other[Bone], Weight);
}

void Poses::ToComponentSpace(const FSkeleton& Skeleton, const FPose& Local, FPose& OutComponentSpace)
{
    OutComponentSpace.resize(Local.size());
    // Parents must come before their children, since a child builds on its parent's finished
    // entry.
    for (size_t Bone = 0; Bone < Local.size(); ++Bone)
    {
        const int32 Parent = Skeleton.Parents[Bone];
        OutComponentSpace[Bone] = Parent == INDEX_NONE ? Local[Bone] : Local[Bone] * OutComponentSpace[Parent];
    }
}

FTransform FComponentSpaceEditor::Get(int32 Bone) const
{
    FTransform Transform;
    // The left transform applies first, so each step up adds the parent on the right. A bone of -1
    // gives the identity, which serves as the parent of a root.
    for (; Bone != INDEX_NONE; Bone = Skeleton.Parents[Bone])
        Transform = Transform * Pose[Bone];
    return Transform;
}

FQuat FComponentSpaceEditor::GetRotation(int32 Bone) const
{
    FQuat Rotation;
    // Quaternions apply the right factor first, hence the opposite order to Get.
    for (; Bone != INDEX_NONE; Bone = Skeleton.Parents[Bone])
        Rotation = Pose[Bone].Rotation * Rotation;
    return Rotation;
}

void FComponentSpaceEditor::Rotate(int32 Bone, const FQuat& Rotation)
{
    if (Bone == INDEX_NONE)
        return;
    const FQuat Parent = GetRotation(Skeleton.Parents[Bone]);
    // In component space the bone's rotation is Parent * Local. Solving Parent * NewLocal =
    // Rotation * Parent * Local gives this product. Normalizing stops rounding errors from
    // building up over repeated edits.
    Pose[Bone].Rotation = (Parent.Inverse() * Rotation * Parent * Pose[Bone].Rotation).GetNormalized();
}

void FComponentSpaceEditor::Translate(int32 Bone, const FVector& Offset)
{
    // Location is stored in the parent's axes: under a parent turned 90 degrees about Z, an offset
    // along component Y becomes one along local X.
    if (Bone != INDEX_NONE)
        Pose[Bone].Location += Get(Skeleton.Parents[Bone]).InverseTransformVector(Offset);
}

void FComponentSpaceEditor::Aim(int32 Bone, int32 Child, const FVector& Target)
{
    const FVector Origin = GetLocation(Bone);
    Rotate(Bone, FQuat::FindBetweenVectors(GetLocation(Child) - Origin, Target - Origin));
}

void FComponentSpaceEditor::SolveTwoBoneIK(int32 Upper, int32 Middle, int32 End, const FVector& Target,
                                           const FVector& Pole)
{
    if (Upper == INDEX_NONE || Middle == INDEX_NONE || End == INDEX_NONE)
        return;
    // Read before the two Aim calls, which carry the end along and turn it.
    const FTransform EndBefore = Get(End);
    const FVector Root = GetLocation(Upper), Joint = GetLocation(Middle);
    const double UpperLength = FVector::Dist(Root, Joint), LowerLength = FVector::Dist(Joint, EndBefore.Location);
    const FVector Direction = (Target - Root).GetSafeNormal();
    if (Direction.IsZero() || UpperLength < KindaSmallNumber || LowerLength < KindaSmallNumber)
        return;

    // Only the part of the pole at right angles to the line to the target sets the bend. A pole on
    // that line gives none, so some perpendicular axis stands in.
    FVector Bend = (Pole - Root).ProjectOnToPlane(Direction).GetSafeNormal(), Unused;
    if (Bend.IsZero())
        Direction.FindBestAxisVectors(Bend, Unused);

    // The law of cosines gives how far along the line to the target the middle joint stands.
    const double Reach =
        FMath::Clamp(FVector::Dist(Root, Target), FMath::Abs(UpperLength - LowerLength), UpperLength + LowerLength);
    // With lengths 30 and 40 and a target 50 away, Along is (2500 + 900 - 1600) / 100 = 18 and
    // Aside is 24. A target 100 away is clamped to a reach of 70, giving 30 and 0: a straight
    // limb.
    const double Along = (FMath::Square(Reach) + FMath::Square(UpperLength) - FMath::Square(LowerLength)) / (2 * Reach);
    // At full stretch, rounding can push the difference just below zero, which the square root
    // must not see.
    const double Aside = std::sqrt(FMath::Max(FMath::Square(UpperLength) - FMath::Square(Along), 0));

    // The upper bone goes first because turning it moves the middle joint, from whose new place
    // the second Aim starts.
    Aim(Upper, Middle, Root + Direction * Along + Bend * Aside);
    Aim(Middle, End, Root + Direction * Reach);
    Rotate(End, EndBefore.Rotation * GetRotation(End).Inverse());
}
