#pragma once

#include "Engine/Core/Types.h"

#include <memory>

class FTextMeasurer;
struct FDrawList;

// Draws the interface's draw lists, and owns the fonts. It needs a current OpenGL context for as long as it lives.
class FInterfaceRenderer : FNonCopyable
{
public:
    FInterfaceRenderer();
    ~FInterfaceRenderer();

    // For FViewport::SetTextMeasurer.
    const FTextMeasurer& GetTextMeasurer() const;
    // Blends over the bound framebuffer, which holds the finished sRGB picture. Leaves depth test and culling off.
    void Draw(const FDrawList& DrawList, int32 Width, int32 Height);

private:
    struct FState;
    std::unique_ptr<FState> State;
};
