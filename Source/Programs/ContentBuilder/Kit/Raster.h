#pragma once

#include "Kit/Image.h"
#include "Kit/Mesh.h"

// A camera and its daylight.
struct FShot
{
    int32 Width = 640;
    int32 Height = 360;
    FVector Location;
    FRotator Rotation;
    double FovDegrees = 80;  // Horizontal.
    double OrthoWidthCm = 0; // When set, the projection is parallel and the picture spans this width.

    FVector ToSun = {-0.35, -0.5, 0.8};
    FLinearColor Sun = {1.5f, 1.38f, 1.2f, 1};
    FLinearColor Ambient = {0.55f, 0.6f, 0.7f, 1}; // From above; half as much comes from below.
    FLinearColor Background = {0, 0, 0, 0};
    double FogDistanceCm = 0; // When set, 63 % of the background shows at this distance.
    double ShadowSpanCm = 0;  // When set, the sun casts shadows in a square this wide just ahead of the camera.
};

// Draws a mesh in software, with smooth edges.
FPicture Photograph(const FMesh& Mesh, const FShot& Shot);
