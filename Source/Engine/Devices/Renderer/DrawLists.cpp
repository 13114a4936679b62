/*
 * Deals a frame's draws out by shading, opacity, first-person flag and view, then sorts the lists
 * into drawing order. The lists point into the frame, so it must outlive them and its draws must
 * stay where they are. Shadow casters are taken before the view test, since a mesh out of view can
 * still throw a shadow into it.
 */
#include "Engine/Devices/Renderer/DrawLists.h"

#include <algorithm>

namespace
{
// Small things come and go too often to be worth drawing the kept shadows again for.
constexpr double MinStillCasterSizeCm = 200;

bool IsOpaque(const UMaterial& Material)
{
    static const FName Opacity = "Opacity";
    return Material.GetScalar(Opacity, 1) >= 1;
}
} // namespace

EShading GetShading(const UMaterial& Material)
{
    // The order must be that of EShading, because the index found is cast to it.
    static const FName Names[] = {"Lit", "SmokePuff", "SmokeColumn", "RainDrops", "RainSplash", "NightSky"};
    return static_cast<EShading>(FMath::Max(IndexOf(Names, Material.Shading), 0));
}

FDrawLists::FDrawLists(const FSceneFrame& Frame, double AspectRatio)
    : Frustum(FViewFrustum::Perspective(Frame.Camera, AspectRatio))
{
    for (const FMeshDraw& Draw : Frame.Draws)
    {
        const EShading Shading = GetShading(*Draw.Material);
        const bool bOpaque = Shading == EShading::Lit && IsOpaque(*Draw.Material);
        if (bOpaque && Draw.bCastShadow)
            AddCaster(Draw);

        if (Shading == EShading::NightSky)
            NightSky = Draw.Material;
        else if (Draw.bFirstPerson)
            FirstPerson.push_back(&Draw);
        else if (Frustum.Intersects(Draw.Bounds))
            (bOpaque ? Opaque : Shading == EShading::SmokePuff ? Smoke : Blended).push_back(&Draw);
    }

    // What is low, such as the ground, hides little and is hidden by much: among the near ones it comes last.
    const FVector& Eye = Frame.Camera.Location;
    std::ranges::stable_sort(Opaque, {}, [&](const FMeshDraw* Draw) {
        // False sorts before true, so a still floor 1 m away comes after a wall 50 m away whose
        // centre is above the eye.
        const bool bBelowEye = Draw->Bounds.GetCenter().Z < Eye.Z && Draw->bStill;
        return std::pair(bBelowEye, FVector::DistSquared(Draw->Bounds.GetClosestPointTo(Eye), Eye));
    });
    const auto Distance = [&](const FMeshDraw* Draw) { return FVector::DistSquared(Draw->Bounds.GetCenter(), Eye); };
    // Blending needs what lies behind to be in the picture already, so the farthest comes first.
    std::ranges::stable_sort(Blended, std::greater(), Distance);
    std::ranges::stable_sort(Smoke, std::greater(), Distance);
}

void FDrawLists::AddCaster(const FMeshDraw& Draw)
{
    const bool bStill = Draw.bStill && Draw.Bounds.GetSize().GetMax() >= MinStillCasterSizeCm;
    (bStill ? StillCasters : MovingCasters).push_back(&Draw);
}
