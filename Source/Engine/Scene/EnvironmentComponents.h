#pragma once

#include "Engine/Scene/Environment.h"
#include "Engine/Scene/MaterialInstance.h"
#include "Engine/Scene/PostProcessSettings.h"
#include "Engine/Scene/SceneSource.h"
#include "Engine/World/SceneComponent.h"

// Each is its settings and nothing more: write to the members, and the next picture shows it. A world may hold many
// point lights and post-processes; of the other kinds, the newest visible one counts.

// Shines along its forward vector.
class UDirectionalLightComponent : public TSceneSource<USceneComponent>, public FDirectionalLightSettings
{
    void AddToFrame(FSceneCapture& Capture) override;
};

class UPointLightComponent : public TSceneSource<USceneComponent>, public FPointLightSettings
{
    void AddToFrame(FSceneCapture& Capture) override;
};

class USkyLightComponent : public TSceneSource<USceneComponent>, public FSkyLightSettings
{
    void AddToFrame(FSceneCapture& Capture) override;
};

class USkyAtmosphereComponent : public TSceneSource<USceneComponent>, public FSkyAtmosphereSettings
{
    void AddToFrame(FSceneCapture& Capture) override;
};

class UExponentialHeightFogComponent : public TSceneSource<USceneComponent>, public FHeightFogSettings
{
    void AddToFrame(FSceneCapture& Capture) override;
};

class UVolumetricCloudComponent : public TSceneSource<USceneComponent>
{
public:
    // With the shading "Clouds". Without one there are none.
    FMaterialInstancePtr Material;

private:
    void AddToFrame(FSceneCapture& Capture) override;
};

// Affects the whole world.
class UPostProcessComponent : public TSceneSource<USceneComponent>
{
public:
    FPostProcessSettings Settings;

private:
    void AddToFrame(FSceneCapture& Capture) override;
};
