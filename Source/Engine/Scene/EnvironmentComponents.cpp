/*
 * Each component copies its settings into the frame being captured. Most assign to a single place,
 * so the last one added wins, while point lights are appended and post-processes blended in turn.
 */
#include "Engine/Scene/EnvironmentComponents.h"

#include "Engine/Scene/Scene.h"

void UDirectionalLightComponent::AddToFrame(FSceneCapture& Capture)
{
    Capture.Frame.Sun = *this;
    Capture.Frame.TowardsSun = -GetForwardVector();
}

void UPointLightComponent::AddToFrame(FSceneCapture& Capture)
{
    if (Capture.Frustum.Intersects(FBox::FromCenter(GetComponentLocation(), FVector(AttenuationRadius))))
        Capture.Frame.PointLights.push_back({GetComponentLocation(), *this});
}

void USkyLightComponent::AddToFrame(FSceneCapture& Capture)
{
    Capture.Frame.SkyLight = *this;
}

void USkyAtmosphereComponent::AddToFrame(FSceneCapture& Capture)
{
    Capture.Frame.Atmosphere = static_cast<const FSkyAtmosphereSettings&>(*this);
}

void UExponentialHeightFogComponent::AddToFrame(FSceneCapture& Capture)
{
    FHeightFogSettings& Fog = Capture.Frame.Fog;
    // The height is added to the frame's copy, so the component's own offsets stay relative: at Z
    // 200, an offset of 50 becomes 250 in each frame.
    Fog = *this;
    Fog.Haze.HeightOffset += GetComponentLocation().Z;
    Fog.SecondLayer.HeightOffset += GetComponentLocation().Z;
}

void UVolumetricCloudComponent::AddToFrame(FSceneCapture& Capture)
{
    Capture.Frame.Clouds = Material.get();
}

void UPostProcessComponent::AddToFrame(FSceneCapture& Capture)
{
    Capture.Frame.PostProcess.Blend(Settings, 1);
}
