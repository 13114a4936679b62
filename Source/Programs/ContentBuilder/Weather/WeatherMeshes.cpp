#include "Weather/WeatherMeshes.h"

#include "Engine/Core/Printf.h"
#include "Engine/Core/Random.h"
#include "Kit/Gltf.h"
#include "Kit/Output.h"

namespace
{
// A heap of quads that the material's shading sets in motion. The four corners of each share one place; their colour
// holds the corner in red and green, and in blue how far through the heap the quad lies.
struct FParticleMesh
{
    const char* Folder;
    const char* Name;
    const char* Material;
    int32 Count;
    // The places are spread over this box, which thereby also bounds the mesh for culling.
    FBox Field;
};

constexpr FBox RainField = FBox::FromCenter({}, {900, 900, 500});

constexpr FParticleMesh ParticleMeshes[] = {
    {"Rain", "rain_drops", "M_Atmo_RainDrops", 7000, RainField},
    {"Rain", "rain_splash", "M_Atmo_RainSplash", 900, RainField},
    {"Sky", "smoke_column", "M_Atmo_SmokeColumn", 26, {{-7000, -7000, 0}, {7000, 7000, 14000}}},
};

FMesh Scatter(const FParticleMesh& Recipe)
{
    FRandomStream Random(Recipe.Count);
    FMesh Mesh;
    for (int32 Index = 0; Index < Recipe.Count; ++Index)
    {
        const FVector Share{Random.FRand(), Random.FRand(), Random.FRand()};
        const FVector Place = Recipe.Field.Min + Recipe.Field.GetSize() * Share;
        const auto Corner = [&](double X, double Y) {
            return FMeshCorner{Place, FVector::UpVector, {X, Y, (Index + 0.5) / Recipe.Count}};
        };
        Mesh.Triangles.push_back({{Corner(0, 0), Corner(1, 0), Corner(1, 1)}});
        Mesh.Triangles.push_back({{Corner(0, 0), Corner(1, 1), Corner(0, 1)}});
    }
    return Mesh;
}
} // namespace

void BuildWeatherMeshes(FOutput& Output)
{
    for (const FParticleMesh& Recipe : ParticleMeshes)
        Output.Write(
            Printf("Atmosphere/%s/Meshes/%s/StaticMeshes/%s.glb", Recipe.Folder, Recipe.Name, Recipe.Name),
            EncodeStaticMesh(Scatter(Recipe), Printf("/Game/Atmosphere/%s/%s", Recipe.Folder, Recipe.Material)));
}
