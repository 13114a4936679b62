/*
 * Builds a chain of jointed bodies from a skeleton's pose and writes their motion back to it. The
 * constructor walks the bones in skeleton order, adding a limb, its body and a joint to the
 * nearest limb above. Step advances the simulation, then edits the local pose limb by limb. Limbs
 * and simulated bodies share their numbering, and parents precede children in both.
 */
#include "Engine/Animation/Ragdoll.h"

#include "Engine/Assets/PhysicsAsset.h"

#include <algorithm>

namespace
{
// In the bone's frame: X along the limb, and Z along its hinge if it has one.
FQuat GetJointAxes(const FBodySetup& Setup)
{
    // A body centred on its bone gives no direction along the limb, so the shape's own Z serves
    // instead.
    const FVector Along = Setup.Local.Location.IsNearlyZero() ? Setup.Local.Rotation.GetAxisZ() : Setup.Local.Location;
    // A hinge keeps its axis exactly as Z and lets X come as near the limb as that allows. Without
    // a hinge, the shortest turn will do.
    return Setup.HingeAxis.IsZero() ? FQuat::FindBetweenVectors(FVector::ForwardVector, Along)
                                    : FQuat::MakeFromZX(Setup.HingeAxis, Along);
}
} // namespace

FRagdoll::FRagdoll(const FSkeleton& InSkeleton, const UPhysicsAsset& Asset, const FPose& StartPose,
                   const FTransform& InComponentToWorld, const FRagdollSettings& Settings,
                   FSurroundingsQuery Surroundings)
    : Skeleton(InSkeleton), ComponentToWorld(InComponentToWorld),
      Simulation(std::move(Surroundings), ComponentToWorld.Location, Settings.MaxDepenetrationSpeed)
{
    // Start places the bodies and pivots; Reference gives the rotations from which the joint
    // limits are measured.
    FPose Start, Reference;
    Poses::ToComponentSpace(Skeleton, StartPose, Start);
    Poses::ToComponentSpace(Skeleton, Skeleton.ReferencePose, Reference);

    for (int32 Bone = 0; Bone < Skeleton.Num(); ++Bone)
    {
        const auto Setup = std::ranges::find(Asset.Bodies, Skeleton.Names[Bone], &FBodySetup::BoneName);
        if (Setup == Asset.Bodies.end())
            continue;
        // The parent is looked up before the limb joins the list, so a limb cannot find itself.
        // Setup points into the asset's Bodies, which must therefore outlive the ragdoll
        // unchanged.
        Limbs.push_back({Bone, &*Setup, FindLimbAbove(Bone)});
        // Shape to bone, bone to component, component to world.
        const int32 Limb = Simulation.AddBody(*Setup, Setup->Local * Start[Bone] * ComponentToWorld, Settings.Velocity);
        if (Limbs[Limb].Parent != INDEX_NONE)
            Simulation.AddJoint(MakeJoint(Limb, Start, Reference, Settings.GetJointLimits(Setup->BoneName)));
    }
}

int32 FRagdoll::FindLimbAbove(int32 Bone) const
{
    // Parents come first, so the last limb that the bone lies under is the nearest.
    for (int32 Limb = Num(Limbs) - 1; Limb >= 0; --Limb)
        if (Skeleton.IsUnder(Bone, Limbs[Limb].Bone))
            return Limb;
    // No bone above bears a body, so this limb gets no joint. With bodies on a spine and a head
    // but none on the neck between, the head would hang from the spine.
    return INDEX_NONE;
}

FRigidJoint FRagdoll::MakeJoint(int32 Limb, const FPose& Start, const FPose& Reference,
                                const FJointLimits& Limits) const
{
    const FLimb& Child = Limbs[Limb];
    const FLimb& Parent = Limbs[Child.Parent];
    const bool bHinge = !Child.Setup->HingeAxis.IsZero();
    const FQuat Axes = GetJointAxes(*Child.Setup);
    // A hinge's range lies to one side, while the joint's is centred on where its frames coincide.
    // Turning the parent's frame by a swing of 45 degrees makes 45 either way cover 0 to 90 from
    // the reference pose.
    const FQuat MidRange(FVector::UpVector, bHinge ? FMath::DegreesToRadians(Limits.SwingDegrees) : 0);

    // The pivot is where the pose has it, for a bone between the two bodies may have moved it.
    const FTransform InParentBone(Reference[Parent.Bone].Rotation.Inverse() * Reference[Child.Bone].Rotation * Axes *
                                      MidRange,
                                  Start[Parent.Bone].InverseTransformPosition(Start[Child.Bone].Location));
    // Both frames put the pivot at the child bone's origin, then are re-expressed relative to each
    // body's shape, as the simulation expects.
    return {.Parent = Child.Parent,
            .Child = Limb,
            .ParentFrame = InParentBone.GetRelativeTransform(Parent.Setup->Local),
            .ChildFrame = FTransform(Axes, FVector()).GetRelativeTransform(Child.Setup->Local),
            .SwingDegrees = Limits.SwingDegrees,
            .TwistDegrees = Limits.TwistDegrees,
            .bHinge = bHinge};
}

bool FRagdoll::Step(float DeltaSeconds, FPose& InOutPose)
{
    // The simulation may not be stepped without a body, so the empty case is tested first.
    if (Limbs.empty() || !Simulation.Step(DeltaSeconds))
        return false;

    FComponentSpaceEditor Editor(Skeleton, InOutPose);
    // Parents first: editing a bone carries those below it along, and each later limb then
    // corrects from where that left it.
    for (int32 Index = 0; Index < Num(Limbs); ++Index)
    {
        const FLimb& Limb = Limbs[Index];
        const FTransform Bone =
            (Limb.Setup->Local.Inverse() * Simulation.GetBodyTransform(Index)).GetRelativeTransform(ComponentToWorld);
        // Joints give a little under load. Taking only the rotation keeps that from stretching the skin.
        if (Limb.Parent == INDEX_NONE)
            Editor.Translate(Limb.Bone, Bone.Location - Editor.GetLocation(Limb.Bone));
        // The turn from the bone's present rotation to the body's; Rotate applies it on top of
        // what is there.
        Editor.Rotate(Limb.Bone, Bone.Rotation * Editor.GetRotation(Limb.Bone).Inverse());
    }
    return true;
}
