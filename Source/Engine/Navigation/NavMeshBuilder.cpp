/*
 * Turns loose triangles into a tiled Detour mesh, or returns null when no floor comes out. The
 * constructor fixes the bounds and sorts the triangles into square tiles; Build then runs each
 * tile through Recast by itself, from voxels to polygons with heights, and joins the results.
 * Threads share the bounds and agent settings, which no longer change by then, and write only to
 * the tile they claimed, so no lock is needed. Joining waits until the workers are done and hands
 * the tiles' data over to Detour. The returned mesh belongs to the caller.
 */
#include "Engine/Navigation/NavMeshBuilder.h"

#include "Engine/Core/Log.h"
#include "Engine/Navigation/NavCoordinates.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace
{
// Cells of 20 cm lose the rooms behind narrow doors.
constexpr float CellCm = 15;
// Step and body height are counted in these cells: 45 cm makes 9, 180 cm makes 36.
constexpr float CellHeightCm = 5;
constexpr int32 TileCells = 96;
// 1440 cm. With a reach of 32 tiles either way and a cell of margin, an axis takes at most 65
// tiles.
constexpr double TileCm = TileCells * CellCm;
// Scenery farther than this from the middle of a map gets no mesh; it bounds time and memory.
constexpr FVector MaxReachCm{32 * TileCm, 32 * TileCm, RC_SPAN_MAX_HEIGHT* CellHeightCm / 2 - 100};

// Counted in cells of floor area: 12 cells are 0.27 square metres, 400 are a square of 3 m.
constexpr int32 MinIslandCells = 12;
constexpr int32 MergeRegionCells = 400;
constexpr float MaxEdgeErrorCells = 1.1f;
constexpr int32 MaxEdgeCells = 80;
// Unlike the limits above, these two go to Recast in world units: a sample every 120 cm, and
// heights within 15 cm.
constexpr float HeightSampleSpacingCm = 8 * CellCm;
constexpr float MaxHeightErrorCm = 3 * CellHeightCm;

template <typename T>
using TRecastPtr = std::unique_ptr<T, void (*)(T*)>;

// A tile whose Data is still null after the build has no floor and is dropped. Triangles points
// into the caller's geometry, which must outlive the build.
struct FTile
{
    int32 X = 0, Y = 0;
    std::vector<const FNavTriangle*> Triangles;

    std::unique_ptr<uint8, void (*)(void*)> Data{nullptr, dtFree};
    int32 DataSize = 0;
    int32 NumPolygons = 0;
};

FBox GetBounds(const FNavTriangle& Triangle)
{
    FBox Box;
    for (const FVector Corner : Triangle)
        Box += Corner;
    return Box;
}

// One NaN corner would spoil the bounds of the whole map and the ordering that the median relies
// on.
bool IsFinite(const FNavTriangle& Triangle)
{
    return std::ranges::all_of(Triangle, [](const FVector Corner) { return Corner.IsFinite(); });
}

// The median, which a far-flung sky box does not move.
FVector FindMiddle(std::span<const FNavTriangle* const> Triangles)
{
    FVector Middle;
    std::vector<double> Values(Triangles.size());
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        for (size_t I = 0; I < Values.size(); ++I)
            Values[I] = FVector((*Triangles[I])[0])[Axis];
        // With an even count this takes the upper of the middle two: 0, 10, 20 and 9000 give 20,
        // where the mean would be 2257.5. At least one triangle is required.
        std::nth_element(Values.begin(), Values.begin() + Num(Values) / 2, Values.end());
        Middle[Axis] = Values[Values.size() / 2];
    }
    return Middle;
}

class FNavMeshBuilder
{
public:
    FNavMeshBuilder(std::span<const FNavTriangle* const> Triangles, const FNavAgent& InAgent, const FBox& Limit)
        : Agent(InAgent)
    {
        FindBounds(Triangles, Limit);
        SortIntoTiles(Triangles);
    }

