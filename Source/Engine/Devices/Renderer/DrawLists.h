#pragma once

#include "Engine/Scene/SceneFrame.h"
#include "Engine/Scene/ViewFrustum.h"

enum class EShading : uint8
{
    Lit,
    SmokePuff,
    SmokeColumn,
    RainDrops,
    RainSplash,
    NightSky
};

// A name that the renderer does not know is Lit.
EShading GetShading(const UMaterial& Material);

// A frame's draws, dealt out to the passes that draw them, in the order in which they do.
struct FDrawLists
{
    using FList = std::vector<const FMeshDraw*>;

    FDrawLists(const FSceneFrame& Frame, double AspectRatio);

    FViewFrustum Frustum;
    FList FirstPerson;
    FList Opaque;
    FList Blended;
    FList Smoke;
    const UMaterial* NightSky = nullptr;

    // Also those out of view.
    FList StillCasters;
    FList MovingCasters;

private:
    void AddCaster(const FMeshDraw& Draw);
};
