/*
 * Ties OpenGL objects to C++ lifetimes: constructors create them and destructors delete them. A
 * texture derives its upload layout from its internal format, a target joins a texture to a
 * framebuffer, and a program builds both stages from one source and remembers its uniform
 * locations. Constructors and binding methods change the context's current bindings and do not
 * restore them, so a caller must bind again whatever it goes on to use.
 */
#include "Engine/Devices/Gl.h"

#include "Engine/Core/Log.h"

namespace
{
struct FPixelLayout
{
    GLenum Channels;
    GLenum Type;
};

// Also used to tell depth formats from colour ones. The layout must suit the format even when no
// pixels are passed, since OpenGL refuses a depth texture described with colour channels. Formats
// not listed are taken as four floats, so another 8-bit format needs its own case.
FPixelLayout GetPixelLayout(GLenum InternalFormat)
{
    switch (InternalFormat)
    {
    case GL_DEPTH_COMPONENT16:
    case GL_DEPTH_COMPONENT24:
    case GL_DEPTH_COMPONENT32F: return {GL_DEPTH_COMPONENT, GL_FLOAT};
    case GL_R8: return {GL_RED, GL_UNSIGNED_BYTE};
    case GL_R32F: return {GL_RED, GL_FLOAT};
    case GL_RGBA8: return {GL_RGBA, GL_UNSIGNED_BYTE};
    default: return {GL_RGBA, GL_FLOAT};
    }
}

void AttachStage(GLuint Program, GLenum Stage, std::string_view Name, const std::string& Source)
{
    // GLSL wants the version before all else, so it comes first, then the define that selects the
    // stage, then the shared source.
    const char* Pieces[] = {"#version 330 core\n",
                            Stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n", Source.c_str()};
    const GLuint Shader = glCreateShader(Stage);
    glShaderSource(Shader, std::size(Pieces), Pieces, nullptr);
    glCompileShader(Shader);

    GLint bCompiled = GL_FALSE;
    glGetShaderiv(Shader, GL_COMPILE_STATUS, &bCompiled);
    // A failure is only logged. The shader is still attached, and linking then fails and is logged
    // too.
    if (!bCompiled)
    {
        char Message[1024] = {};
        glGetShaderInfoLog(Shader, sizeof(Message), nullptr, Message);
        Log::Error("[render] shader %s does not compile: %s", Name, Message);
    }
    glAttachShader(Program, Shader);
    // OpenGL only marks an attached shader for deletion, so it lives on until the program is
    // deleted.
    glDeleteShader(Shader);
}
} // namespace

FGlObject::FGlObject(EGlObject InKind) : Kind(InKind)
{
    switch (Kind)
    {
    case EGlObject::Buffer: glGenBuffers(1, &Id); break;
    case EGlObject::VertexArray: glGenVertexArrays(1, &Id); break;
    case EGlObject::Texture: glGenTextures(1, &Id); break;
    case EGlObject::Framebuffer: glGenFramebuffers(1, &Id); break;
    case EGlObject::Renderbuffer: glGenRenderbuffers(1, &Id); break;
    }
}

FGlObject::~FGlObject()
{
    // Mirrors the constructor's switch. A new kind needs a case in both, or its Id stays 0 or its
    // object is never deleted.
    switch (Kind)
    {
    case EGlObject::Buffer: glDeleteBuffers(1, &Id); break;
    case EGlObject::VertexArray: glDeleteVertexArrays(1, &Id); break;
    case EGlObject::Texture: glDeleteTextures(1, &Id); break;
    case EGlObject::Framebuffer: glDeleteFramebuffers(1, &Id); break;
    case EGlObject::Renderbuffer: glDeleteRenderbuffers(1, &Id); break;
    }
}

FGlTexture::FGlTexture(FPixelSize InSize, GLenum InternalFormat, GLenum Filter, const void* Pixels)
    : FGlObject(EGlObject::Texture), Size(InSize)
{
    const FPixelLayout Layout = GetPixelLayout(InternalFormat);
    Bind(0);
    glTexImage2D(GL_TEXTURE_2D, 0, InternalFormat, Size.Width, Size.Height, 0, Layout.Channels, Layout.Type, Pixels);
    // OpenGL's default minifying filter expects mipmaps. With only level 0 filled in, the texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, Filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void FGlTexture::Bind(GLuint Unit) const
{
    // Binding acts on the active unit, so the unit is chosen first. It stays active afterwards,
    // and later texture calls act on it.
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(GL_TEXTURE_2D, *this);
}

// Mipmaps are built from level 0 as it is now, so its pixels must already be there. MinFilter
// replaces the constructor's choice, while the magnifying filter stays.
void FGlTexture::MakeTiling(GLenum MinFilter) const
{
    Bind(0);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Sampling then gives the result of a comparison instead of a depth: a reference of 0.4 against a
// stored 0.5 passes and gives 1, while 0.6 gives 0.
void FGlTexture::MakeComparing() const
{
    Bind(0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
}

FGlTarget::FGlTarget(FPixelSize Size, GLenum InternalFormat, GLenum Filter) : Texture(Size, InternalFormat, Filter)
{
    const bool bDepth = GetPixelLayout(InternalFormat).Channels == GL_DEPTH_COMPONENT;
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, bDepth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Texture,
                           0);
    // Without a colour attachment, drawing and reading must be turned off for the framebuffer to
    // be complete. The setting belongs to this framebuffer, so once is enough.
    if (bDepth)
    {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
}

void FGlTarget::BeginDrawing() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glViewport(0, 0, Texture.Size.Width, Texture.Size.Height);
}

FGlProgram::FGlProgram(std::string_view Name, const std::string& Source) : Id(glCreateProgram())
{
    AttachStage(Id, GL_VERTEX_SHADER, Name, Source);
    AttachStage(Id, GL_FRAGMENT_SHADER, Name, Source);
    glLinkProgram(Id);

    GLint bLinked = GL_FALSE;
    glGetProgramiv(Id, GL_LINK_STATUS, &bLinked);
    if (!bLinked)
    {
        char Message[1024] = {};
        glGetProgramInfoLog(Id, sizeof(Message), nullptr, Message);
        Log::Error("[render] shader %s does not link: %s", Name, Message);
    }
}

FGlProgram::~FGlProgram()
{
    glDeleteProgram(Id);
}

// A uniform that the program lacks is remembered as -1, which OpenGL's uniform calls ignore, so
// setting it does nothing and reports nothing.
GLint FGlProgram::Find(const char* Uniform) const
{
    const auto [Entry, bNew] = Locations.try_emplace(Uniform);
    if (bNew)
        Entry->second = glGetUniformLocation(Id, Uniform);
    return Entry->second;
}

void FGlProgram::Set(const char* Uniform, double Value) const
{
    glUniform1f(Find(Uniform), static_cast<float>(Value));
}

void FGlProgram::Set(const char* Uniform, const FVector2D& Value) const
{
    glUniform2f(Find(Uniform), static_cast<float>(Value.X), static_cast<float>(Value.Y));
}

void FGlProgram::Set(const char* Uniform, const FVector& Value) const
{
    const FVector3f Floats(Value);
    glUniform3f(Find(Uniform), Floats.X, Floats.Y, Floats.Z);
}

void FGlProgram::Set(const char* Uniform, const FLinearColor& Value) const
{
    glUniform4f(Find(Uniform), Value.R, Value.G, Value.B, Value.A);
}

// With an array buffer bound, OpenGL reads the pointer as a byte offset. For vertices of three
// floats followed by two, the second attribute has Count 2, Stride 20 and Offset 12.
void DescribeFloatAttribute(GLuint Location, GLint Count, GLsizei Stride, size_t Offset)
{
    glEnableVertexAttribArray(Location);
    glVertexAttribPointer(Location, Count, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void*>(Offset));
}