    dtNavMesh* Build()
    {
        BuildTilesOnAllCores();
        // Erasing keeps the grid order but ends the Y * Columns + X indexing; from here on a tile
        // is known by its own X and Y.
        std::erase_if(Tiles, [](const FTile& Tile) { return !Tile.Data; });
        return Tiles.empty() ? nullptr : JoinTiles();
    }

private:
    void FindBounds(std::span<const FNavTriangle* const> Triangles, const FBox& Limit)
    {
        for (const FNavTriangle* Triangle : Triangles)
            Bounds += GetBounds(*Triangle);
        if (Limit.IsValid())
            Bounds = FBox(Limit.GetClosestPointTo(Bounds.Min), Limit.GetClosestPointTo(Bounds.Max));
        const FBox Reach = FBox::FromCenter(FindMiddle(Triangles), MaxReachCm);
        // The margin gives even a single flat floor a box with some height. At full reach the box
        // is 40785 cm high, or 8157 cells, still under Recast's limit of 8191.
        Bounds = FBox(Reach.GetClosestPointTo(Bounds.Min), Reach.GetClosestPointTo(Bounds.Max)).ExpandBy(CellCm);
    }

    // Clamped to the bounds, so the result is a valid column or row even for a point outside: 3000
    // cm from the minimum is tile 2, anything below the minimum is tile 0.
    int32 GetTileAt(const FVector& Point, int32 Axis) const
    {
        return FMath::FloorToInt((Bounds.GetClosestPointTo(Point)[Axis] - Bounds.Min[Axis]) / TileCm);
    }

    void SortIntoTiles(std::span<const FNavTriangle* const> Triangles)
    {
        const int32 Columns = GetTileAt(Bounds.Max, 0) + 1;
        for (int32 Y = 0; Y <= GetTileAt(Bounds.Max, 1); ++Y)
            for (int32 X = 0; X < Columns; ++X)
                Tiles.push_back({X, Y});

        for (const FNavTriangle* Triangle : Triangles)
        {
            // Each tile is voxelised beyond its edge, so a triangle near a seam must go to the
            // tiles on both sides; by default the border is 5 cells, or 75 cm. Otherwise floor and
            // walls would differ across the seam.
            const FBox Box = GetBounds(*Triangle).ExpandBy(BorderCells * CellCm);
            // Needed because GetTileAt clamps: a triangle far outside would otherwise land in the
            // outermost tiles.
            if (!Box.Intersect(Bounds))
                continue;
            for (int32 Y = GetTileAt(Box.Min, 1); Y <= GetTileAt(Box.Max, 1); ++Y)
                for (int32 X = GetTileAt(Box.Min, 0); X <= GetTileAt(Box.Max, 0); ++X)
                    Tiles[Y * Columns + X].Triangles.push_back(Triangle);
        }
    }

    void BuildTilesOnAllCores()
    {
        std::atomic<size_t> NextTile = 0;
        const auto Work = [&] {
            for (size_t Index = NextTile++; Index < Tiles.size(); Index = NextTile++)
                BuildTile(Tiles[Index]);
        };
        std::vector<std::jthread> Workers;
        // The calling thread works too, hence the one fewer: 8 cores start 7 threads, 3 tiles
        // start 2. If the core count is unknown and reads 0, none start and this thread does it
        // all. The workers are joined on leaving, before NextTile goes.
        while (Workers.size() + 1 < FMath::Min(Tiles.size(), std::thread::hardware_concurrency()))
            Workers.emplace_back(Work);
        Work();
    }

