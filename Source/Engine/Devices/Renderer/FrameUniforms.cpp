/*
 * Turns a frame's camera, daylight, fog and lamps into the numbers that the shaders read.
 * Positions are taken relative to the eye, which keeps them small enough for floats: the
 * projections hold no translation, and the lamps have the eye subtracted. The steps build on one
 * another, as the fog's glow uses the sunlight and the lamps' halos use the fog's density.
 */
#include "Engine/Devices/Renderer/FrameUniforms.h"

#include "Engine/Devices/Renderer/Daylight.h"
#include "Engine/Scene/SceneFrame.h"

#include <algorithm>

namespace
{
constexpr double FogPerCm = 0.0015;
// The natural logarithm of 2 over 1000 cm: a fog with a falloff of 1 halves with every 10 m of
// height.
constexpr double FogFalloffPerCm = 0.69314718 / 1000;
// Keeps the exponentials of a fog that lies far above or below the eye within a float.
constexpr double MaxFogExponent = 30;
constexpr double SquareCmPerSquareMetre = 100 * 100;
// Shaders count time in floats, which would turn coarse on a server that has run for days.
constexpr double TimeWrapSeconds = 4200;

double HalfWidthOf(double FieldOfView)
{
    // Half the picture's width at a distance of 1, so 90 degrees give 1. The clamp keeps the
    // tangent above zero and finite, as MakeProjection divides by it.
    return std::tan(FMath::DegreesToRadians(FMath::Clamp(FieldOfView, 1, 170) / 2));
}

FGpuMatrix MakeProjection(const FQuat& Rotation, double FieldOfView, double AspectRatio, double NearCm)
{
    const double HalfWidth = HalfWidthOf(FieldOfView);
    // Clip w is the depth d along the view, and clip z is d - 2 * NearCm. With a near plane of 6,
    // a depth of 6 gives -6 / 6 = -1, a depth of 12 gives 0, and the far distance approaches 1
    // without ever reaching it, so no far plane is needed.
    return {FGpuVector(Rotation.GetAxisY() / HalfWidth), FGpuVector(Rotation.GetAxisZ() * (AspectRatio / HalfWidth)),
            FGpuVector(Rotation.GetAxisX(), -2 * NearCm), FGpuVector(Rotation.GetAxisX())};
}

// Schlick's phase function takes a slightly different measure of anisotropy than the usual one.
double ToSchlick(double Anisotropy)
{
    // At an anisotropy of 1, Schlick's function divides by zero straight towards the light. The
    // clamp stays short of that: 0.9 becomes 1.395 - 0.401 = 0.994.
    const double G = FMath::Clamp(Anisotropy, -0.9, 0.9);
    return 1.55 * G - 0.55 * G * G * G;
}

FVector GetVolumetricScattering(const FHeightFogSettings& Fog)
{
    return Fog.bVolumetricFog ? ToRgb(Fog.VolumetricAlbedo) * Fog.VolumetricExtinctionScale : FVector();
}
} // namespace

FFrameUniforms::FFrameUniforms(const FSceneFrame& Frame, double AspectRatio)
{
    // Keep this order: SetFog reads the sunlight that SetDaylight stores, and SetPointLights reads
    // the densities that SetFog stores.
    SetView(Frame, AspectRatio);
    SetDaylight(Frame);
    SetFog(Frame);
    SetPointLights(Frame);
}

void FFrameUniforms::SetView(const FSceneFrame& Frame, double AspectRatio)
{
    const FSceneCamera& Camera = Frame.Camera;
    const FQuat Rotation = Camera.Rotation.Quaternion();
    const double HalfWidth = HalfWidthOf(Camera.FieldOfView);

    WorldToClip = MakeProjection(Rotation, Camera.FieldOfView, AspectRatio, NearPlaneCm);
    FirstPersonToClip = MakeProjection(Rotation, Camera.FirstPersonFieldOfView, AspectRatio, FirstPersonNearPlaneCm);
    EyeAndTime = {Camera.Location, std::fmod(Frame.TimeSeconds, TimeWrapSeconds)};
    ForwardAndNearPlane = {Rotation.GetAxisX(), NearPlaneCm};
    // Scaled so that forward + x * right + y * up, with x and y from -1 to 1, is the ray through
    // that point of the picture.
    RightAndFirstPersonNearPlane = {Rotation.GetAxisY() * HalfWidth, FirstPersonNearPlaneCm};
    UpAndFirstPersonDepthRange = {Rotation.GetAxisZ() * (HalfWidth / AspectRatio), FirstPersonDepthRange};
}

