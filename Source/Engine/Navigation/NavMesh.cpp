/*
 * Answers walking queries over a Detour mesh: world points are snapped to polygons, the graph
 * searches for a way between them, and Detour pulls each walked stretch taut. The constructor
 * makes mesh, query and graph in that order, each on top of the mesh, and leaves them null when no
 * mesh comes out. Queries that take a point go through Locate first, whose empty answer for a null
 * mesh keeps them off the null query and graph. Const queries still write shared state, such as
 * the graph's search marks and SummedAreas, so two of them must not overlap.
 */
#include "Engine/Navigation/NavMesh.h"

#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavCoordinates.h"
#include "Engine/Navigation/NavGraph.h"
#include "Engine/Navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>

namespace
{
// Tried in turn: the floor at hand, then whatever is near an agent in the air or on something too small for the mesh.
constexpr FVector AgentExtentsCm[] = {{50, 50, 120}, {250, 250, 300}};
constexpr double LinkSnapHeightCm = 100;
// The queries used here search no graph, so Detour's node pool stays idle.
constexpr int32 DetourNodes = 64;
// Bounds the loop when the polygons reached lie mostly outside the circle: after 16 misses there
// is no point.
constexpr int32 MaxRandomTries = 16;

FVector PickPoint(std::span<const FVector> Corners, int32 Corner, FRandomStream& Random)
{
    const FVector OnFarSide = FMath::Lerp(Corners[Corner - 1], Corners[Corner], Random.FRand());
    // The root keeps the spread even, since the area near corner 0 grows with the square of the
    // distance: a draw of 0.25 goes half way, and the nearer half holds a quarter of the area.
    return FMath::Lerp(Corners[0], OnFarSide, std::sqrt(Random.FRand()));
}
} // namespace

struct FNavMesh::FPlace
{
    int32 Node;
    FVector Location;
};

// Detour's objects come from its own allocator, so they must go back through its free functions
// and not through delete.
void FNavMesh::FDetourDeleter::operator()(dtNavMesh* Unused) const
{
    dtFreeNavMesh(Unused);
}

void FNavMesh::FDetourDeleter::operator()(dtNavMeshQuery* Unused) const
{
    dtFreeNavMeshQuery(Unused);
}

FNavMesh::FNavMesh(std::span<const FNavTriangle> Geometry, const FNavAgent& Agent, const FBox& Limit)
    : Mesh(BuildDetourMesh(Geometry, Agent, Limit))
{
    if (!Mesh)
        return;
    Query.reset(dtAllocNavMeshQuery());
    Query->init(Mesh.get(), DetourNodes);
    Graph = std::make_unique<FNavGraph>(*Mesh);
}

// Defined here because destroying the graph needs its full type, which the header only declares.
// Members go in reverse order, so graph and query are gone before the mesh they refer to.
FNavMesh::~FNavMesh() = default;

int32 FNavMesh::GetNumPolygons() const
{
    return Graph ? Graph->GetNumNodes() : 0;
}

bool FNavMesh::AddLink(const FNavLink& Link)
{
    const FVector Extent(Link.SnapRadiusCm, Link.SnapRadiusCm, LinkSnapHeightCm);
    const std::optional<FPlace> From = Locate(Link.From, Extent);
    const std::optional<FPlace> To = Locate(Link.To, Extent);
    // Both ends are settled before the graph is touched, so a link that fails leaves no half
    // behind.
    if (!From || !To)
        return false;

    Graph->AddLink(From->Node, From->Location, To->Node, To->Location);
    if (Link.bBothWays)
        Graph->AddLink(To->Node, To->Location, From->Node, From->Location);
    return true;
}

std::optional<FNavMesh::FPlace> FNavMesh::Locate(const FVector& Point, const FVector& Extent) const
{
    // Detour turns the box into tile numbers unchecked.
    constexpr double MaxCoordinateCm = 1e8;
    if (!Mesh || !Point.IsFinite() || Point.GetAbs().GetMax() > MaxCoordinateCm)
        return {};

    const dtQueryFilter Filter;
    dtPolyRef Polygon = 0;
    float Nearest[3] = {};
    Query->findNearestPoly(ToRecast(Point).data(), ToRecast(Extent).data(), &Filter, &Polygon, Nearest);
    // Detour tests only the polygon's bounding box, which may reach much nearer than the polygon.
    if (!Polygon || !FBox::FromCenter(Point, Extent).IsInsideOrOn(FromRecast(Nearest)))
        return {};
    return FPlace{Graph->FindNode(Polygon), FromRecast(Nearest)};
}

std::optional<FNavMesh::FPlace> FNavMesh::LocateAgent(const FVector& Point) const
{
    // An agent 200 cm above the floor misses the first box, which reaches 120 cm down, and is
    // caught by the second, which reaches 300.
    for (const FVector& Extent : AgentExtentsCm)
        if (const std::optional<FPlace> Place = Locate(Point, Extent))
            return Place;
    return {};
}

FVector FNavMesh::GetClosestPoint(int32 Node, const FVector& Point) const
{
    float Closest[3] = {};
    Query->closestPointOnPoly(Graph->GetPolygonRef(Node), ToRecast(Point).data(), Closest, nullptr);
    return FromRecast(Closest);
}

