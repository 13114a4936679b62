/*
 * Puts shader sources together from texts built into the program, and compiles each combination of
 * switches once. Use looks a program up by name and switches. If there is none yet, it joins the
 * prelude, the macros and the file with its includes, then ties samplers and uniform blocks to
 * their fixed slots.
 */
#include "Engine/Devices/Renderer/ShaderLibrary.h"

#include "Engine/Core/Text.h"

namespace
{
constexpr struct
{
    std::string_view Name;
    std::string_view Text;
} ShaderFiles[] = {
#include "ShaderFiles.inl"
};

constexpr std::pair<const char*, ETextureUnit> Samplers[] = {
    {"Source", SourceUnit},
    {"NoiseMap", NoiseUnit},
    {"PatternMap", PatternUnit},
    {"StillShadowMap", StillShadowUnit},
    {"MovingShadowMap", MovingShadowUnit},
    {"CoverMap", CoverUnit},
    {"DepthMap", DepthUnit},
    {"DataMap", DataUnit},
    {"ExposureMap", ExposureUnit},
    {"BloomMap", BloomUnit},
    {"BlurMap", BlurUnit},
};

constexpr std::pair<const char*, EUniformBlock> Blocks[] = {{"Frame", FrameBlock}, {"Skin", SkinBlock}};

// GLSL has no #include of its own.
void AppendFile(std::string_view Name, std::string& Source)
{
    constexpr std::string_view Include = "#include \"";

    for (const auto& File : ShaderFiles)
    {
        if (File.Name != Name)
            continue;
        for (const std::string& Line : Str::SplitLines(File.Text, false))
        {
            // What remains between the prefix and the closing quote is the name, so the directive
            // must start the line and the quote must end it.
            if (Line.starts_with(Include))
                AppendFile(Line.substr(Include.size(), Line.size() - Include.size() - 1), Source);
            else
                Source += Line + '\n';
        }
    }
}

void ConnectInputs(const FGlProgram& Program)
{
    // glUniform1i writes to the program in use.
    Program.Use();
    for (const auto& [Name, Unit] : Samplers)
        glUniform1i(Program.Find(Name), Unit);
    for (const auto& [Name, Binding] : Blocks)
        if (const GLuint Index = glGetUniformBlockIndex(Program, Name); Index != GL_INVALID_INDEX)
            glUniformBlockBinding(Program, Index, Binding);
}
} // namespace

const FGlProgram& FShaderLibrary::Use(std::string_view Name, std::initializer_list<FShaderSwitch> Switches)
{
    // One bit for each switch, the first one highest: on and off give 2, off and on give 1. The
    // names are not part of the key.
    uint32 Variant = 0;
    for (const FShaderSwitch& Switch : Switches)
        Variant = Variant << 1 | Switch.bOn;

    auto Found = Programs.find({Name, Variant});
    if (Found == Programs.end())
    {
        std::string Source = Prelude;
        for (const FShaderSwitch& Switch : Switches)
            if (Switch.bOn)
                Source += Printf("#define %s\n", Switch.Name);
        AppendFile(Name, Source);
        // The key only views the name, so its characters must outlive the library, as a literal's
        // do. References to programs stay valid while the map grows.
        Found = Programs.try_emplace({Name, Variant}, Name, Source).first;
        ConnectInputs(Found->second);
    }
    Found->second.Use();
    return Found->second;
}
