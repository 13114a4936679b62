#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Devices/PixelSize.h"

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

// Owners of OpenGL objects. They need the context to be current for as long as they live.

enum class EGlObject : uint8
{
    Buffer,
    VertexArray,
    Texture,
    Framebuffer,
    Renderbuffer
};

class FGlObject : FNonCopyable
{
public:
    explicit FGlObject(EGlObject InKind);
    ~FGlObject();

    operator GLuint() const { return Id; }

private:
    const EGlObject Kind;
    GLuint Id = 0;
};

// Two-dimensional and clamped at its edges.
class FGlTexture : public FGlObject
{
public:
    // Pixels are bytes for the 8-bit formats and floats for the others.
    FGlTexture(FPixelSize InSize, GLenum InternalFormat, GLenum Filter = GL_LINEAR, const void* Pixels = nullptr);

    void Bind(GLuint Unit) const;
    // Repeating, with mipmaps.
    void MakeTiling(GLenum MinFilter) const;
    // For a depth texture that is read through sampler2DShadow.
    void MakeComparing() const;

    const FPixelSize Size;
};

// A texture to draw into. With a depth format it has no colour.
class FGlTarget
{
public:
    FGlTarget(FPixelSize Size, GLenum InternalFormat, GLenum Filter = GL_LINEAR);

    // Also sets the viewport.
    void BeginDrawing() const;

    const FGlTexture Texture;
    const FGlObject Framebuffer{EGlObject::Framebuffer};
};

class FGlProgram : FNonCopyable
{
public:
    // The source has no version line and holds both stages, told apart by VERTEX and FRAGMENT being defined. A program
    // that does not compile is logged and draws nothing.
    FGlProgram(std::string_view Name, const std::string& Source);
    ~FGlProgram();

    operator GLuint() const { return Id; }
    void Use() const { glUseProgram(Id); }

    // For the program in use. Names must be string literals: locations are remembered by their address.
    GLint Find(const char* Uniform) const;
    void Set(const char* Uniform, double Value) const;
    void Set(const char* Uniform, const FVector2D& Value) const;
    void Set(const char* Uniform, const FVector& Value) const;
    void Set(const char* Uniform, const FLinearColor& Value) const;

private:
    GLuint Id = 0;
    mutable std::unordered_map<const char*, GLint> Locations;
};

// For the bound vertex array, from the bound array buffer.
void DescribeFloatAttribute(GLuint Location, GLint Count, GLsizei Stride, size_t Offset);
