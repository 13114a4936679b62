/*
 * Moves the rain meshes along with the viewer's camera and hands their materials the strength, the
 * wind and a grid of fall distances. UpdateRain drives it all: the first wet update creates the
 * meshes, and each wet update renews the grid if it is stale before the values go to the
 * materials. Heights and Center belong together, as each distance counts down from Center's
 * height.
 */
#include "Weather/VornRain.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Core/Log.h"
#include "Engine/Framework/Pawn.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/World/World.h"
#include "Weather/VornWeather.h"
#include "Weather/VornWeatherProp.h"

namespace
{
constexpr std::pair<const char*, const char*> RainMeshes[] = {
    {"RainDrops", "/Game/Atmosphere/Rain/Meshes/rain_drops/StaticMeshes/rain_drops.rain_drops"},
    {"RainSplash", "/Game/Atmosphere/Rain/Meshes/rain_splash/StaticMeshes/rain_splash.rain_splash"},
};

constexpr float LeastRain = 0.01f;
constexpr FLinearColor WindCmPerSecond{120, 40, 0, 0};

constexpr int32 GridCells = 48;
constexpr double GridSizeCm = 4000;
constexpr double GridSnapCm = 100;
// A roof higher than this above the camera is missed, because the traces start below it.
constexpr double GridAboveCameraCm = 3000;
constexpr double LongestFallCm = 100000;
// The grid is measured again when the camera has moved this far, and this often for the sake of doors and lifts.
constexpr double MaxStrayCm = 500;
constexpr double MaxAgeSeconds = 2;

// Rows run from +X to -X, and columns from -Y to +Y.
std::shared_ptr<const FDataTexture> MeasureRainHeights(const UWorld& World, const FVector& Center,
                                                       const AActor* Ignored)
{
    const FCollisionQueryParams Params(Ignored);
    // The middle of a cell: cells are 83.3 cm wide, so cell 0 gives -1958.3 and cell 47 gives
    // 1958.3.
    const auto Offset = [](int32 Cell) { return ((Cell + 0.5) / GridCells - 0.5) * GridSizeCm; };

    FDataTexture Heights{GridCells, GridCells};
    for (int32 Cell = 0; Cell < GridCells * GridCells; ++Cell)
    {
        const FVector Start = Center + FVector(-Offset(Cell / GridCells), Offset(Cell % GridCells), 0);
        FHitResult Hit;
        const bool bLands = World.LineTraceSingleByObjectType(Hit, Start, Start + FVector::DownVector * LongestFallCm,
                                                              {ECC_WorldStatic, ECC_WorldDynamic}, Params);
        // A ray that hits nothing counts as the longest fall, so rain over a void isn't cut short.
        Heights.Values.push_back(static_cast<float>(bLands ? Start.Z - Hit.Location.Z : LongestFallCm));
    }
    return std::make_shared<FDataTexture>(std::move(Heights));
}
} // namespace

void FVornRain::UpdateRain(AActor& Owner, const APlayerController& Viewer, const FVornWeatherPreset& Preset)
{
    const bool bRaining = Preset.Rain > LeastRain;
    if (bRaining && !bCreated)
        CreateMeshes(Owner);
    for (UStaticMeshComponent* Mesh : Meshes)
    {
        Mesh->SetWorldLocation(Viewer.GetView().Location);
        Mesh->SetVisibility(bRaining);
    }
    if (!bRaining)
        return;

    MeasureIfStale(Viewer);
    for (const UStaticMeshComponent* Mesh : Meshes)
    {
        if (const FMaterialInstancePtr Material = Mesh->GetDynamicMaterial(0))
        {
            Material->SetScalarParameterValue("RainAmount", Preset.Rain);
            Material->SetTextureParameterValue("RainOcclusion", Heights);
            Material->SetVectorParameterValue("OccCenter", {Center.X, Center.Y, Center.Z, 0});
            Material->SetScalarParameterValue("OccSize", GridSizeCm);
            Material->SetScalarParameterValue("OccOn", 1);
            // CloudWind scales the wind only for a preset from an asset: at 2 it becomes 240 and
            // 80 cm/s, while a built-in preset keeps 120 and 40.
            Material->SetVectorParameterValue("Wind", WindCmPerSecond * (Preset.bFromAsset ? Preset.CloudWind : 1));
        }
    }
}

void FVornRain::CreateMeshes(AActor& Owner)
{
    // Set before loading, so a missing mesh is warned about once and not looked for again at every
    // wet update.
    bCreated = true;
    for (const auto& [Name, Path] : RainMeshes)
        if (UStaticMeshComponent* Mesh = CreateRainMesh(Owner, Name, Path))
            Meshes.push_back(Mesh);
}

UStaticMeshComponent* FVornRain::CreateRainMesh(AActor& Owner, const char* Name, const char* Path)
{
    const UStaticMesh* Mesh = LoadAsset<UStaticMesh>(Path);
    if (!Mesh)
        Log::Warning("[regen] mesh ontbreekt: %s", Path);
    return Mesh ? CreateWeatherProp(Owner, Name, *Mesh) : nullptr;
}

void FVornRain::MeasureIfStale(const APlayerController& Viewer)
{
    const UWorld& World = *Viewer.GetWorld();
    const FVector& Camera = Viewer.GetView().Location;
    // Rounds to whole metres: 149 becomes 100, 150 becomes 200 and -150 becomes -100.
    const auto Snap = [](double Value) { return std::floor(Value / GridSnapCm + 0.5) * GridSnapCm; };
    const FVector Wanted(Snap(Camera.X), Snap(Camera.Y), Camera.Z + GridAboveCameraCm);
    // Dist2D leaves height out, so after a move straight up or down the old grid stays until the
    // age limit.
    if (Heights && FVector::Dist2D(Wanted, Center) <= MaxStrayCm &&
        World.GetTimeSeconds() - LastMeasureTime <= MaxAgeSeconds)
        return;

    Heights = MeasureRainHeights(World, Wanted, Viewer.GetPawn());
    Center = Wanted;
    LastMeasureTime = World.GetTimeSeconds();
    // With an even number of cells none is centred, so the logged ray, cell 24 of row 24, falls
    // 41.7 cm off Center along each axis.
    if (CommandLine::HasSwitch<"VornRainDebug">())
        Log::Info("[regen] midden %.1f cm onder de meting (z %.0f), camera z %.0f",
                  Heights->Values[GridCells / 2 * GridCells + GridCells / 2], Center.Z, Camera.Z);
}
