/*
 * Builds four planes around a view, each with a normal that points inwards, and tests boxes
 * against them.
 */
#include "Engine/Scene/ViewFrustum.h"

#include "Engine/Scene/SceneFrame.h"

#include <algorithm>

FViewFrustum FViewFrustum::Perspective(const FSceneCamera& Camera, double AspectRatio)
{
    const FQuat Rotation = Camera.Rotation.Quaternion();
    // At 90 degrees the tangent is 1, so the side normals lean halfway between forward and
    // sideways.
    const FVector Wide = Rotation.GetAxisX() * std::tan(FMath::DegreesToRadians(Camera.FieldOfView / 2));
    // The height follows from the width: at 90 degrees and 16:9 the vertical tangent is 0.5625.
    const FVector Tall = Wide / AspectRatio;

    FViewFrustum Frustum;
    Frustum.Sides = {{{Wide + Rotation.GetAxisY(), Camera.Location},
                      {Wide - Rotation.GetAxisY(), Camera.Location},
                      {Tall + Rotation.GetAxisZ(), Camera.Location},
                      {Tall - Rotation.GetAxisZ(), Camera.Location}}};
    return Frustum;
}

FViewFrustum FViewFrustum::Parallel(const FVector& Center, const FQuat& Rotation, double HalfWidth)
{
    // Each plane lies HalfWidth from the centre, against its own normal.
    const auto Side = [&](const FVector& Inward) { return FSide{Inward, Center - Inward * HalfWidth}; };

    FViewFrustum Frustum;
    Frustum.Sides = {Side(Rotation.GetAxisY()), Side(-Rotation.GetAxisY()), Side(Rotation.GetAxisZ()),
                     Side(-Rotation.GetAxisZ())};
    return Frustum;
}

bool FViewFrustum::Intersects(const FBox& Box) const
{
    const FVector Center = Box.GetCenter();
    const FVector Extent = Box.GetExtent();
    return std::ranges::all_of(Sides, [&](const FSide& Side) {
        // Adds the box's reach along the normal, so the corner furthest inside decides. A centre 4
        // behind the plane with a reach of 10 gives 6, which passes. Only the sign matters, so
        // normals need not have unit length.
        return Side.Inward.Dot(Center - Side.Point) + Side.Inward.GetAbs().Dot(Extent) >= 0;
    });
}
