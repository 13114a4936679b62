/*
 * Holds the values a picture starts out with and lays optional overrides over them by weight. The
 * constructor fills in every number and colour, so a result is complete even when nothing is
 * blended. Blend changes the object in place, so when it is called more than once, later settings
 * mix with what the earlier ones left.
 */
#include "Engine/Scene/PostProcessSettings.h"

#include "Engine/Core/Scalar.h"

FPostProcess::FPostProcess()
    : TPostProcessValues{.AutoExposureMinBrightness = 0.03f,
                         .AutoExposureMaxBrightness = 8,
                         .AutoExposureBias = 0,
                         .ColorSaturation = 1,
                         .ColorContrast = 1,
                         .ColorGain = FLinearColor::White,
                         .ColorGainShadows = FLinearColor::White,
                         .BloomIntensity = 0.675f,
                         .AmbientOcclusionIntensity = 0.5f,
                         .VignetteIntensity = 0.4f,
                         .FilmGrainIntensity = 0,
                         .SceneFringeIntensity = 0,
                         .DepthOfFieldFocalDistance = 0,
                         .DepthOfFieldFstop = 4}
{
}

void FPostProcess::Blend(const FPostProcessSettings& Settings, float Weight)
{
    // A weight of 0 must leave here, or the material at the end would be replaced all the same.
    if (Weight <= 0)
        return;

    // A weight above 1 counts as 1, so the result never overshoots the override. A bloom of 0.675
    // with an override of 1 at weight 0.5 becomes 0.8375.
    const auto Mix = [Alpha = FMath::Min(Weight, 1.f)](auto& Value, const auto& Override) {
        // This asks whether the optional is set, not what it holds: an override of 0 still counts.
        if (Override)
            Value = FMath::Lerp(Value, *Override, Alpha);
    };
    Mix(AutoExposureMinBrightness, Settings.AutoExposureMinBrightness);
    Mix(AutoExposureMaxBrightness, Settings.AutoExposureMaxBrightness);
    Mix(AutoExposureBias, Settings.AutoExposureBias);
    Mix(ColorSaturation, Settings.ColorSaturation);
    Mix(ColorContrast, Settings.ColorContrast);
    Mix(ColorGain, Settings.ColorGain);
    Mix(ColorGainShadows, Settings.ColorGainShadows);
    Mix(BloomIntensity, Settings.BloomIntensity);
    Mix(AmbientOcclusionIntensity, Settings.AmbientOcclusionIntensity);
    Mix(VignetteIntensity, Settings.VignetteIntensity);
    Mix(FilmGrainIntensity, Settings.FilmGrainIntensity);
    Mix(SceneFringeIntensity, Settings.SceneFringeIntensity);
    Mix(DepthOfFieldFocalDistance, Settings.DepthOfFieldFocalDistance);
    Mix(DepthOfFieldFstop, Settings.DepthOfFieldFstop);
    // A material can't be mixed by halves, so any weight above 0 takes it over whole.
    if (Settings.StylizeMaterial)
        StylizeMaterial = Settings.StylizeMaterial;
}
