#pragma once

#include "Engine/Devices/Renderer/GpuMath.h"

struct FSceneFrame;

// Nearer than this, in centimetres, nothing is drawn. There is no far plane.
constexpr double NearPlaneCm = 6;
constexpr double FirstPersonNearPlaneCm = 1;
// First-person meshes have this share of the depth buffer, in front of the whole world.
constexpr double FirstPersonDepthRange = 0.02;

// The block of Shaders/Frame.glsl, member for member. Where a name has two halves, the second is the fourth number.
struct FFrameUniforms
{
    static constexpr int32 MaxPointLights = 4;

    FFrameUniforms(const FSceneFrame& Frame, double AspectRatio);

    FGpuMatrix WorldToClip;
    FGpuMatrix FirstPersonToClip;
    FGpuMatrix ToStillShadow;
    FGpuMatrix ToMovingShadow;
    FGpuVector EyeAndTime;
    FGpuVector ForwardAndNearPlane;
    FGpuVector RightAndFirstPersonNearPlane;
    FGpuVector UpAndFirstPersonDepthRange;

    FGpuVector TowardsSunAndShadowBlur;
    FGpuVector SunLightAndStillShadowTexel;
    FGpuVector AmbientAboveAndStillShadowWidth;
    FGpuVector AmbientBelowAndMovingShadowWidth;
    FGpuVector CoverOriginAndWidth;

    FGpuVector ZenithAndWetness;
    FGpuVector HorizonAndOcclusion;
    FGpuVector SkyGlowAndAnisotropy;
    FGpuVector SunDiscAndCoverTexel;

    FGpuVector FogColorAndMaxOpacity;
    FGpuVector FogGlowAndAnisotropy;
    std::array<float, 2> FogDensity{};
    std::array<float, 2> FogFalloff{};
    float FogStart = 0;
    float PointLightCount = 0;

    alignas(16) std::array<FGpuVector, MaxPointLights> PointLightPlaces;
    std::array<FGpuVector, MaxPointLights> PointLightColors;
    std::array<FGpuVector, MaxPointLights> PointLightHalos;

private:
    void SetView(const FSceneFrame& Frame, double AspectRatio);
    void SetDaylight(const FSceneFrame& Frame);
    void SetFog(const FSceneFrame& Frame);
    void SetPointLights(const FSceneFrame& Frame);
};
