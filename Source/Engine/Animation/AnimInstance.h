#pragma once

#include "Engine/Animation/ClipSampler.h"

#include <memory>

class USkeletalMeshComponent;

// What an animation instance evaluates, taken at one moment. Kept, it lets the pose of that moment be worked out
// later, or never.
class FAnimInputs
{
public:
    virtual ~FAnimInputs() = default;
};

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
    // Into Kept, which it may reuse when an earlier call of this instance made it. An instance that cannot keep its
    // inputs leaves it null, and its pose is worked out at once.
    virtual void KeepInputs(std::unique_ptr<FAnimInputs>& Kept) const { Kept.reset(); }
    // The pose that Evaluate wrote when the inputs were kept. It is asked only of inputs that KeepInputs made.
    virtual void EvaluateKept(const FAnimInputs& /*Kept*/, FClipSampler& Sampler, FPose& OutPose)
    {
        Evaluate(Sampler, OutPose);
    }

private:
    USkeletalMeshComponent* Component = nullptr;
};
