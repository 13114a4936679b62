#pragma once

#include "Engine/Devices/Gl.h"
#include "Engine/Scene/MaterialInstance.h"

#include <array>

// The tiling textures that the renderer makes for itself: noise, and the patterns of surfaces.
class FSurfaceTextures
{
public:
    explicit FSurfaceTextures(bool bFineFilter);

    const FGlTexture& GetNoise() const { return *Noise; }
    const FGlTexture& GetPattern(ESurfacePattern Pattern) const { return *Patterns[static_cast<size_t>(Pattern)]; }

private:
    std::unique_ptr<FGlTexture> Noise;
    std::array<std::unique_ptr<FGlTexture>, static_cast<size_t>(ESurfacePattern::Count)> Patterns;
};
