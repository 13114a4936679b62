/*
 * Turns a clip and a time into a local pose. The looping and fractional entry points only work out
 * a time in seconds and pass it to Sample, which starts from the reference pose and overwrites
 * what the clip's curves drive. Tracks are matched to bones by name once per clip, and the result
 * is kept for later calls.
 */
#include "Engine/Animation/ClipSampler.h"

#include "Engine/Assets/AnimSequence.h"

namespace
{
constexpr double MinLoopSeconds = 0.01;

FVector Interpolate(const FVector& From, const FVector& To, double Alpha)
{
    return FMath::Lerp(From, To, Alpha);
}

FQuat Interpolate(const FQuat& From, const FQuat& To, double Alpha)
{
    return FQuat::FastLerp(From, To, Alpha);
}

// The last key at or before a time that lies inside the curve. Keys are nearly always evenly spaced, so the first
// guess is right or next to it.
size_t FindKey(const std::vector<float>& Times, double Seconds)
{
    // The time must lie strictly between the first and last key, which keeps both loops in bounds.
    // With keys at 0, 0.1 and 1, time 0.5 guesses key 1 and stays there.
    auto Key = static_cast<size_t>((Seconds - Times.front()) / (Times.back() - Times.front()) * (Times.size() - 1));
    while (Times[Key] > Seconds)
        --Key;
    while (Times[Key + 1] <= Seconds)
        ++Key;
    return Key;
}

template <class T>
void SampleCurve(const TAnimCurve<T>& Curve, double Seconds, T& InOutValue)
{
    const std::vector<float>& Times = Curve.Times;
    if (Times.empty())
        return;
    // Times outside the curve hold its end values, so a curve with one key never reaches FindKey,
    // where its zero span would be a divisor.
    if (Seconds >= Times.back())
        InOutValue = Curve.Values.back();
    else if (Seconds > Times.front())
    {
        const size_t Key = FindKey(Times, Seconds);
        // The next key is strictly later than the time, so the divisor is above zero even when
        // keys share a time.
        const double Alpha = Curve.bStepped ? 0 : (Seconds - Times[Key]) / (Times[Key + 1] - Times[Key]);
        InOutValue = Interpolate(Curve.Values[Key], Curve.Values[Key + 1], Alpha);
    }
    else
        InOutValue = Curve.Values.front();
}
} // namespace

void FClipSampler::Sample(const UAnimSequence* Clip, double Seconds, FPose& OutPose)
{
    OutPose = Skeleton.ReferencePose;
    if (!Clip)
        return;
    const std::vector<int32>& Bones = GetTrackBones(*Clip);
    for (size_t Index = 0; Index < Bones.size(); ++Index)
    {
        // Limit, when set, is indexed by skeleton bone, not by track; bones left out keep their
        // reference transform.
        if (Bones[Index] == INDEX_NONE || (Limit && !(*Limit)[Bones[Index]]))
            continue;
        const FAnimTrack& Track = Clip->Tracks[Index];
        FTransform& Bone = OutPose[Bones[Index]];
        SampleCurve(Track.Translation, Seconds, Bone.Location);
        SampleCurve(Track.Rotation, Seconds, Bone.Rotation);
        SampleCurve(Track.Scale, Seconds, Bone.Scale);
    }
}

void FClipSampler::SampleLooping(const UAnimSequence* Clip, double Seconds, FPose& OutPose)
{
    // The minimum keeps the division valid for a null or zero-length clip. In a clip of 2 seconds,
    // time 5 samples at 1, and time 4 at the start.
    const double Length = FMath::Max(Clip ? Clip->GetPlayLength() : 0, MinLoopSeconds);
    Sample(Clip, FMath::Frac(Seconds / Length) * Length, OutPose);
}

void FClipSampler::SampleAtFraction(const UAnimSequence* Clip, double Fraction, FPose& OutPose)
{
    Sample(Clip, Clip ? Clip->GetPlayLength() * Fraction : 0, OutPose);
}

const std::vector<int32>& FClipSampler::GetTrackBones(const UAnimSequence& Clip)
{
    // Filled on the first request only, with one entry per track, INDEX_NONE included, so that
    // positions match Clip.Tracks.
    const auto [Entry, bNew] = TrackBones.try_emplace(&Clip);
    if (bNew)
        for (const FAnimTrack& Track : Clip.Tracks)
            Entry->second.push_back(Skeleton.FindBone(Track.Bone));
    return Entry->second;
}
