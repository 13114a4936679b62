#pragma once

#include "Engine/Devices/Renderer/DrawLists.h"
#include "Engine/Devices/Renderer/RenderContext.h"
#include "Engine/Devices/Renderer/SceneTarget.h"

// Lays puffs of smoke over the resolved scene. They are soft and cover each other many times over, so they are drawn
// small and then enlarged.
class FSmokePass
{
public:
    FSmokePass(FRenderContext& InContext, FPixelSize Size);

    void Draw(const FDrawLists& Lists, const FSceneTarget& Scene);

private:
    void DrawPuff(const FMeshDraw& Puff, const FViewFrustum& Frustum);

    FRenderContext& Context;
    const FGlTarget Smoke;
};
