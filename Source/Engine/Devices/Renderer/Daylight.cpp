#include "Engine/Devices/Renderer/Daylight.h"

#include "Engine/Devices/Renderer/GpuMath.h"
#include "Engine/Scene/SceneFrame.h"

namespace
{
constexpr double RayleighHeightKm = 8;
constexpr double MieHeightKm = 1.2;
// How many thicknesses of atmosphere a ray crosses, with a margin for light that is scattered more than once.
constexpr double ZenithAirMass = 2.6;
constexpr double HorizonAirMass = 14;

// What one unit of sky light, and one of sun, is worth in the picture.
constexpr double AmbientPerSkyLight = 0.27;
// Sunlight that the air and the clouds spread.
constexpr double AmbientPerSun = 0.03;
constexpr double SkyPerSkyLight = 0.2;
constexpr double SkyPerSun = 0.075;
constexpr double NightSkyShare = 0.4;
// In the dark the eye loses red first.
constexpr FVector NightVision{0.72, 1, 1};
constexpr FVector GroundAlbedo{0.27, 0.25, 0.2};

double Brightness(const FVector& Color)
{
    return Color.Dot({0.2126, 0.7152, 0.0722});
}

// The colour at a brightness of 1.
FVector Hue(const FVector& Color)
{
    return Brightness(Color) > SmallNumber ? Color / Brightness(Color) : FVector(1);
}

// The share of each colour that the air turns towards the eye.
FVector Scatter(const FSkyAtmosphereSettings& Air, double AirMass)
{
    const FVector Depth = ToRgb(Air.RayleighScattering) * (Air.RayleighScatteringScale * RayleighHeightKm) +
                          FVector(Air.MieScatteringScale * MieHeightKm);
    return {1 - std::exp(-Depth.X * AirMass), 1 - std::exp(-Depth.Y * AirMass), 1 - std::exp(-Depth.Z * AirMass)};
}
} // namespace

FDaylight::FDaylight(const FSceneFrame& Frame)
{
    const FVector SunColor = ToRgb(Frame.Sun.LightColor);
    const FVector SkyLight = ToRgb(Frame.SkyLight.LightColor) * Frame.SkyLight.Intensity;
    const double SunInSky = Frame.Sun.bAtmosphereSunLight ? Frame.Sun.Intensity : 0;
    Sun = SunColor * (Frame.Sun.Intensity / Pi);

    // Without a sun, the sky takes on the colour of what light there is.
    const FVector Mood = Frame.Sun.bAtmosphereSunLight ? FVector(1) : Hue(SunColor * NightVision);
    const FVector Level = (SkyLight * SkyPerSkyLight + FVector(SunInSky * SkyPerSun)) * Mood *
                          FMath::MapRangeClamped(0, 0.5, NightSkyShare, 1, SunInSky);
    CloudAmbient = Level;
    if (Frame.Atmosphere)
    {
        const double Lowness = Frame.Sun.bAtmosphereSunLight ? 1 - FMath::SmoothStep(0, 0.5, Frame.TowardsSun.Z) : 0;
        const double Haze = 1 - std::exp(-Frame.Atmosphere->MieScatteringScale * 60);
        Zenith = Level * Scatter(*Frame.Atmosphere, ZenithAirMass) * (1 - 0.3 * Lowness);
        Horizon = Level * Scatter(*Frame.Atmosphere, HorizonAirMass) * FMath::Lerp(FVector(1), SunColor, Lowness * 0.8);
        GlowAroundSun = SunColor * SunColor * (SunInSky * (0.004 + 0.012 * Haze) * (1 + 3 * Lowness));
        SunDisc = SunColor * (SunInSky * 5);
        CloudAmbient = Level * FMath::Lerp(FVector(1), SunColor, Lowness * 0.35);
    }

    const FVector SkyHue = FMath::Lerp(Mood, Hue(Zenith), Frame.Atmosphere ? 0.16 : 0);
    AmbientAbove = (SkyLight * AmbientPerSkyLight + FVector(SunInSky * AmbientPerSun)) * SkyHue;
    AmbientBelow = (AmbientAbove * 1.3 + Sun * FMath::Max(Frame.TowardsSun.Z, 0) * 0.85) * GroundAlbedo;
}
