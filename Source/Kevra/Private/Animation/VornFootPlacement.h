#pragma once

#include "Engine/Core/Math.h"

#include <array>

class USkeletalMeshComponent;
struct UVornAnimSettings;

// Where the ground lies under a figure's feet, smoothed over time.
struct FVornFootPlacement
{
    struct FFoot
    {
        // Above the bottom of the capsule.
        double Offset = 0;
        // In the mesh's axes.
        FVector Normal = FVector::UpVector;
    };

    // Traces nothing while the weight is, and stays, 0.
    void Update(const USkeletalMeshComponent& Mesh, double FeetZ, double TargetAlpha, const UVornAnimSettings& Settings,
                double DeltaSeconds);

    double FootAlpha = 0;
    // Left, then right.
    std::array<FFoot, 2> Sides;
    // 0 or below: the pelvis sinks so that the lower foot can reach.
    double PelvisOffset = 0;
};
