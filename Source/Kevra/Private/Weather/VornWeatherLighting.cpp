/*
 * Applies one weather moment to the light, sky light, fog, post-process, atmosphere and clouds of
 * the owner, looking each up again on every call. A single directional light plays the sun by day
 * and the moon by night. The settings behind the bFromAsset checks keep their last values while
 * the preset is not from an asset. Lightning brightens both the directional light and the sky
 * light.
 */
#include "Weather/VornWeatherComponent.h"

#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/World/Actor.h"

namespace
{
// Below this day factor the one directional light is the moon.
constexpr float LeastDaylight = 0.01f;
constexpr double ClearSunIntensity = 8;
constexpr double NoonPitchDegrees = -70;
// Keeps the sun's light at least 2.1 degrees above the horizon (0.03 * 70), also during twilight,
// when the sun height itself is below zero.
constexpr double LowestSunHeight = 0.03;
constexpr double SunDegreesPerHour = 15;
constexpr FLinearColor HorizonSunColor{1, 0.62, 0.35};
constexpr FLinearColor HighSunColor{0.93, 0.95, 1};

constexpr double MoonYawFromSunDegrees = 160;
constexpr FLinearColor MoonColor{0.55, 0.65, 1};
constexpr FLinearColor NightFogColor{0.05, 0.06, 0.09};

constexpr FLinearColor FlashColor{0.85, 0.9, 1};
constexpr double FlashIntensity = 3;

void ShineAsSun(UDirectionalLightComponent& Sun, const FVornWeatherMoment& Moment, double NoonYaw)
{
    const FVornWeatherPreset& Preset = Moment.Preset;
    const FLinearColor Daylight =
        FMath::Lerp(HorizonSunColor, HighSunColor, FMath::Clamp(2.5 * Moment.SunHeight, 0, 1));
    Sun.SetWorldRotation({FMath::Max(Moment.SunHeight, LowestSunHeight) * NoonPitchDegrees,
                          (Moment.Hour - 12) * SunDegreesPerHour + NoonYaw, 0});
    Sun.LightColor = Preset.bFromAsset ? Daylight * Preset.SunTint : Daylight;
    Sun.Intensity = Preset.SunMul * ClearSunIntensity * Moment.DayFactor;
}

void ShineAsMoon(UDirectionalLightComponent& Moon, const FVornWeatherMoment& Moment, double NoonYaw)
{
    Moon.SetWorldRotation({-35 - FMath::Max(-Moment.SunHeight, 0) * 20, NoonYaw + MoonYawFromSunDegrees, 0});
    Moon.LightColor = MoonColor;
    Moon.Intensity = FMath::Max(2 * Moment.Preset.SunMul, 0.2) * 0.35 * Moment.Preset.MoonLight;
}

void UpdateAtmosphere(USkyAtmosphereComponent& Sky, const FVornWeatherPreset& Preset)
{
    Sky.RayleighScatteringScale = Preset.RayleighScale;
    Sky.RayleighScattering = Preset.RayleighColor;
    Sky.MieScatteringScale = Preset.MieScale;
    Sky.MieAnisotropy = Preset.MieAnisotropy;
}
} // namespace

void UVornWeatherComponent::UpdateLighting(const FVornWeatherMoment& Moment)
{
    const AActor& Map = *GetOwner();
    if (auto* Sun = Map.FindComponentByClass<UDirectionalLightComponent>())
        UpdateSun(*Sun, Moment);
    if (auto* SkyLight = Map.FindComponentByClass<USkyLightComponent>())
        UpdateSkyLight(*SkyLight, Moment);
    if (auto* Fog = Map.FindComponentByClass<UExponentialHeightFogComponent>())
        UpdateFog(*Fog, Moment);
    if (auto* PostProcess = Map.FindComponentByClass<UPostProcessComponent>())
        UpdateGrading(*PostProcess, Moment);
    // Without an asset preset the atmosphere and the clouds are not touched at all, which includes
    // a blend with only one asset side.
    if (!Moment.Preset.bFromAsset)
        return;

    if (auto* Sky = Map.FindComponentByClass<USkyAtmosphereComponent>())
        UpdateAtmosphere(*Sky, Moment.Preset);
    if (auto* Clouds = Map.FindComponentByClass<UVolumetricCloudComponent>(); Clouds && Clouds->Material)
        UpdateClouds(*Clouds, Moment.Preset);
}

void UVornWeatherComponent::UpdateSun(UDirectionalLightComponent& Sun, const FVornWeatherMoment& Moment) const
{
    // One flag both marks the light for the atmosphere and picks the function below, so the two
    // cannot disagree. The switch comes at a day factor of 0.01, where the sun has hardly any
    // intensity left.
    Sun.bAtmosphereSunLight = Moment.DayFactor > LeastDaylight;
    (Sun.bAtmosphereSunLight ? ShineAsSun : ShineAsMoon)(Sun, Moment, Style->SunRotation.Yaw);
    Sun.LightSourceAngle = Moment.Preset.SunSoftness;
    if (Moment.Preset.bFromAsset)
        Sun.VolumetricScatteringIntensity = Moment.Preset.SunVolumetric;

    const float Flash = Lightning.GetFlash(Moment.ServerTime);
    // The flash goes last, as it blends from the colour and intensity just set. Those are set anew
    // on each update, so a flash leaves nothing behind. The maximum keeps a strike by day from
    // dimming a light that is already brighter than FlashIntensity.
    Sun.LightColor = FMath::Lerp(Sun.LightColor, FlashColor, Flash);
    Sun.Intensity = FMath::Lerp(Sun.Intensity, FMath::Max(Sun.Intensity, FlashIntensity), Flash);
}

