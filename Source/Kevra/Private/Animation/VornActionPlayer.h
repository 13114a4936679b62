#pragma once

#include "Engine/Assets/AnimSequence.h"

// Plays one action at a time over the rest of the pose: a shot, a swing, or the clips of a reload one after another.
class FVornActionPlayer
{
public:
    // The duration of a reload comes from the network, and no magazine holds more.
    static constexpr int32 MaxShells = 64;

    // A duration of 0 or less is the clip's own length.
    void Play(const UAnimSequence& NewClip, double Duration);
    void PlayFire(const UAnimSequence& NewClip, double Duration, bool bAimed);
    // At full weight from its first frame, for a clip that starts out of sight.
    void PlayAtOnce(const UAnimSequence& NewClip);
    // As many shells as fit the duration best, all played a little faster or slower so that they fit it exactly.
    void PlayShellReload(const UAnimSequence& Start, const UAnimSequence& Shell, const UAnimSequence& End,
                         double Duration);
    void Advance(double DeltaSeconds);

    const UAnimSequence* GetClip() const { return Clip; }
    double GetTime() const { return Time; }
    double GetWeight() const { return Weight; }
    // It belongs on the aim pose instead of the hip pose.
    bool IsAimed() const { return bAdsAction; }

private:
    void StartNextClip();

    const UAnimSequence* Clip = nullptr;
    // The last one plays next.
    std::vector<const UAnimSequence*> Queue;
    double Time = 0;
    double Rate = 1;
    double Weight = 0;
    bool bFireAction = false;
    bool bAdsAction = false;
    bool bSkipBlendIn = false;
};
