/*
 * Carries the values of a style over to the actor of a map. Sun, sky, sky light and fog are
 * changed where the actor already has such a component, whereas clouds and post-process are
 * created on it as new components. ApplyPostProcessAndClouds is the way in and runs the steps one
 * after the other.
 */
#include "Weather/VornArtStyle.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/World/Actor.h"

namespace
{
constexpr const char* CloudMaterialPath = "/Game/Atmosphere/Clouds/MI_Atmo_Clouds.MI_Atmo_Clouds";
constexpr const char* PlainCloudMaterialPath = "/Engine/EngineSky/Clouds";
constexpr const char* StylizeMaterialPath = "/Game/Style/M_VornStylePP.M_VornStylePP";

void SetUpSun(const FVornStyle& Style, UDirectionalLightComponent& Sun)
{
    // Set in world space, so the direction holds however the component is attached.
    Sun.SetWorldRotation(Style.SunRotation);
    Sun.Intensity = Style.SunIntensity;
    Sun.LightColor = Style.SunColor;
    Sun.LightSourceAngle = Style.SunSourceAngle;
    Sun.VolumetricScatteringIntensity = Style.SunVolumetric;
}

void SetUpSky(const FVornStyle& Style, USkyAtmosphereComponent& Sky)
{
    Sky.RayleighScattering = Style.RayleighScattering;
    Sky.RayleighScatteringScale = Style.RayleighScale;
    Sky.MieScatteringScale = Style.MieScale;
}

void SetUpSkyLight(const FVornStyle& Style, USkyLightComponent& SkyLight)
{
    SkyLight.Intensity = Style.SkyIntensity;
    SkyLight.LightColor = Style.SkyColor;
}

void SetUpFog(const FVornStyle& Style, UExponentialHeightFogComponent& Fog)
{
    Fog.Haze.Density = Style.FogDensity;
    Fog.Haze.HeightFalloff = Style.FogFalloff;
    Fog.InscatteringColor = Style.FogColor;
    Fog.StartDistance = Style.FogStart;
    Fog.MaxOpacity = Style.FogMaxOpacity;
    Fog.bVolumetricFog = Style.bVolumetricFog;
    Fog.VolumetricExtinctionScale = Style.VolumetricFogExtinction;
}

// Runs Step on the actor's component of the type that Step takes. TComponent is deduced from the
// function pointer, so a call names just the step. Without such a component nothing happens.
template <class TComponent>
void SetUp(const FVornStyle& Style, const AActor& Map, void (*Step)(const FVornStyle&, TComponent&))
{
    if (TComponent* Component = Map.FindComponentByClass<TComponent>())
        Step(Style, *Component);
}

void AddClouds(AActor& Map)
{
    // The engine's plain clouds stand in when this asset cannot be loaded.
    const UMaterial* Material = LoadAsset<UMaterial>(CloudMaterialPath);
    Map.CreateComponent<UVolumetricCloudComponent>("StyleClouds")->Material =
        UMaterialInstanceDynamic::Create(Material ? Material : LoadAsset<UMaterial>(PlainCloudMaterialPath));
}

FMaterialInstancePtr MakeStylizeMaterial(const FVornStyle& Style)
{
    const FMaterialInstancePtr Material = UMaterialInstanceDynamic::Create(LoadAsset<UMaterial>(StylizeMaterialPath));
    // The caller stores the null as it is, so the other post-process settings still apply.
    if (!Material)
    {
        Log::Warning("[style] M_VornStylePP niet gevonden");
        return nullptr;
    }
    // These strings are parameter names inside the material asset, so renaming one means changing
    // both sides.
    Material->SetScalarParameterValue("Outline", Style.Outline);
    Material->SetScalarParameterValue("Thick", Style.OutlineThickness);
    Material->SetScalarParameterValue("Bands", Style.Bands);
    Material->SetScalarParameterValue("Pixel", Style.Pixel);
    Material->SetScalarParameterValue("Grime", Style.Grime);
    Material->SetVectorParameterValue("OutlineColor", Style.OutlineColor);
    return Material;
}

void AddPostProcess(const FVornStyle& Style, AActor& Map)
{
    // A reference into the new component, so the writes below need no handing back.
    FPostProcessSettings& Settings = Map.CreateComponent<UPostProcessComponent>("StylePP")->Settings;
    // An equal minimum and maximum leave the eye no range to adapt over.
    if (Style.FixedExposure != 0)
        Settings.AutoExposureMinBrightness = Settings.AutoExposureMaxBrightness = Style.FixedExposure;
    Settings.AutoExposureBias = Style.ExposureBias;
    Settings.ColorSaturation = Style.Saturation;
    Settings.ColorContrast = Style.Contrast;
    Settings.ColorGain = Style.Gain;
    Settings.ColorGainShadows = Style.ShadowGain;
    Settings.VignetteIntensity = Style.Vignette;
    Settings.FilmGrainIntensity = Style.Grain;
    Settings.BloomIntensity = Style.Bloom;
    Settings.AmbientOcclusionIntensity = Style.AmbientOcclusion;
    // The stylize material is made just for a style that uses one of its effects: toon does
    // through Outline and Bands, while real_golden has all four at 0 and goes without. The
    // outline's thickness and colour don't count.
    if (Style.Outline > 0 || Style.Bands > 0 || Style.Pixel > 0 || Style.Grime > 0)
        Settings.StylizeMaterial = MakeStylizeMaterial(Style);
}
} // namespace

void VornStyle::ApplyPostProcessAndClouds(const FVornStyle& Style, AActor& Map)
{
    // A style that is off still holds default numbers, and writing those would replace the light
    // that the map came with.
    if (!Style.IsOn())
        return;

    SetUp(Style, Map, SetUpSun);
    SetUp(Style, Map, SetUpSky);
    SetUp(Style, Map, SetUpSkyLight);
    SetUp(Style, Map, SetUpFog);
    if (Style.bClouds)
        AddClouds(Map);
    AddPostProcess(Style, Map);
    Log::Info("[style] %s toegepast", Style.Name);
}
