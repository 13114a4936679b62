#pragma once

#include "Engine/Scene/PostProcessSettings.h"
#include "Engine/World/Actor.h"
#include "Engine/World/ViewInfo.h"

class UCameraComponent : public USceneComponent, public IViewSource
{
public:
    void GetCameraView(FViewInfo& OutView) override;

    // Horizontal, in degrees.
    float FieldOfView = 90;
    // For first-person meshes; without one they share the world's.
    std::optional<float> FirstPersonFieldOfView;
    // Whenever it is looked through, the camera first turns to where its owner's eyes look.
    bool bUsePawnControlRotation = false;

    // Laid over the world's settings.
    FPostProcessSettings PostProcessSettings;
    float PostProcessBlendWeight = 1;
};

// A view target that is nothing but a camera.
class ACameraActor : public AActor
{
public:
    ACameraActor() { RootComponent = Camera; }

    UCameraComponent* const Camera = CreateComponent<UCameraComponent>("Camera");
};
