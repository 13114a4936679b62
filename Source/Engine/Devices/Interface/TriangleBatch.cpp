/*
 * Gathers triangles in memory and draws each run that shares a texture and a clip with one call.
 * Begin sets up the OpenGL state, Select names the texture and clip for the triangles that follow,
 * and End draws the rest and turns scissoring and blending off. Flush relies on the program,
 * vertex array and buffer that Begin bound, so other code must not rebind them before End.
 */
#include "Engine/Devices/Interface/TriangleBatch.h"

namespace
{
// One source for both stages, split by VERTEX. Pixels count downwards and clip space upwards,
// hence the flip: on a target of 800 by 600, pixel (0, 0) becomes (-1, 1).
constexpr const char* ShaderSource = R"(
#ifdef VERTEX
layout(location = 0) in vec4 PixelAndTexturePoint;
layout(location = 1) in vec4 VertexColor;
uniform vec2 TargetSize;
out vec2 TexturePoint;
out vec4 Color;
void main()
{
    gl_Position = vec4((PixelAndTexturePoint.xy / TargetSize * 2.0 - 1.0) * vec2(1.0, -1.0), 0.0, 1.0);
    TexturePoint = PixelAndTexturePoint.zw;
    Color = VertexColor;
}
#else
uniform sampler2D Image;
in vec2 TexturePoint;
in vec4 Color;
out vec4 Result;
void main()
{
    Result = Color * texture(Image, TexturePoint);
}
#endif
)";
} // namespace

// Premultiplied after the conversion to sRGB, since the blending works on sRGB values.
FBlendColor::FBlendColor(FLinearColor Color) : FBlendColor(Premultiply(Color.ToSRGB())) {}

FBlendColor FBlendColor::Premultiply(FColor Color)
{
    // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
    // division would give 100.
    const auto Scale = [&](uint8 Channel) { return uint8((Channel * Color.A + 127) / 255); };
    FBlendColor Result;
    Result.R = Scale(Color.R);
    Result.G = Scale(Color.G);
    Result.B = Scale(Color.B);
    Result.A = Color.A;
    return Result;
}

FTriangleBatch::FTriangleBatch() : Program("Interface", ShaderSource)
{
    glBindVertexArray(VertexArray);
    // glVertexAttribPointer records the buffer bound at that moment, so this has to come first.
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(FVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FVertex),
                          reinterpret_cast<void*>(offsetof(FVertex, Color)));
    glBindVertexArray(0);
}

void FTriangleBatch::Begin(FPixelSize InTargetSize)
{
    TargetSize = InTargetSize;
    glViewport(0, 0, TargetSize.Width, TargetSize.Height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The colours are sRGB already and must not be converted again when written.
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The source factor is one because the colours already contain their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Program.Use();
    Program.Set("TargetSize", FVector2D(TargetSize.Width, TargetSize.Height));
    glBindVertexArray(VertexArray);
    // The vertex array does not remember this binding, and glBufferData in Flush needs it.
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
}

void FTriangleBatch::Select(GLuint InTexture, const std::optional<FRect>& InClip)
{
    // The pending triangles belong to the old texture and clip, so they are drawn before the
    // fields change.
    if (InTexture != Texture || InClip != Clip)
        Flush();
    Texture = InTexture;
    Clip = InClip;
}

void FTriangleBatch::AddTriangle(const FBatchCorner& A, const FBatchCorner& B, const FBatchCorner& C)
{
    for (const FBatchCorner* Corner : {&A, &B, &C})
    {
        const auto& [Position, Color, Point] = *Corner;
        Vertices.push_back({float(Position.X), float(Position.Y), float(Point.X), float(Point.Y), Color});
    }
}

// The triangles share the diagonal from A to C. Either direction round works, as culling is off.
void FTriangleBatch::AddQuad(const FBatchCorner& A, const FBatchCorner& B, const FBatchCorner& C, const FBatchCorner& D)
{
    AddTriangle(A, B, C);
    AddTriangle(A, C, D);
}

void FTriangleBatch::AddRect(const FRect& Rect, FBlendColor Color, const FRect& TextureRect)
{
    const auto Corner = [&](double AlongX, double AlongY) {
        const auto PointIn = [&](const FRect& R) { return FVector2D(R.X + R.Width * AlongX, R.Y + R.Height * AlongY); };
        return FBatchCorner{PointIn(Rect), Color, PointIn(TextureRect)};
    };
    AddQuad(Corner(0, 0), Corner(1, 0), Corner(1, 1), Corner(0, 1));
}

void FTriangleBatch::Flush()
{
    if (Vertices.empty())
        return;
    const FRect Area = Clip.value_or(FRect{0, 0, double(TargetSize.Width), double(TargetSize.Height)});
    // Scissor boxes count from the bottom: with a target 600 high, a clip from 100 to 150 starts
    // at 600 - 150 = 450.
    glScissor(GLint(Area.X), TargetSize.Height - GLint(Area.GetBottom()), GLsizei(Area.Width), GLsizei(Area.Height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Texture);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(Vertices.size() * sizeof(FVertex)), Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, Num(Vertices));
    // Keeps the allocated memory for the next run.
    Vertices.clear();
}

void FTriangleBatch::End()
{
    Flush();
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}
