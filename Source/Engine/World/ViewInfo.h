#pragma once

#include "Engine/Core/Math.h"

class UActorComponent;

// Where a frame is seen from. Fields of view are horizontal, in degrees.
struct FViewInfo
{
    FVector Location;
    FRotator Rotation;
    float FieldOfView = 90;
    float FirstPersonFieldOfView = 90;
    // The camera that gave this view, when there is one: it may carry picture settings of its own.
    const UActorComponent* Camera = nullptr;
};

// A component that can be looked through.
class IViewSource
{
public:
    virtual void GetCameraView(FViewInfo& OutView) = 0;

protected:
    ~IViewSource() = default;
};