std::optional<FVector> FNavMesh::ProjectPoint(const FVector& Point, const FVector& Extent) const
{
    const std::optional<FPlace> Place = Locate(Point, Extent);
    return Place ? std::optional(Place->Location) : std::nullopt;
}

std::optional<FNavPath> FNavMesh::FindPath(const FVector& Start, const FVector& Goal) const
{
    const std::optional<FPlace> From = LocateAgent(Start);
    const std::optional<FPlace> To = LocateAgent(Goal);
    if (!From || !To)
        return {};

    FNavPath Path;
    FVector WalkStart = From->Location;
    std::vector<int32> Walk{From->Node};
    // A link cuts the route into separate walks, as Detour cannot pull a path across it. For nodes
    // A, B, C, D with a link from B to C, the walk A, B ends at the link's entry, and C, D starts
    // from its exit.
    for (const FNavGraph::FEdge* Edge : Graph->FindRoute(From->Node, From->Location, To->Node, To->Location))
    {
        if (Edge->bLink)
        {
            AppendWalk(Path, Walk, WalkStart, Edge->GetA());
            WalkStart = Edge->GetB();
            Walk.clear();
        }
        Walk.push_back(Edge->ToNode);
    }
    // Walk is never empty here: it starts with the first node, and after each clear the link's
    // target is pushed. On a partial route the goal is clamped to the last polygon reached.
    Path.bPartial = Walk.back() != To->Node;
    AppendWalk(Path, Walk, WalkStart, GetClosestPoint(Walk.back(), To->Location));
    return Path;
}

// Pulls the way through a row of polygons taut. Always appends both ends.
void FNavMesh::AppendWalk(FNavPath& Path, std::span<const int32> Nodes, const FVector& From, const FVector& To) const
{
    std::vector<dtPolyRef> Polygons;
    for (const int32 Node : Nodes)
        Polygons.push_back(Graph->GetPolygonRef(Node));

    const int32 MaxCorners = 2 * Num(Nodes) + 2;
    std::vector<float> Corners(3 * MaxCorners);
    int32 NumCorners = 0;
    Query->findStraightPath(ToRecast(From).data(), ToRecast(To).data(), Polygons.data(), Num(Polygons), Corners.data(),
                            nullptr, nullptr, &NumCorners, MaxCorners);

    Path.Points.push_back(From);
    // Detour's own first and last corners are skipped, since From and To are appended as given. If
    // it returns none, the loop does not run and the two ends remain.
    for (int32 I = 1; I < NumCorners - 1; ++I)
        Path.Points.push_back(FromRecast(&Corners[3 * I]));
    Path.Points.push_back(To);
}

// One running total per node, so fans of 4, 1 and 5 give 4, 5, 10. The totals never fall, which
// the binary search in FindPatch needs; it must get the same nodes.
void FNavMesh::SumAreas(std::span<const int32> Nodes) const
{
    SummedAreas.clear();
    double Area = 0;
    for (const int32 Node : Nodes)
    {
        for (int32 Corner = 2; Corner < Num(Graph->GetCorners(Node)); ++Corner)
            Area += Graph->GetFanArea(Node, Corner);
        SummedAreas.push_back(Area);
    }
}

// The first triangle, in the order of the polygons and of their fans, whose area and that of all before it reach Area.
FNavMesh::FFloorPatch FNavMesh::FindPatch(std::span<const int32> Nodes, double Area) const
{
    const int32 Index = static_cast<int32>(std::ranges::lower_bound(SummedAreas, Area) - SummedAreas.begin());
    const int32 Node = Nodes[Index];
    const int32 LastCorner = Num(Graph->GetCorners(Node)) - 1;
    double Summed = Index > 0 ? SummedAreas[Index - 1] : 0;
    int32 Corner = 2;
    // With 5 summed before a polygon whose fan holds 2 and 3, an Area of 7.5 passes the first
    // triangle at 7 and stops at corner 3. The last triangle needs no test.
    while (Corner < LastCorner && (Summed += Graph->GetFanArea(Node, Corner)) < Area)
        ++Corner;
    return {Node, Corner};
}

std::optional<FVector> FNavMesh::GetRandomReachablePoint(const FVector& Origin, double RadiusCm,
                                                         FRandomStream& Random) const
{
    const std::optional<FPlace> Start = LocateAgent(Origin);
    if (!Start)
        return {};

    const std::span<const int32> Nodes = Graph->FindNodesAround(Start->Node, Origin, RadiusCm);
    SumAreas(Nodes);
    for (int32 Try = 0; Try < MaxRandomTries; ++Try)
    {
        const FFloorPatch Patch = FindPatch(Nodes, Random.FRand() * SummedAreas.back());
        const FVector Point = PickPoint(Graph->GetCorners(Patch.Node), Patch.Corner, Random);
        // A polygon only partly inside the circle can yield a point beyond it; drawing anew keeps
        // the spread even over what lies within.
        if (FVector::Dist2D(Point, Origin) <= RadiusCm)
            return GetClosestPoint(Patch.Node, Point);
    }
    return {};
}
