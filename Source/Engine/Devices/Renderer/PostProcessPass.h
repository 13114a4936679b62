#pragma once

#include "Engine/Devices/Renderer/RenderContext.h"
#include "Engine/Devices/Renderer/SceneTarget.h"

// From the light of the scene to the picture in the window.
class FPostProcessPass
{
public:
    FPostProcessPass(FRenderContext& InContext, FPixelSize InSize);

    // The exposure of the last picture, for what must look the same by day and by night.
    void BindExposure() const { Exposures[Current].Texture.Bind(ExposureUnit); }
    // Darkens corners and creases in the resolved scene.
    void ApplyOcclusion(const FSceneTarget& Scene);
    void Develop(const FSceneTarget& Scene);

private:
    void Shrink(const FGlTexture& Source, const FGlTarget& Target);
    void DrawBloom();
    void AdaptExposure();
    void Grade(const FSceneTarget& Scene);
    void BeginWindow() const;

    FRenderContext& Context;
    const FPixelSize Size;
    const FGlTarget Occlusion;
    // The scene at a quarter of its size, an eighth, and so on.
    const FGlTarget Shrunken[4];
    const FGlTarget Bloom;
    const FGlTarget Exposures[2];
    const FGlTarget Graded;
    int32 Current = 0;
    bool bHasExposure = false;
};
