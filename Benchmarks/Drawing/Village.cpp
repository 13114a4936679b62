/*
 * Builds a village out of loose triangles and dresses it with materials, light, sky and weather.
 * FVillageMesh does the geometry in its constructor: quads make blocks, blocks make walls and
 * roofs, and each corner lands in the section named after its surface. AVillage::Build then turns
 * every section into one mesh section with its own material, and hands the same materials to the
 * weather last. The random numbers have a fixed seed, so each run draws the same village.
 */
#include "Village.h"

#include "Engine/Core/Random.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/ProceduralMeshComponent.h"

#include <map>
#include <numeric>

namespace
{
constexpr int32 HalfWidthCm = 9000;
constexpr int32 GroundCellCm = 180;
constexpr int32 PlotCm = 1500;

class FVillageMesh
{
public:
    FVillageMesh()
    {
        // 100 by 100 cells, or 20,000 triangles. A cell's low Y edge alone picks its surface, so
        // the bands follow the grid: cobble covers Y from -360 to 540, with one row of dirt on
        // either side.
        for (int32 X = -HalfWidthCm; X < HalfWidthCm; X += GroundCellCm)
            for (int32 Y = -HalfWidthCm; Y < HalfWidthCm; Y += GroundCellCm)
                AddQuad(Y >= -400 && Y < 400   ? "cobble"
                        : Y >= -600 && Y < 600 ? "dirt"
                                               : "grass",
                        FVector(X, Y, 0), {GroundCellCm, 0, 0}, {0, GroundCellCm, 0});

        // Nine columns by six rows make 54 houses. Y is never 0 here (it goes -3750, -2250, -750,
        // 750 and so on), so Sign always pushes a house away from the street: one at 750 ends up
        // between 1000 and 1250.
        for (int32 X = -4 * PlotCm; X <= 4 * PlotCm; X += PlotCm)
            for (int32 Y = -5 * PlotCm / 2; Y <= 5 * PlotCm / 2; Y += PlotCm)
                AddHouse(FVector(X, Y + FMath::Sign(Y) * Random.FRandRange(250, 500), 0));
    }

    std::map<std::string, std::vector<FVector3f>> Sections;

private:
    // Faces the side that Along x Across points to.
    void AddQuad(const char* Section, const FVector& Corner, const FVector& Along, const FVector& Across)
    {
        // Two triangles wound so that (C - A) x (B - A), the normal that Build computes, equals
        // the direction of Along x Across.
        for (const FVector& Offset : {FVector(), Along + Across, Along, FVector(), Across, Along + Across})
            Sections[Section].emplace_back(Corner + Offset);
    }

    void AddBlock(const char* Section, const FVector& Corner, const std::array<FVector, 3>& Edges)
    {
        // Each axis gives a far and a near face, the near one with its edges swapped to face the
        // other way. The three edges must form a right-handed set in their given order, or the
        // whole block turns inside out.
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            AddQuad(Section, Corner + Edges[Axis], Edges[(Axis + 1) % 3], Edges[(Axis + 2) % 3]);
            AddQuad(Section, Corner, Edges[(Axis + 2) % 3], Edges[(Axis + 1) % 3]);
        }
    }

    // Bays of pier, sill and lintel, on two floors.
    void AddWall(const char* Section, const FVector& Start, const FVector& Along)
    {
        // Points into the house as long as the walls are laid counter-clockwise seen from above,
        // as AddHouse does. Out moves the outer face outwards and leaves the inner one in place.
        const FVector Inward = FVector::UpVector.Cross(Along);
        const auto Add = [&](const char* Name, double From, double Bottom, double Width, double Height,
                             double Out = 0) {
            AddBlock(Name, Start + Along * From + FVector(0, 0, Bottom) - Inward * Out,
                     {Along * Width, Inward * (30 + Out), FVector(0, 0, Height)});
        };
        // 770 and not the full 800: the next wall, 30 thick, fills the corner.
        Add(Section, 0, 230, 770, 160);
        Add(Section, 0, 520, 770, 80);
        for (const double Bay : {0, 320})
        {
            Add(Section, Bay, 0, 190, 230);
            Add(Section, Bay, 390, 320, 130);
            // The first bay's opening gets a low step, 8 high, and serves as the door; the second
            // gets a sill 95 high and becomes a window.
            Add("stone", Bay + 190, 0, 130, Bay > 0 ? 95 : 8, 6);
            Add("wood", Bay + 175, 228, 160, 18, 4);
        }
        Add(Section, 640, 0, 130, 230);
        Add(Section, 640, 390, 130, 130);
    }

    void AddHouse(const FVector& Center)
    {
        const char* const Walls[] = {"plaster", "brick", "stone"};
        const char* Wall = Walls[Random.RandRange(0, 2)];
        for (const double Yaw : {0, 90, 180, 270})
        {
            const FRotator Turn(0, Yaw, 0);
            AddWall(Wall, Center + Turn.RotateVector({-400, -400, 0}), Turn.Vector());
        }

        const char* Roof = Random.FRand() < 0.6 ? "roof_clay" : "roof";
        // Multiplying both X and Y by Side turns the slope half round instead of mirroring it,
        // which keeps the block's edges right-handed. Each slope rises from 565 at the eaves to
        // 865 at the ridge over the middle.
        for (const double Side : {-1, 1})
            AddBlock(Roof, Center + FVector(-450 * Side, -460 * Side, 565),
                     {FVector(900 * Side, 0, 0), FVector(0, 460 * Side, 300), FVector(0, 0, 20)});
    }

    FRandomStream Random{1};
};
} // namespace

void AVillage::Build(const FVornStyle& Style)
{
    auto* Mesh = CreateComponent<UProceduralMeshComponent>();
    FVornWeatherMap Map{"village", {FVector::ZeroVector}};
    for (const auto& [Name, Corners] : FVillageMesh().Sections)
    {
        std::vector<uint32> Indices(Corners.size());
        std::iota(Indices.begin(), Indices.end(), 0);
        std::vector<FVector3f> Normals;
        for (size_t First = 0; First < Corners.size(); First += 3)
        {
            const FVector A = Corners[First], B = Corners[First + 1], C = Corners[First + 2];
            // No corner is shared between triangles, so all three take the flat normal of their
            // own.
            Normals.insert(Normals.end(), 3, FVector3f((C - A).Cross(B - A).GetSafeNormal()));
        }

        Map.WetMaterials.push_back(VornStyle::CreateSurfaceMaterial(Style, Name, {0.6, 0.6, 0.6}));
        // The count before the section exists is the index it is about to get, so the material has
        // to be set first.
        Mesh->SetMaterial(Mesh->GetNumSections(), Map.WetMaterials.back().Material);
        Mesh->CreateMeshSection(Mesh->GetNumSections(), Corners, Indices, Normals, true);
        TriangleCount += Num(Corners) / 3;
    }

    CreateComponent<UDirectionalLightComponent>();
    CreateComponent<USkyAtmosphereComponent>();
    CreateComponent<USkyLightComponent>();
    CreateComponent<UExponentialHeightFogComponent>();
    VornStyle::ApplyPostProcessAndClouds(Style, *this);
    // Only the address is kept, so Style must outlive its use by the weather.
    Weather->Style = &Style;
    Weather->LoadMapWeather(std::move(Map));
}
