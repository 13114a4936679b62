#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Name.h"

// Values at ascending times. With no keys the bone keeps its reference value.
template <class T>
struct TAnimCurve
{
    std::vector<float> Times;
    std::vector<T> Values;
    // Holds each key until the next instead of blending towards it.
    bool bStepped = false;
};

// The motion of one bone relative to its parent.
struct FAnimTrack
{
    FName Bone;
    TAnimCurve<FVector> Translation;
    TAnimCurve<FQuat> Rotation;
    TAnimCurve<FVector> Scale;
};

// A clip. It names its bones, so it plays on every skeleton that has them.
class UAnimSequence : public UAsset
{
public:
    float GetPlayLength() const { return LengthSeconds; }

    float LengthSeconds = 0;
    std::vector<FAnimTrack> Tracks;
};
