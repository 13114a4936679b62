#pragma once

#include "Engine/Devices/Renderer/DrawLists.h"
#include "Engine/Devices/Renderer/FrameUniforms.h"
#include "Engine/Devices/Renderer/RenderContext.h"

// Three maps of the world around the eye: the sun's shadows of what stands still, those of what moves, and what lies
// between each place and the sky. Only the second is drawn for every frame.
class FShadowPass
{
public:
    explicit FShadowPass(FRenderContext& InContext);

    // Brings the maps up to date, binds them, and says in the uniforms how to read them.
    void Update(const FDrawLists& Lists, FFrameUniforms& Uniforms);

private:
    // A box that is looked into along its X axis.
    struct FMapView
    {
        FVector Center;
        FQuat Rotation;
        double WidthCm = 1;
        double DepthCm = 1;

        // Into -1 to 1 for drawing the map, and into 0 to 1 for reading it.
        FGpuMatrix ToClip(const FVector& Eye) const;
        FGpuMatrix ToTexture(const FVector& Eye) const;
    };

    FMapView MakeSunView(const FVector& Center, double WidthCm, const FGlTarget& Map) const;
    void DrawCover(const FDrawLists::FList& Casters);
    void DrawDepth(const FGlTarget& Map, const FMapView& View, const FDrawLists::FList& Casters);
    void Publish(FFrameUniforms& Uniforms) const;

    FRenderContext& Context;
    const FGlTarget StillShadows;
    const FGlTarget MovingShadows;
    const FGlTarget Heights;
    const FGlTarget Cover;
    FMapView StillView;
    FMapView MovingView;
    FMapView CoverView;

    // What the kept maps were drawn for.
    uint64 StillCastersHash = 0;
    FVector KeptCenter;
    FVector KeptTowardsSun;
};
