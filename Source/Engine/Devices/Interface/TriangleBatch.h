#pragma once

#include "Engine/Devices/Gl.h"
#include "Engine/Widgets/Geometry.h"

#include <optional>
#include <vector>

// sRGB with premultiplied alpha. Blending in sRGB keeps a faint white wash faint, as a designer expects.
struct FBlendColor
{
    uint8 R = 0, G = 0, B = 0, A = 0;

    FBlendColor() = default;
    FBlendColor(FLinearColor Color);
    static FBlendColor Premultiply(FColor Color);
};

struct FBatchCorner
{
    FVector2D Position;
    FBlendColor Color;
    FVector2D TexturePoint;
};

// Collects textured triangles in pixels, and draws them whenever the texture or the clip changes.
class FTriangleBatch
{
public:
    FTriangleBatch();

    void Begin(FPixelSize InTargetSize);
    void Select(GLuint InTexture, const std::optional<FRect>& InClip);
    void AddTriangle(const FBatchCorner& A, const FBatchCorner& B, const FBatchCorner& C);
    // The corners go round the quad.
    void AddQuad(const FBatchCorner& A, const FBatchCorner& B, const FBatchCorner& C, const FBatchCorner& D);
    void AddRect(const FRect& Rect, FBlendColor Color, const FRect& TextureRect);
    void Flush();
    void End();

private:
    struct FVertex
    {
        float X, Y, U, V;
        FBlendColor Color;
    };

    const FGlProgram Program;
    const FGlObject VertexArray{EGlObject::VertexArray};
    const FGlObject Buffer{EGlObject::Buffer};
    std::vector<FVertex> Vertices;
    FPixelSize TargetSize;
    GLuint Texture = 0;
    std::optional<FRect> Clip;
};
