#pragma once

#include "Engine/Devices/Gl.h"

#include <map>

// Every sampler of that name, in every shader, reads this texture unit.
enum ETextureUnit : GLuint
{
    SourceUnit,
    NoiseUnit,
    PatternUnit,
    StillShadowUnit,
    MovingShadowUnit,
    CoverUnit,
    DepthUnit,
    DataUnit,
    ExposureUnit,
    BloomUnit,
    BlurUnit
};

enum EUniformBlock : GLuint
{
    FrameBlock,
    SkinBlock
};

// A macro that a shader tests with #ifdef. The name is a string literal.
struct FShaderSwitch
{
    const char* Name;
    bool bOn = true;
};

// The programs of the folder Shaders/, each variant compiled when it is first used. Variants stand in for branches,
// which a software rasteriser pays for whether it takes them or not.
class FShaderLibrary
{
public:
    // The prelude comes before the text of every program.
    explicit FShaderLibrary(std::string InPrelude) : Prelude(std::move(InPrelude)) {}

    // Makes it the current program. A shader is always asked for with the same switches in the same order.
    const FGlProgram& Use(std::string_view Name, std::initializer_list<FShaderSwitch> Switches = {});

private:
    const std::string Prelude;
    std::map<std::pair<std::string_view, uint32>, FGlProgram> Programs;
};
