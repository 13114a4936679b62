#pragma once

#include "Engine/World/PrimitiveComponent.h"

// An invisible upright capsule. The half height reaches from the centre to the tip of a cap.
class UCapsuleComponent : public UPrimitiveComponent
{
public:
    void SetCapsuleSize(float InRadius, float InHalfHeight);

    float GetUnscaledCapsuleRadius() const { return Radius; }
    float GetUnscaledCapsuleHalfHeight() const { return HalfHeight; }
    float GetScaledCapsuleRadius() const;
    float GetScaledCapsuleHalfHeight() const;

    FCollisionShape GetCollisionShape() const override;

protected:
    void DescribeCollision(FCollisionBody& Body) const override { Body.Capsule = GetCollisionShape(); }

private:
    float Radius = 34;
    float HalfHeight = 88;
};
