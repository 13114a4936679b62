#include "Animation/VornCorpseAnimInstance.h"

void UVornCorpseAnimInstance::Evaluate(FClipSampler& Sampler, FPose& OutPose)
{
    constexpr double MinBlendSeconds = 0.01;
    Sampler.Sample(Death, DeathTime, OutPose);
    const double SnapshotWeight = Death ? 1 - DeathTime / FMath::Max(BlendSeconds, MinBlendSeconds) : 1;
    if (Snapshot.IsValid() && SnapshotWeight > 0)
        Poses::BlendInto(OutPose, Snapshot.ToSkeleton(Sampler.GetSkeleton()), SnapshotWeight);
}
