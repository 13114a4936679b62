#pragma once

#include "Engine/Animation/AnimInstance.h"

// A body in its last moments: from the pose that it died in, into a death clip whose last frame it holds.
class UVornCorpseAnimInstance : public UAnimInstance
{
public:
    FPoseSnapshot Snapshot;
    const UAnimSequence* Death = nullptr;
    float BlendSeconds = 0.15f;

protected:
    void NativeUpdateAnimation(float DeltaSeconds) override { DeathTime += DeltaSeconds; }
    void Evaluate(FClipSampler& Sampler, FPose& OutPose) override;

private:
    double DeathTime = 0;
};