void FFrameUniforms::SetDaylight(const FSceneFrame& Frame)
{
    const FDaylight Light(Frame);
    // Assigning a bare vector sets the fourth number to 0, so a shadow or cover value that shares
    // a member has to be written after this.
    TowardsSunAndShadowBlur = Frame.TowardsSun;
    SunLightAndStillShadowTexel = Light.Sun;
    AmbientAboveAndStillShadowWidth = Light.AmbientAbove;
    AmbientBelowAndMovingShadowWidth = Light.AmbientBelow;
    ZenithAndWetness = {Light.Zenith, Frame.Wetness};
    HorizonAndOcclusion = {Light.Horizon, Frame.PostProcess.AmbientOcclusionIntensity};
    SkyGlowAndAnisotropy = {Light.GlowAroundSun, ToSchlick(Frame.Atmosphere ? Frame.Atmosphere->MieAnisotropy : 0)};
    SunDiscAndCoverTexel = Light.SunDisc;
}

void FFrameUniforms::SetFog(const FSceneFrame& Frame)
{
    constexpr double GlowShare = 0.1;

    const FHeightFogSettings& Fog = Frame.Fog;
    const FVector Glow = GetVolumetricScattering(Fog) * SunLightAndStillShadowTexel.Xyz *
                         (Frame.Sun.VolumetricScatteringIntensity * GlowShare);
    FogColorAndMaxOpacity = {ToRgb(Fog.InscatteringColor), Fog.MaxOpacity};
    FogGlowAndAnisotropy = {Glow, ToSchlick(Fog.VolumetricScatteringDistribution)};
    FogStart = static_cast<float>(Fog.StartDistance);

    const FFogLayer* Layers[] = {&Fog.Haze, &Fog.SecondLayer};
    for (int32 Index = 0; Index < Num(Layers); ++Index)
    {
        const double Falloff = FMath::Max(Layers[Index]->HeightFalloff, 0) * FogFalloffPerCm;
        // The density is worked out at the height of the eye. With a falloff of 1 and the eye 1000
        // cm above the layer's offset, the exponent is -0.693 and half the density is left. A
        // negative falloff counts as 0, a fog that is the same at all heights.
        const double Exponent = Falloff * (Layers[Index]->HeightOffset - Frame.Camera.Location.Z);
        FogFalloff[Index] = static_cast<float>(Falloff);
        FogDensity[Index] = static_cast<float>(Layers[Index]->Density * FogPerCm *
                                               std::exp(FMath::Clamp(Exponent, -MaxFogExponent, MaxFogExponent)));
    }
}

void FFrameUniforms::SetPointLights(const FSceneFrame& Frame)
{
    const FVector& Eye = Frame.Camera.Location;
    std::vector<FPointLight> Lights = Frame.PointLights;
    // Sorts a copy, as the frame is const. Only the nearest MaxPointLights are kept, so a lamp
    // farther off gives no light at all while four others are nearer.
    std::ranges::stable_sort(Lights, {}, [&](const FPointLight& Light) { return FVector::Dist(Light.Location, Eye); });

    const FVector Scattering = GetVolumetricScattering(Frame.Fog) * (FogDensity[0] + FogDensity[1]);
    const int32 Count = FMath::Min(Num(Lights), MaxPointLights);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        const FPointLightSettings& Lamp = Lights[Index].Settings;
        const FVector Light = ToRgb(Lamp.LightColor) * (Lamp.Intensity * SquareCmPerSquareMetre / Pi);
        PointLightPlaces[Index] = {Lights[Index].Location - Eye, Lamp.AttenuationRadius};
        PointLightColors[Index] = {Light, FMath::Square(FMath::Max(Lamp.SourceRadius, 1))};
        PointLightHalos[Index] = Light * Scattering * (Lamp.VolumetricScatteringIntensity / 4);
    }
    PointLightCount = static_cast<float>(Count);
}
