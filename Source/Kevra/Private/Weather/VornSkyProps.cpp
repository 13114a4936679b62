/*
 * Shows a sky sphere that follows the camera in the dark, and four smoke columns that stand still
 * around the map's centre. The two update methods make their components when first visible, and
 * afterwards only hide them or refresh their material values. Call SetMap before UpdateSmoke,
 * because the columns take their places from the stored name and centre when they are created and
 * are not moved later.
 */
#include "Weather/VornSkyProps.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MathText.h"
#include "Engine/Core/Random.h"
#include "Weather/VornArtStyle.h"
#include "Weather/VornWeatherMoment.h"
#include "Weather/VornWeatherProp.h"

namespace
{
constexpr const char* SkyMeshPath = "/Engine/EngineSky/SM_SkySphere.SM_SkySphere";
constexpr const char* NightSkyMaterialPath = "/Game/Atmosphere/Sky/M_Atmo_NightSky.M_Atmo_NightSky";
constexpr const char* SmokeMeshPath = "/Game/Atmosphere/Sky/Meshes/smoke_column/StaticMeshes/smoke_column.smoke_column";

constexpr float LeastVisible = 0.01f;
constexpr double NightSkyScale = 400;

constexpr int32 SmokeColumnCount = 4;
constexpr double NearestColumnCm = 12000;
constexpr double FarthestColumnCm = 20000;
constexpr double SeedPerColumn = 0.37;
constexpr double FireGlow = 8;
} // namespace

void FVornSkyProps::SetMap(std::string InMapName, const FVector& InCenter, const FBox& InMapBounds)
{
    MapName = std::move(InMapName);
    Center = InCenter;
    MapBounds = InMapBounds;
    for (UStaticMeshComponent* Column : SmokeColumns)
        Column->DestroyComponent();
    // The empty list makes the next smoky update build columns for the new map. The night sky
    // doesn't depend on the map and stays.
    SmokeColumns.clear();
}

void FVornSkyProps::UpdateNightSky(AActor& Owner, const FVornWeatherMoment& Moment, const FVector& Camera,
                                   const FVector& TowardsMoon)
{
    const float Darkness = 1 - Moment.DayFactor;
    // Squaring brings the stars out later than the moon's glow: at a DayFactor of 0.5 they have
    // 0.25 of the preset's value and the glow has 0.5.
    const float Stars = Darkness * Darkness * Moment.Preset.Stars;
    const float MoonGlow = Darkness * Moment.Preset.MoonGlow;
    const bool bShown = Moment.Preset.bFromAsset && (Stars > LeastVisible || MoonGlow > LeastVisible);
    if (bShown && !NightSky)
        CreateNightSky(Owner);
    // Still null when the sky wasn't needed yet or an asset didn't load; in the latter case the
    // next update that shows it tries again.
    if (!NightSky)
        return;

    NightSky->SetVisibility(bShown);
    NightSky->SetWorldLocation(Camera);
    const FMaterialInstancePtr Material = NightSky->GetDynamicMaterial(0);
    Material->SetScalarParameterValue("Stars", Stars);
    Material->SetScalarParameterValue("MoonGlow", MoonGlow);
    Material->SetVectorParameterValue("MoonDir", {TowardsMoon.X, TowardsMoon.Y, TowardsMoon.Z, 0});
}

void FVornSkyProps::CreateNightSky(AActor& Owner)
{
    const UStaticMesh* Mesh = LoadAsset<UStaticMesh>(SkyMeshPath);
    const UMaterial* Material = LoadAsset<UMaterial>(NightSkyMaterialPath);
    if (!Mesh || !Material)
        return;

    NightSky = CreateWeatherProp(Owner, "NightSky", *Mesh, Material);
    NightSky->SetRelativeScale3D(FVector(NightSkyScale));
}

void FVornSkyProps::UpdateSmoke(AActor& Owner, const FVornWeatherPreset& Preset)
{
    const bool bShown = Preset.bFromAsset && Preset.Smoke > LeastVisible;
    if (bShown && SmokeColumns.empty())
        CreateSmokeColumns(Owner);

    for (UStaticMeshComponent* Column : SmokeColumns)
    {
        Column->SetVisibility(bShown);
        Column->GetDynamicMaterial(0)->SetScalarParameterValue("Amount", Preset.Smoke);
        Column->GetDynamicMaterial(0)->SetVectorParameterValue("SmokeTint", Preset.SmokeTint);
    }
}

void FVornSkyProps::CreateSmokeColumns(AActor& Owner)
{
    const UStaticMesh* Mesh = LoadAsset<UStaticMesh>(SmokeMeshPath);
    // Slot 0 must exist, since the material calls below and in UpdateSmoke use it without a check.
    if (!Mesh || Mesh->Slots.empty())
        return;

    Log::Info("[rook] midden %s, map-bounds %s +- %s", ToString(Center), ToString(MapBounds.GetCenter()),
              ToString(MapBounds.GetExtent()));
    // Seeded by the map's name, so the same name and centre give the same columns each time. The
    // order of the draws counts: one more draw in the loop changes everything drawn after it.
    FRandomStream Random(static_cast<int32>(VornStyle::HashName(MapName)));
    for (int32 Index = 0; Index < SmokeColumnCount; ++Index)
    {
        // With no pitch the direction is level, so each column stands at Center's height, 120 to
        // 200 metres away.
        const FVector Direction = FRotator(0, Random.FRandRange(0, 360), 0).Vector();
        const FVector Place = Center + Direction * Random.FRandRange(NearestColumnCm, FarthestColumnCm);
        const FRotator Rotation(0, Random.FRandRange(0, 360), 0);
        const FVector Scale(Random.FRandRange(0.7, 1.3));
        Log::Info("[rook] kolom %d op %s", Index, ToString(Place));

        UStaticMeshComponent* Column = SmokeColumns.emplace_back(CreateWeatherProp(Owner, "SmokeColumn", *Mesh));
        Column->SetWorldTransform({Rotation, Place, Scale});
        // The columns get the seeds 0, 0.37, 0.74 and 1.11.
        Column->GetDynamicMaterial(0)->SetScalarParameterValue("Seed", Index * SeedPerColumn);
        Column->GetDynamicMaterial(0)->SetScalarParameterValue("FireGlow", FireGlow);
    }
}
