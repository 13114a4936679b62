#pragma once

#include "Engine/Devices/PixelSize.h"

#include <memory>

struct FSceneFrame;

struct FRenderStats
{
    int32 DrawCalls = 0;
    int64 Triangles = 0;
};

// Draws scenes with OpenGL 3.3. It lives within the life of a window's context.
class FRenderer
{
public:
    FRenderer();
    ~FRenderer();

    // Into the window, which is left bound.
    FRenderStats Draw(const FSceneFrame& Frame, FPixelSize Size);
    // For when there is no scene to show.
    void Clear(FPixelSize Size);

private:
    struct FPasses;
    struct FSizedPasses;

    // Made again when the quality changes, and when the window's size does.
    std::unique_ptr<FPasses> Passes;
    std::unique_ptr<FSizedPasses> Sized;
};
