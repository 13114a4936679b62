/*
 * Fills a view from the camera's own transform and fields of view.
 */
#include "Engine/Scene/CameraComponent.h"

void UCameraComponent::GetCameraView(FViewInfo& OutView)
{
    if (bUsePawnControlRotation)
    {
        FVector EyeLocation;
        FRotator EyeRotation;
        GetOwner()->GetActorEyesViewPoint(EyeLocation, EyeRotation);
        // Must precede the reads below, which then return the new rotation.
        SetWorldRotation(EyeRotation);
    }
    OutView = {GetComponentLocation(), GetComponentRotation(), FieldOfView,
               FirstPersonFieldOfView.value_or(FieldOfView), this};
}
