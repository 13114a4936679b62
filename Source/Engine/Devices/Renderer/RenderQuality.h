#pragma once

#include "Engine/Core/Types.h"

// What the renderer spends on a picture. Both levels show everything in a scene.
struct FRenderQuality
{
    // By the console variable r.Quality, or else by whether the current context has a GPU behind it.
    static const FRenderQuality& Choose();

    const char* Name;
    // Samples a pixel. With 1, edges are found and smoothed in the finished picture.
    int32 Samples;
    int32 StillShadowSize;
    int32 StillShadowTaps;
    int32 MovingShadowSize;
    int32 MovingShadowTaps;
    // How much of the ground around the eye has shadows of things that move.
    double MovingShadowWidthCm;
    int32 CoverMapSize;
    // Smoke is drawn this many times smaller than the picture.
    int32 SmokeDivisor;
    // A figure loses the detail that is smaller than this share of the picture's width. 0 keeps all, in shadows too.
    double FigureDetailShare;
    bool bScreenSpaceOcclusion;
    bool bFineTextureFilter;
};
