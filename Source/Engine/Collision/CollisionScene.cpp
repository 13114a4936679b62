/*
 * Keeps the bodies of a scene with their cached bounds and runs sweeps and box queries over them.
 * Bodies and BodyBounds are parallel arrays, so an index means the same body in both. A body is
 * held by address: it has to be passed to Update after it moves or changes shape, and to Remove
 * before it is destroyed. In a sweep, the bodies that pass the bounds and filter checks are tested
 * in turn with one shared tester.
 */
#include "Engine/Collision/CollisionScene.h"

#include "Engine/Collision/RayTests.h"
#include "Engine/Collision/SweepTester.h"

#include <algorithm>

namespace
{
// A shape that just touches a body must not be lost to rounding.
constexpr double BoundsPaddingCm = 0.01;

FSegment GetCapsuleAxis(const FCollisionBody& Body)
{
    // The half height includes the round ends: at 90 with a radius of 30, the axis ends lie 60
    // from the centre.
    const FVector HalfAxis = Body.Transform.Rotation.GetAxisZ() * (Body.Capsule.HalfHeight - Body.Capsule.Radius);
    return {Body.Transform.Location - HalfAxis, Body.Transform.Location + HalfAxis};
}

bool IsSound(const FSweep& Sweep)
{
    return Sweep.Start.IsFinite() && Sweep.Delta.IsFinite() && Sweep.GetExtent().IsFinite();
}
} // namespace

FBox FCollisionBody::GetBounds() const
{
    if (Mesh)
    {
        const FBox Local = Mesh->GetBounds();
        // An axis scaled to nearly nothing cannot be inverted, as the mesh's queries require, so
        // such a body gets an empty box.
        const bool bFlattened = Transform.Scale.GetAbs().GetMin() < SmallNumber;
        return Local.IsValid() && !bFlattened ? Transform.TransformBox(Local) : FBox();
    }
    if (Capsule.Radius <= 0)
        return {};

    const FSegment Axis = GetCapsuleAxis(*this);
    return (FBox(Axis.Start, Axis.Start) += Axis.End).ExpandBy(Capsule.Radius);
}

void FCollisionBody::Test(FSweepTester& Tester) const
{
    if (Mesh)
        Mesh->Test(Tester, Transform);
    else if (Capsule.Radius > 0)
        Tester.TestCapsule(GetCapsuleAxis(*this), Capsule.Radius);
}

FSweepHit FCollisionBody::Sweep(const FSweep& Sweep) const
{
    FSweepTester Tester(Sweep);
    if (IsSound(Sweep))
        Test(Tester);
    return Tester.GetHit();
}

bool FCollisionFilter::Accepts(const FCollisionBody& Body) const
{
    if (!ObjectTypes.Contains(Body.ObjectType) || (Channel && !Body.BlockedChannels.Contains(*Channel)))
        return false;
    // Null entries are skipped; otherwise one would match each body without an owner or a group.
    return std::ranges::none_of(Ignored, [&](const void* It) { return It && (It == Body.Owner || It == Body.Group); });
}

void FCollisionScene::Update(const FCollisionBody& Body)
{
    const size_t Index = std::ranges::find(Bodies, &Body) - Bodies.begin();
    if (Index == Bodies.size())
    {
        Bodies.push_back(&Body);
        BodyBounds.emplace_back();
    }
    BodyBounds[Index] = Body.GetBounds().ExpandBy(BoundsPaddingCm);
}

void FCollisionScene::Remove(const FCollisionBody& Body)
{
    const auto Found = std::ranges::find(Bodies, &Body);
    if (Found == Bodies.end())
        return;
    // The bounds go first, because erasing from Bodies invalidates Found.
    BodyBounds.erase(BodyBounds.begin() + (Found - Bodies.begin()));
    Bodies.erase(Found);
}

FSceneHit FCollisionScene::Sweep(const FSweep& Sweep, const FCollisionFilter& Filter) const
{
    if (!IsSound(Sweep))
        return {};

    FSweepTester Tester(Sweep);
    const FCollisionBody* HitBody = nullptr;
    const FBox Reach = Sweep.GetBounds();
    for (size_t Index = 0; Index < Bodies.size(); ++Index)
    {
        const FBox& Bounds = BodyBounds[Index];
        // The last check treats the sweep as its centre line and grows the bounds by its extent
        // instead. It drops bodies that the box around a long diagonal covers but the path misses.
        if (!Bounds.Intersect(Reach) || !Filter.Accepts(*Bodies[Index]) ||
            !RayTests::Box(Sweep.Start - Bounds.GetCenter(), Sweep.Delta, Bounds.GetExtent() + Sweep.GetExtent()))
            continue;

        // The revision tells whether this body changed the tester's hit, so HitBody ends up as the
        // last body that did.
        const int32 Revision = Tester.GetRevision();
        Bodies[Index]->Test(Tester);
        if (Tester.GetRevision() != Revision)
            HitBody = Bodies[Index];
    }
    return {Tester.GetHit(), HitBody};
}

void FCollisionScene::ForEachBody(const FBox& Box, const FCollisionFilter& Filter, const FBodyVisitor& Visit) const
{
    for (size_t Index = 0; Index < Bodies.size(); ++Index)
        if (BodyBounds[Index].Intersect(Box) && Filter.Accepts(*Bodies[Index]))
            Visit(*Bodies[Index]);
}

void FCollisionScene::ForEachTriangle(const FBox& Box, const FCollisionFilter& Filter,
                                      const FCollisionMesh::FTriangleVisitor& Visit) const
{
    ForEachBody(Box, Filter, [&](const FCollisionBody& Body) {
        // Capsule bodies have no triangles and are passed over.
        if (Body.Mesh)
            Body.Mesh->ForEachTriangle(Box, Body.Transform, Visit);
    });
}

FBox FCollisionScene::GetBounds(const FCollisionFilter& Filter) const
{
    FBox Bounds;
    for (size_t Index = 0; Index < Bodies.size(); ++Index)
        if (Filter.Accepts(*Bodies[Index]))
            Bounds += BodyBounds[Index];
    return Bounds;
}