    bool Rasterize(rcContext& Context, const FTile& Tile, rcHeightfield& Solid) const
    {
        const int32 Cells = TileCells + 2 * BorderCells;
        const FVector Min = Bounds.Min + FVector(Tile.X, Tile.Y, 0) * TileCm - FVector(1, 1, 0) * BorderCells * CellCm;
        const FVector Max = Min + FVector(Cells * CellCm, Cells * CellCm, Bounds.GetSize().Z);
        if (!rcCreateHeightfield(&Context, Solid, Cells, Cells, ToRecast(Min).data(), ToRecast(Max).data(), CellCm,
                                 CellHeightCm))
            return false;

        for (const FNavTriangle* Triangle : Tile.Triangles)
        {
            const FVector A = (*Triangle)[0], B = (*Triangle)[1], C = (*Triangle)[2];
            // The absolute value makes winding irrelevant; 0.71 allows slopes up to about 45
            // degrees. Steeper triangles are still rasterized, because they block the way.
            const bool bFloor = FMath::Abs((B - A).Cross(C - A).GetSafeNormal().Z) >= Agent.WalkableFloorZ;
            if (!rcRasterizeTriangle(&Context, ToRecast(A).data(), ToRecast(B).data(), ToRecast(C).data(),
                                     bFloor ? RC_WALKABLE_AREA : RC_NULL_AREA, Solid, 1))
                return false;
        }
        // This filter comes first because it makes spans walkable again, such as kerbs within a
        // step; run later, it could bring back what the other two removed.
        rcFilterLowHangingWalkableObstacles(&Context, StepCells, Solid);
        rcFilterLedgeSpans(&Context, HeightCells, StepCells, Solid);
        rcFilterWalkableLowHeightSpans(&Context, HeightCells, Solid);
        return true;
    }

