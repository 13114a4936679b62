/*
 * Keeps a capsule's unscaled size and applies the component's scale whenever the shape is asked
 * for.
 */
#include "Engine/World/CapsuleComponent.h"

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight)
{
    Radius = FMath::Max(InRadius, 0.0f);
    // Never less than the radius: a radius of 50 with a half height of 20 becomes a ball, 50 by
    // 50.
    HalfHeight = FMath::Max(InHalfHeight, Radius);
    UpdateCollision();
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
    const FVector Scale = GetComponentTransform().Scale.GetAbs();
    return Radius * static_cast<float>(FMath::Min(Scale.X, Scale.Y));
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
    return HalfHeight * static_cast<float>(FMath::Abs(GetComponentTransform().Scale.Z));
}

FCollisionShape UCapsuleComponent::GetCollisionShape() const
{
    return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius(), GetScaledCapsuleHalfHeight());
}
