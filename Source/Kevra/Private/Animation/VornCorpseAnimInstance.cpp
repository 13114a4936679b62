/*
 * Each evaluation first copies the instance's state into the proxy and then poses from that copy:
 * the death clip, with the snapshot laid over it at a falling weight.
 */
#include "Animation/VornCorpseAnimInstance.h"

void FVornCorpseAnimInstanceProxy::PreUpdate(const UVornCorpseAnimInstance& Instance)
{
    if (!bSnapshotCopied && Instance.Snapshot.IsValid())
    {
        Snapshot = Instance.Snapshot;
        bSnapshotCopied = true;
    }
    Death = Instance.Death;
    DeathTime = Instance.DeathTime;
    BlendSeconds = Instance.BlendSeconds;
}

void FVornCorpseAnimInstanceProxy::Evaluate(FClipSampler& Sampler, FPose& OutPose) const
{
    constexpr double MinBlendSeconds = 0.01;
    Sampler.Sample(Death, DeathTime, OutPose);
    // With 0.15 seconds to blend, 0.03 seconds gives 1 - 0.2 = 0.8; without a clip the snapshot
    // keeps full weight.
    const double SnapshotWeight = Death ? 1 - DeathTime / FMath::Max(BlendSeconds, MinBlendSeconds) : 1;
    if (bSnapshotCopied && SnapshotWeight > 0)
        Poses::BlendInto(OutPose, Snapshot.ToSkeleton(Sampler.GetSkeleton()), SnapshotWeight);
}

void UVornCorpseAnimInstance::Evaluate(FClipSampler& Sampler, FPose& OutPose)
{
    Proxy.PreUpdate(*this);
    Proxy.Evaluate(Sampler, OutPose);
}
