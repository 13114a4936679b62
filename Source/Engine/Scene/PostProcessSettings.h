#pragma once

#include "Engine/Core/Color.h"

#include <memory>
#include <optional>

class UMaterial;

// Declared once for the two forms below: plain values, and values that may be left unset.
template <template <class> class TValue>
struct TPostProcessValues
{
    // The eye adapts to the picture's mean brightness, but only within this range. The bias is in stops.
    TValue<float> AutoExposureMinBrightness;
    TValue<float> AutoExposureMaxBrightness;
    TValue<float> AutoExposureBias;

    TValue<float> ColorSaturation;
    TValue<float> ColorContrast;
    TValue<FLinearColor> ColorGain;
    TValue<FLinearColor> ColorGainShadows;

    TValue<float> BloomIntensity;
    TValue<float> AmbientOcclusionIntensity;
    TValue<float> VignetteIntensity;
    TValue<float> FilmGrainIntensity;
    // Splits the colours towards the edges of the picture.
    TValue<float> SceneFringeIntensity;
    // A focal distance of 0 keeps everything sharp. A smaller f-stop blurs more of what lies beyond it.
    TValue<float> DepthOfFieldFocalDistance;
    TValue<float> DepthOfFieldFstop;

    // A material with the shading "Stylize".
    std::shared_ptr<const UMaterial> StylizeMaterial;
};

// What a camera or a post-process component changes. What it leaves unset stays as it was.
using FPostProcessSettings = TPostProcessValues<std::optional>;

template <class T>
using TPlainValue = T;

// What a picture is finally developed with.
struct FPostProcess : TPostProcessValues<TPlainValue>
{
    FPostProcess();
    void Blend(const FPostProcessSettings& Settings, float Weight);
};
