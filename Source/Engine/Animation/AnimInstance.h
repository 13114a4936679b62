#pragma once

#include "Engine/Animation/ClipSampler.h"

class USkeletalMeshComponent;

// The code that animates one skeletal mesh component, which owns it. It stays when the component changes its mesh.
class UAnimInstance : FNonCopyable
{
public:
    virtual ~UAnimInstance() = default;

    USkeletalMeshComponent& GetSkelMeshComponent() const { return *Component; }

protected:
    friend class USkeletalMeshComponent;

    virtual void NativeInitializeAnimation() {}
    virtual void NativeUpdateAnimation(float /*DeltaSeconds*/) {}
    // Writes the whole local pose for the sampler's skeleton. It may run less often than the update, or more often.
    virtual void Evaluate(FClipSampler& Sampler, FPose& OutPose) = 0;

private:
    USkeletalMeshComponent* Component = nullptr;
};
