/*
 * Builds a figure whose numbers the tests can work out by hand: each Add hangs a bone from its
 * parent and gives it a capsule from the bone's origin to its tip. A parent is looked up by name,
 * so it has to be added before its children. The mesh points to the physics asset beside it, so
 * the figure must outlive whatever uses its mesh.
 */
#pragma once

#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Assets/SkeletalMesh.h"

// A skeleton of human size with a body on every limb, standing on the origin and facing +Y. It has no skin.
struct FMannequin
{
    FMannequin()
    {
        Mesh.Skeleton.AddBone("root", INDEX_NONE, {});
        Add("pelvis", "root", {0, 0, 96}, {0, 0, 8}, 13, 12);
        Add("spine", "pelvis", {0, 0, 18}, {0, 0, 25}, 13, 24);
        Add("head", "spine", {0, 0, 44}, {0, 0, 12}, 10, 5);
        // X mirrors the limbs: the left upper arm sits at 21 and the right one at -21.
        for (const auto& [Side, X] : {std::pair<std::string, double>{"_l", 1}, {"_r", -1}})
        {
            Add("upperarm" + Side, "spine", {21 * X, 0, 32}, {6 * X, 0, -27}, 5, 2.5);
            Add("lowerarm" + Side, "upperarm" + Side, {6 * X, 0, -28}, {0, 0, -30}, 4, 2, {1, 0, 0});
            Add("thigh" + Side, "pelvis", {10 * X, 0, -4}, {0, 0, -40}, 8, 8);
            // The hinge is opposite to the elbow's, so knees bend the other way.
            Add("calf" + Side, "thigh" + Side, {0, 0, -43}, {0, 0, -38}, 6, 4, {-1, 0, 0});
            Add("foot" + Side, "calf" + Side, {0, 0, -43}, {0, 16, 0}, 4, 1);
        }
        Mesh.Sockets.push_back({"hat", Find("head"), FTransform(FVector(0, 0, 20))});
        // Comes after the last bone, so that the sizes agree.
        Mesh.InverseBindPose.resize(Mesh.Skeleton.Num());
        Mesh.PhysicsAsset = &Physics;
    }

    int32 Find(const FName& Bone) const { return Mesh.Skeleton.FindBone(Bone); }

    USkeletalMesh Mesh;
    UPhysicsAsset Physics;

private:
    void Add(const FName& Bone, const FName& Parent, const FVector& Offset, const FVector& Tip, float Radius,
             float MassKg, const FVector& Hinge = {})
    {
        Mesh.Skeleton.AddBone(Bone, Find(Parent), FTransform(Offset));
        // The capsule is turned from upright to the tip and centred halfway. A thigh with its tip
        // 40 below gets its centre at 20 below and a half length of 20.
        Physics.Bodies.push_back({.BoneName = Bone,
                                  .Shape = EBodyShape::Capsule,
                                  .Local = {FQuat::FindBetweenVectors(FVector::UpVector, Tip), Tip / 2},
                                  .Radius = Radius,
                                  .HalfLength = static_cast<float>(Tip.Size() / 2),
                                  .MassKg = MassKg,
                                  .HingeAxis = Hinge});
    }
};
