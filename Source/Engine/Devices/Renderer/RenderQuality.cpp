/*
 * Picks one of two fixed levels of quality, by the console variable or, when that is negative, by
 * the name that OpenGL gives its renderer. Choose works the answer out anew at each call, so a
 * change of the variable shows at the next one. It returns a reference to a constant of this file,
 * which lets FRenderer notice a change of level by comparing addresses.
 */
#include "Engine/Devices/Renderer/RenderQuality.h"

#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Text.h"
#include "Engine/Devices/Gl.h"

#include <algorithm>

namespace
{
FConsoleVariable QualityVariable("r.Quality", -1,
                                 "0 = cheap, 1 = full, -1 = cheap on a software rasteriser and full on a GPU");

// On a picture 1920 pixels wide, the detail share of 0.002 is a little under 4 pixels.
constexpr FRenderQuality Cheap{.Name = "cheap",
                               .Samples = 1,
                               .StillShadowSize = 2048,
                               .StillShadowTaps = 2,
                               .MovingShadowSize = 1024,
                               .MovingShadowTaps = 1,
                               .MovingShadowWidthCm = 4000,
                               .CoverMapSize = 640,
                               .SmokeDivisor = 3,
                               .FigureDetailShare = 0.002,
                               .bScreenSpaceOcclusion = false,
                               .bFineTextureFilter = false};

constexpr FRenderQuality Full{.Name = "full",
                              .Samples = 4,
                              .StillShadowSize = 4096,
                              .StillShadowTaps = 12,
                              .MovingShadowSize = 4096,
                              .MovingShadowTaps = 6,
                              .MovingShadowWidthCm = 9000,
                              .CoverMapSize = 1024,
                              .SmokeDivisor = 2,
                              .FigureDetailShare = 0,
                              .bScreenSpaceOcclusion = true,
                              .bFineTextureFilter = true};

bool IsSoftwareRasteriser()
{
    constexpr std::string_view Names[] = {"llvmpipe", "softpipe", "software", "swiftshader"};
    // The name is null when no context is current. That counts as a GPU, and so leads to the full
    // level.
    const char* Renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return Renderer && std::ranges::any_of(Names, [&](std::string_view Name) { return Str::Contains(Renderer, Name); });
}
} // namespace

const FRenderQuality& FRenderQuality::Choose()
{
    const bool bFull = QualityVariable.GetInt() < 0 ? !IsSoftwareRasteriser() : QualityVariable.GetBool();
    return bFull ? Full : Cheap;
}