void UVornWeatherComponent::UpdateSkyLight(USkyLightComponent& SkyLight, const FVornWeatherMoment& Moment) const
{
    // Lets the sky light rise before the day factor does, from a sun height of -0.3. At -0.1 the
    // day factor is still 0 but Twilight is 0.05, so a NightSkyLight of 0.2 gives a share of 0.24.
    const double Twilight = 0.25 * FMath::Clamp(Moment.SunHeight + 0.3, 0, 1);
    const double Share = FMath::Lerp(Moment.Preset.NightSkyLight, 1, FMath::Max(Twilight, Moment.DayFactor));
    SkyLight.Intensity = Share * Moment.Preset.SkyMul * (3 + 1.5 * Lightning.GetFlash(Moment.ServerTime));
}

void UVornWeatherComponent::UpdateFog(UExponentialHeightFogComponent& Fog, const FVornWeatherMoment& Moment) const
{
    const FVornWeatherPreset& Preset = Moment.Preset;
    Fog.Haze.Density = Preset.Fog;
    Fog.StartDistance = Preset.FogStart;
    Fog.InscatteringColor = FMath::Lerp(NightFogColor, Preset.FogTint, Moment.DayFactor);
    if (!Preset.bFromAsset)
        return;

    Fog.Haze.HeightFalloff = Preset.FogFalloff;
    Fog.MaxOpacity = Preset.FogMaxOpacity;
    Fog.VolumetricExtinctionScale = Preset.VolFogExtinction;
    Fog.VolumetricScatteringDistribution = Preset.VolFogScattering;
    Fog.VolumetricAlbedo = Preset.VolFogAlbedo;
    // The preset gives the height of the ground fog above the spawn floor, and this turns it into
    // a height relative to the fog component. A height of 100, a floor at 250 and a component at
    // 50 give 300.
    Fog.SecondLayer = {Preset.GroundFog, Preset.GroundFogFalloff,
                       Preset.GroundFogHeight + SpawnFloorZ - Fog.GetComponentLocation().Z};
}

void UVornWeatherComponent::UpdateClouds(UVolumetricCloudComponent& Clouds, const FVornWeatherPreset& Preset)
{
    UMaterialInstanceDynamic& Material = *Clouds.Material;
    // The material's own wind has to be read once, before the first write below replaces it.
    // Reading it each time would compound the scale: a base of 10 with a CloudWind of 2 would give
    // 20, then 40.
    if (!CloudWindBase)
        CloudWindBase = Material.GetVector("Layout_WindControls", FLinearColor::White);

    Material.SetScalarParameterValue("Cloud_GlobalCoverage", Preset.CloudCoverage);
    Material.SetScalarParameterValue("Cloud_GlobalDensity", Preset.CloudDensity);
    Material.SetScalarParameterValue("StormClouds", Preset.CloudStorm);
    Material.SetVectorParameterValue("Layout_WindControls", *CloudWindBase * Preset.CloudWind);
    Material.SetVectorParameterValue("Cloud_AlbedoColor", Preset.CloudAlbedo);
}

void UVornWeatherComponent::UpdateGrading(UPostProcessComponent& PostProcess, const FVornWeatherMoment& Moment) const
{
    const FVornWeatherPreset& Preset = Moment.Preset;
    FPostProcessSettings& Settings = PostProcess.Settings;
    Settings.ColorSaturation = Preset.Saturation;
    Settings.AutoExposureBias =
        Preset.ExposureBias + Style->ExposureBias + (1 - Moment.DayFactor) * Preset.NightExposureBias;
    // When the style has a fixed exposure, the brightness limits are left as they are.
    if (Style->FixedExposure == 0)
    {
        const float Scale = FMath::Lerp(Preset.NightExposureScale, 1.f, Moment.DayFactor);
        Settings.AutoExposureMinBrightness = Preset.ExposureMin * Scale;
        // Keeps the upper limit at least 0.01 above the lower one, even if the preset gives them
        // the same value.
        Settings.AutoExposureMaxBrightness = FMath::Max(Preset.ExposureMax * Scale, Preset.ExposureMin * Scale + 0.01f);
    }
    if (!Preset.bFromAsset)
        return;

    Settings.ColorContrast = Preset.Contrast;
    Settings.ColorGain = Preset.Gain;
    Settings.ColorGainShadows = Preset.ShadowTint;
    Settings.BloomIntensity = Preset.Bloom;
    Settings.VignetteIntensity = Preset.Vignette;
    Settings.FilmGrainIntensity = Preset.Grain;
}
