#pragma once

#include "Engine/Animation/AnimInstance.h"

class UVornCorpseAnimInstance;

// Makes the corpse's pose from what it copied of the instance before the evaluation.
class FVornCorpseAnimInstanceProxy
{
public:
    void PreUpdate(const UVornCorpseAnimInstance& Instance);
    void Evaluate(FClipSampler& Sampler, FPose& OutPose) const;

private:
    // Copied once, the first time that the instance has it.
    FPoseSnapshot Snapshot;
    bool bSnapshotCopied = false;
    const UAnimSequence* Death = nullptr;
    double DeathTime = 0;
    float BlendSeconds = 0.15f;
};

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
    friend class FVornCorpseAnimInstanceProxy;

    double DeathTime = 0;
    FVornCorpseAnimInstanceProxy Proxy;
};
