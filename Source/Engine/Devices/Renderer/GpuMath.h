#pragma once

#include "Engine/Core/Math.h"

#include <array>

// Numbers as a shader's uniforms hold them.

struct FGpuVector
{
    FVector3f Xyz;
    float W = 0;

    FGpuVector() = default;
    FGpuVector(const FVector& Vector, double InW = 0) : Xyz(Vector), W(static_cast<float>(InW)) {}
};

// The rows of an affine transform, for a mat3x4 that is multiplied from the left: vec4(Position, 1) * Rows.
struct FGpuTransform
{
    std::array<FGpuVector, 3> Rows;

    FGpuTransform() = default;
    explicit FGpuTransform(const FTransform& Transform, const FVector& Origin = {})
    {
        const FVector X = Transform.TransformVector(FVector::ForwardVector);
        const FVector Y = Transform.TransformVector(FVector::RightVector);
        const FVector Z = Transform.TransformVector(FVector::UpVector);
        for (int32 Axis = 0; Axis < 3; ++Axis)
            Rows[Axis] = {{X[Axis], Y[Axis], Z[Axis]}, Transform.Location[Axis] - Origin[Axis]};
    }
};

// Row by row; the shaders' blocks are declared row_major.
using FGpuMatrix = std::array<FGpuVector, 4>;

inline FVector ToRgb(const FLinearColor& Color)
{
    return {Color.R, Color.G, Color.B};
}
