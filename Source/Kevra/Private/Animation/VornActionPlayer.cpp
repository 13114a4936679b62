/*
 * Keeps the clip, time and weight of the one action that plays, and steps them on in Advance. Each
 * way to start an action goes through Play, which resets the whole player, so whatever should
 * differ from the defaults is set after it.
 */
#include "Animation/VornActionPlayer.h"

namespace
{
// In the clip's own time.
constexpr double FireBlendInSeconds = 0.02;
constexpr double BlendInSeconds = 0.08;
constexpr double BlendOutSeconds = 0.15;
constexpr double MinShellSeconds = 0.05;
} // namespace

// A clip of 2 s with a duration of 1 s gets a rate of 2.
void FVornActionPlayer::Play(const UAnimSequence& NewClip, double Duration)
{
    *this = {};
    Clip = &NewClip;
    Rate = Duration > 0 ? NewClip.GetPlayLength() / Duration : 1;
}

void FVornActionPlayer::PlayFire(const UAnimSequence& NewClip, double Duration, bool bAimed)
{
    // Blending in anew for every round of a burst would make the arms flutter.
    const double KeptWeight = Clip == &NewClip ? Weight : 0;
    Play(NewClip, Duration);
    Weight = KeptWeight;
    bSkipBlendIn = KeptWeight > 0;
    bFireAction = true;
    bAdsAction = bAimed;
}

void FVornActionPlayer::PlayAtOnce(const UAnimSequence& NewClip)
{
    Play(NewClip, 0);
    bSkipBlendIn = true;
}

// Duration must be above 0, as the rate is divided by it. With 0.5 s each for start and end,
// shells of 0.6 s and a duration of 3.8 s, 2.8 / 0.6 rounds to 5 shells, and the rate is 4 / 3.8,
// about 1.05.
void FVornActionPlayer::PlayShellReload(const UAnimSequence& Start, const UAnimSequence& Shell,
                                        const UAnimSequence& End, double Duration)
{
    const double FixedSeconds = Start.GetPlayLength() + End.GetPlayLength();
    const int32 Fitting =
        FMath::RoundToInt((Duration - FixedSeconds) / FMath::Max(Shell.GetPlayLength(), MinShellSeconds));
    const int32 Shells = FMath::Clamp(Fitting, 1, MaxShells);
    Play(Start, 0);
    Rate = (Shells * Shell.GetPlayLength() + FixedSeconds) / Duration;
    Queue = {&End};
    Queue.insert(Queue.end(), Shells, &Shell);
}

void FVornActionPlayer::Advance(double DeltaSeconds)
{
    if (!Clip)
        return;
    Time += DeltaSeconds * Rate;
    const double BlendIn = bSkipBlendIn ? 1 : Time / (bFireAction ? FireBlendInSeconds : BlendInSeconds);
    // While clips are queued there is no blending out, so the weight holds across the seams of a
    // reload.
    const double BlendOut = Queue.empty() ? (Clip->GetPlayLength() - Time) / BlendOutSeconds : 1;
    Weight = FMath::Clamp(FMath::Min(BlendIn, BlendOut), 0, 1);
    if (Time >= Clip->GetPlayLength())
        StartNextClip();
}

void FVornActionPlayer::StartNextClip()
{
    if (Queue.empty())
    {
        *this = {};
        return;
    }
    Clip = Queue.back();
    Queue.pop_back();
    Time = 0;
    bSkipBlendIn = true;
}
