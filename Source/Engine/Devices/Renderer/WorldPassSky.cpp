/*
 * Paints the sky with a single full-screen draw, in a shader variant that includes clouds or night
 * only when there is a material for them. The drift of the clouds lives in the pass and is carried
 * over from frame to frame.
 */
#include "Engine/Devices/Renderer/WorldPass.h"

#include "Engine/Devices/Renderer/Daylight.h"
#include "Engine/Devices/Renderer/GpuMath.h"

namespace
{
// Of the noise's tile, for a wind of 1.
constexpr double CloudTilesPerSecond = 0.0012;
constexpr double SunOnClouds = 0.3;
} // namespace

void FWorldPass::DrawSky(const UMaterial* NightSky)
{
    const UMaterial* Clouds = Context.GetFrame().Clouds;
    const FGlProgram& Program =
        Context.Shaders.Use("Sky", {{"CLOUDS", Clouds != nullptr}, {"NIGHT", NightSky != nullptr}});
    if (Clouds)
        SetClouds(Program, *Clouds);
    if (NightSky)
    {
        Program.Set("Stars", NightSky->GetScalar("Stars"));
        Program.Set("MoonGlow", NightSky->GetScalar("MoonGlow"));
        // Straight up when the material gives no direction, and normalised because a material's
        // vector can have any length.
        Program.Set("MoonDir", ToRgb(NightSky->GetVector("MoonDir", {0, 0, 1})).GetSafeNormal());
    }
    Context.DrawFullscreen();
}

void FWorldPass::SetClouds(const FGlProgram& Program, const UMaterial& Material)
{
    const FLinearColor Wind = Material.GetVector("Layout_WindControls", FLinearColor::White);
    // A wind of 1 needs about 833 seconds for one whole tile. Each call adds the frame's time, so
    // a second call in the same frame would double the speed.
    CloudDrift -= FVector2D(Wind.R, Wind.G) * (CloudTilesPerSecond * Context.GetDeltaSeconds());
    // Dropping whole tiles does not show in a repeating texture, and it keeps the number small
    // enough to stay precise in a long session.
    CloudDrift = {FMath::Frac(CloudDrift.X), FMath::Frac(CloudDrift.Y)};

    const FDaylight Light(Context.GetFrame());
    const FVector Albedo = ToRgb(Material.GetVector("Cloud_AlbedoColor", FLinearColor::White));
    Program.Set("CloudShape", FVector(Material.GetScalar("Cloud_GlobalCoverage", 0.5f),
                                      Material.GetScalar("Cloud_GlobalDensity", 1), Material.GetScalar("StormClouds")));
    Program.Set("CloudLight", Light.CloudAmbient * Albedo);
    Program.Set("CloudSunLight", Light.Sun * Albedo * SunOnClouds);
    Program.Set("CloudDrift", CloudDrift);
}
