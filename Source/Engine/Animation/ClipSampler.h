#pragma once

#include "Engine/Animation/Pose.h"

#include <unordered_map>

class UAnimSequence;

// Plays clips on one skeleton. A clip's tracks are matched to bones by name the first time only.
class FClipSampler
{
public:
    explicit FClipSampler(const FSkeleton& InSkeleton) : Skeleton(InSkeleton) {}

    const FSkeleton& GetSkeleton() const { return Skeleton; }
    // Null, or a flag for each bone of the skeleton: only the flagged ones are sampled, the others keep their
    // reference pose. It must outlive the samples that it limits.
    void LimitToBones(const std::vector<bool>* Wanted) { Limit = Wanted; }

    // Holds the first and the last key outside the clip. Without a clip, the reference pose.
    void Sample(const UAnimSequence* Clip, double Seconds, FPose& OutPose);
    void SampleLooping(const UAnimSequence* Clip, double Seconds, FPose& OutPose);
    // At a share of the clip's length.
    void SampleAtFraction(const UAnimSequence* Clip, double Fraction, FPose& OutPose);

private:
    const std::vector<int32>& GetTrackBones(const UAnimSequence& Clip);

    const FSkeleton& Skeleton;
    const std::vector<bool>* Limit = nullptr;
    std::unordered_map<const UAnimSequence*, std::vector<int32>> TrackBones;
};