    void BuildTile(FTile& Tile) const
    {
        if (Tile.Triangles.empty())
            return;

        rcContext Context(false);
        const TRecastPtr<rcHeightfield> Solid(rcAllocHeightfield(), rcFreeHeightField);
        const TRecastPtr<rcCompactHeightfield> Floor(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const TRecastPtr<rcContourSet> Outlines(rcAllocContourSet(), rcFreeContourSet);
        const TRecastPtr<rcPolyMesh> Polygons(rcAllocPolyMesh(), rcFreePolyMesh);
        const TRecastPtr<rcPolyMeshDetail> Heights(rcAllocPolyMeshDetail(), rcFreePolyMeshDetail);

        // Each stage feeds on the one before, and the first failure leaves the tile without Data.
        // Erosion precedes the regions so that they cover only floor where the agent's centre
        // fits.
        const bool bBuilt =
            Rasterize(Context, Tile, *Solid) &&
            rcBuildCompactHeightfield(&Context, HeightCells, StepCells, *Solid, *Floor) &&
            rcErodeWalkableArea(&Context, RadiusCells, *Floor) && rcBuildDistanceField(&Context, *Floor) &&
            rcBuildRegions(&Context, *Floor, BorderCells, MinIslandCells, MergeRegionCells) &&
            rcBuildContours(&Context, *Floor, MaxEdgeErrorCells, MaxEdgeCells, *Outlines) &&
            rcBuildPolyMesh(&Context, *Outlines, DT_VERTS_PER_POLYGON, *Polygons) &&
            rcBuildPolyMeshDetail(&Context, *Polygons, *Floor, HeightSampleSpacingCm, MaxHeightErrorCm, *Heights);
        // A tile of nothing but walls can pass each stage and still hold no polygon.
        if (bBuilt && Polygons->npolys > 0)
            Pack(Tile, *Polygons, *Heights);
    }

    void Pack(FTile& Tile, const rcPolyMesh& Polygons, const rcPolyMeshDetail& Heights) const
    {
        // Detour's default filter passes a polygon with any flag.
        const std::vector<uint16> Flags(Polygons.npolys, 1);
        dtNavMeshCreateParams Params{.verts = Polygons.verts,
                                     .vertCount = Polygons.nverts,
                                     .polys = Polygons.polys,
                                     .polyFlags = Flags.data(),
                                     .polyAreas = Polygons.areas,
                                     .polyCount = Polygons.npolys,
                                     .nvp = Polygons.nvp,
                                     .detailMeshes = Heights.meshes,
                                     .detailVerts = Heights.verts,
                                     .detailVertsCount = Heights.nverts,
                                     .detailTris = Heights.tris,
                                     .detailTriCount = Heights.ntris,
                                     .tileX = Tile.X,
                                     .tileY = Tile.Y,
                                     .walkableHeight = static_cast<float>(Agent.HeightCm),
                                     .walkableRadius = static_cast<float>(Agent.RadiusCm),
                                     .walkableClimb = static_cast<float>(Agent.StepHeightCm),
                                     .cs = CellCm,
                                     .ch = CellHeightCm,
                                     .buildBvTree = true};
        // Recast has already trimmed the border from these bounds, so they match the tile's own
        // square and not the wider field that was rasterized.
        rcVcopy(Params.bmin, Polygons.bmin);
        rcVcopy(Params.bmax, Polygons.bmax);

        uint8* Data = nullptr;
        if (dtCreateNavMeshData(&Params, &Data, &Tile.DataSize))
            Tile.Data.reset(Data);
        Tile.NumPolygons = Polygons.npolys;
    }

    // In grid order, whichever thread finished first: polygon numbers and so paths are the same on every run.
    dtNavMesh* JoinTiles()
    {
        dtNavMeshParams Params{.tileWidth = TileCm, .tileHeight = TileCm, .maxTiles = Num(Tiles)};
        // Detour's limit is per tile, so the largest tile counts and not the sum: 300, 120 and 512
        // polygons need 512.
        Params.maxPolys = std::ranges::max_element(Tiles, {}, &FTile::NumPolygons)->NumPolygons;
        rcVcopy(Params.orig, ToRecast(Bounds.Min).data());

        TRecastPtr<dtNavMesh> Mesh(dtAllocNavMesh(), dtFreeNavMesh);
        // Tile and polygon numbers share 22 bits of a 32-bit reference, as Detour keeps 10 for its
        // salt: 4225 tiles take 13 and leave 9, enough for 512 polygons each.
        if (dtStatusFailed(Mesh->init(&Params)))
        {
            Log::Warning("[nav] %d tiles of up to %d polygons are too many for one mesh", Params.maxTiles,
                         Params.maxPolys);
            return nullptr;
        }
        // Once a tile is added, the flag makes Detour free its data, so our pointer must let go; a
        // tile that is refused keeps its data and frees it itself.
        for (FTile& Tile : Tiles)
            if (dtStatusSucceed(Mesh->addTile(Tile.Data.get(), Tile.DataSize, DT_TILE_FREE_DATA, 0, nullptr)))
                Tile.Data.release();
        return Mesh.release();
    }

    // Must stay above the cell counts, which are initialised from it in order of declaration.
    const FNavAgent Agent;
    // Rounded down: the cell that a wall touches is lost as well, and a capsule slides round a corner that it grazes.
    const int32 RadiusCells = FMath::FloorToInt(Agent.RadiusCm / CellCm);
    // Height rounds up and step rounds down, so the mesh never promises more than the agent can
    // do: 182 cm needs 37 cells, a step of 48 cm counts as 9.
    const int32 HeightCells = FMath::CeilToInt(Agent.HeightCm / CellHeightCm);
    const int32 StepCells = FMath::FloorToInt(Agent.StepHeightCm / CellHeightCm);
    const int32 BorderCells = RadiusCells + 3;

    FBox Bounds;
    std::vector<FTile> Tiles;
};
} // namespace

dtNavMesh* BuildDetourMesh(std::span<const FNavTriangle> Geometry, const FNavAgent& Agent, const FBox& Limit)
{
    std::vector<const FNavTriangle*> Triangles;
    for (const FNavTriangle& Triangle : Geometry)
        if (IsFinite(Triangle))
            Triangles.push_back(&Triangle);
    // The builder needs at least one triangle for its median, so an empty list ends here with
    // null, as does geometry without floor.
    return Triangles.empty() ? nullptr : FNavMeshBuilder(Triangles, Agent, Limit).Build();
}
