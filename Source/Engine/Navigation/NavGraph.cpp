#include "Engine/Navigation/NavGraph.h"

#include "Engine/Navigation/NavCoordinates.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <queue>
#include <utility>

namespace
{
// Getting on and off takes time, so a link must save this much walking.
constexpr double LinkPenaltyCm = 100;
constexpr uint8 SameTileSide = 0xFF;

// Where a walker heading for the goal would cross the side AB.
FVector FindCrossing(const FVector& From, const FVector& Goal, const FVector& A, const FVector& B)
{
    const FVector Side = B - A;
    const FVector Across(-Side.Y, Side.X, 0);
    const double FromDepth = FMath::Abs((From - A).Dot(Across));
    const double GoalDepth = FMath::Abs((Goal - A).Dot(Across));
    const FVector OnLine = FMath::Lerp(From, Goal, FromDepth / (FromDepth + GoalDepth + SmallNumber));
    return A + Side * FMath::Clamp((OnLine - A).Horizontal().Dot(Side) / (Side.SizeSquared2D() + SmallNumber), 0, 1);
}

double GetDistanceSquared(const FNavGraph::FNode& Node, const FVector& Point)
{
    double Nearest = INFINITY;
    bool bAnyLeft = false, bAnyRight = false;
    FVector Previous = Node.Corners.back();
    for (const FVector& Corner : Node.Corners)
    {
        Nearest =
            FMath::Min(Nearest, FVector::DistSquared(Point, FMath::ClosestPointOnSegment(Point, Previous, Corner)));
        ((Corner - Previous).Cross(Point - Previous).Z > 0 ? bAnyLeft : bAnyRight) = true;
        Previous = Corner;
    }
    const bool bAboveOrBelow = bAnyLeft != bAnyRight;
    return bAboveOrBelow ? FVector::DistSquared(Point, Node.Bounds.GetClosestPointTo(Point)) : Nearest;
}
} // namespace

FNavGraph::FNavGraph(const dtNavMesh& InMesh) : Mesh(InMesh)
{
    FirstNodeOfTile.push_back(0);
    for (int32 Tile = 0; Tile < Mesh.getMaxTiles(); ++Tile)
    {
        const dtMeshHeader* Header = Mesh.getTile(Tile)->header;
        FirstNodeOfTile.push_back(FirstNodeOfTile.back() + (Header ? Header->polyCount : 0));
    }
    for (int32 Tile = 0; Tile < Mesh.getMaxTiles(); ++Tile)
        for (int32 Polygon = 0; Polygon < FirstNodeOfTile[Tile + 1] - FirstNodeOfTile[Tile]; ++Polygon)
            Nodes.push_back(MakeNode(*Mesh.getTile(Tile), Polygon));
    Visits.resize(Nodes.size());

    FirstFanArea.push_back(0);
    for (const FNode& Node : Nodes)
    {
        const std::vector<FVector>& Corners = Node.Corners;
        for (size_t I = 2; I < Corners.size(); ++I)
            FanAreas.push_back((Corners[I - 1] - Corners[0]).Cross(Corners[I] - Corners[0]).Size() / 2);
        FirstFanArea.push_back(Num(FanAreas));
    }
}

FNavGraph::FNode FNavGraph::MakeNode(const dtMeshTile& Tile, int32 PolygonIndex) const
{
    const dtPoly& Polygon = Tile.polys[PolygonIndex];
    FNode Node{.PolygonRef = Mesh.getPolyRefBase(&Tile) | static_cast<uint32>(PolygonIndex)};
    for (const uint16 Vertex : std::span(Polygon.verts, Polygon.vertCount))
        Node.Bounds += Node.Corners.emplace_back(FromRecast(&Tile.verts[Vertex * 3]));

    for (uint32 Index = Polygon.firstLink; Index != DT_NULL_LINK; Index = Tile.links[Index].next)
    {
        const dtLink& Neighbour = Tile.links[Index];
        const FVector A = Node.Corners[Neighbour.edge];
        const FVector B = Node.Corners[(Neighbour.edge + 1) % Polygon.vertCount];
        if (Neighbour.side == SameTileSide)
            Node.Edges.push_back({FindNode(Neighbour.ref), A, B});
        else // Polygons of two tiles share only part of a side.
            Node.Edges.push_back({FindNode(Neighbour.ref), FMath::Lerp(A, B, Neighbour.bmin / 255.0),
                                  FMath::Lerp(A, B, Neighbour.bmax / 255.0)});
    }
    return Node;
}

int32 FNavGraph::FindNode(uint32 PolygonRef) const
{
    return FirstNodeOfTile[Mesh.decodePolyIdTile(PolygonRef)] + static_cast<int32>(Mesh.decodePolyIdPoly(PolygonRef));
}

void FNavGraph::AddLink(int32 FromNode, const FVector& Entry, int32 ToNode, const FVector& Exit)
{
    Nodes[FromNode].Edges.push_back({ToNode, Entry, Exit, true});
    Around.reset();
}

std::vector<const FNavGraph::FEdge*> FNavGraph::FindRoute(int32 StartNode, const FVector& Start, int32 GoalNode,
                                                          const FVector& Goal)
{
    using FCandidate = std::pair<double, int32>;
    std::priority_queue<FCandidate, std::vector<FCandidate>, std::greater<>> Open;
    Visits[StartNode] = {.Search = ++CurrentSearch, .Arrival = Start};
    Open.emplace(0, StartNode);

    FCandidate Nearest{INFINITY, StartNode};
    while (!Open.empty())
    {
        const int32 Node = Open.top().second;
        Open.pop();
        if (Node == GoalNode)
            return TraceBack(Node);
        if (std::exchange(Visits[Node].bClosed, true))
            continue;

        if (FVector::DistSquared(Goal, Nodes[Node].Bounds.GetClosestPointTo(Goal)) < Nearest.first)
            Nearest = std::min(Nearest, {GetDistanceSquared(Nodes[Node], Goal), Node});
        for (const FEdge& Edge : Nodes[Node].Edges)
            if (Relax(Node, Edge, Goal))
                Open.emplace(Visits[Edge.ToNode].CostCm + FVector::Dist(Visits[Edge.ToNode].Arrival, Goal),
                             Edge.ToNode);
    }
    return TraceBack(Nearest.second);
}

// True when the edge is the best way into its node so far.
bool FNavGraph::Relax(int32 FromNode, const FEdge& Edge, const FVector& Goal)
{
    const FVisit& From = Visits[FromNode];
    FVisit& To = Visits[Edge.ToNode];
    const bool bSeen = To.Search == CurrentSearch;
    if (bSeen && To.bClosed)
        return false;

    const FVector Arrival = Edge.bLink ? Edge.B : FindCrossing(From.Arrival, Goal, Edge.A, Edge.B);
    const double StepCm = Edge.bLink
                              ? FVector::Dist(From.Arrival, Edge.A) + FVector::Dist(Edge.A, Edge.B) + LinkPenaltyCm
                              : FVector::Dist(From.Arrival, Arrival);
    const double CostCm = From.CostCm + StepCm;
    if (bSeen && CostCm + FVector::Dist(Arrival, Goal) >= To.CostCm + FVector::Dist(To.Arrival, Goal))
        return false;

    To = {CurrentSearch, false, CostCm, Arrival, FromNode, &Edge};
    return true;
}

std::vector<const FNavGraph::FEdge*> FNavGraph::TraceBack(int32 EndNode) const
{
    std::vector<const FEdge*> Route;
    for (int32 Node = EndNode; Visits[Node].Via; Node = Visits[Node].FromNode)
        Route.push_back(Visits[Node].Via);
    std::ranges::reverse(Route);
    return Route;
}

std::vector<int32> FNavGraph::FindNodesAround(int32 StartNode, const FVector& Center, double RadiusCm)
{
    FAroundIndex& Index = GetAroundIndex();
    const uint64 Search = ++Index.Search;
    std::vector<int32> Found{StartNode};
    Index.Seen[StartNode] = Search;
    const FVector Flat(Center.X, Center.Y, 0);
    for (size_t Next = 0; Next < Found.size(); ++Next)
    {
        const int32 Node = Found[Next];
        for (int32 Edge = Index.First[Node]; Edge < Index.First[Node + 1]; ++Edge)
        {
            const int32 ToNode = Index.Neighbours[Edge];
            const FAroundIndex::FFlatBounds& Bounds = Index.Bounds[ToNode];
            const FVector Closest =
                Flat.ComponentMax({Bounds.MinX, Bounds.MinY, 0}).ComponentMin({Bounds.MaxX, Bounds.MaxY, 0});
            if (FVector::Dist2D(Center, Closest) <= RadiusCm && std::exchange(Index.Seen[ToNode], Search) != Search)
                Found.push_back(ToNode);
        }
    }
    return Found;
}

std::span<const double> FNavGraph::GetFanAreas(int32 Node) const
{
    return std::span(FanAreas).subspan(FirstFanArea[Node], FirstFanArea[Node + 1] - FirstFanArea[Node]);
}

FNavGraph::FAroundIndex& FNavGraph::GetAroundIndex()
{
    if (Around)
        return *Around;

    FAroundIndex& Index = Around.emplace();
    Index.Seen.resize(Nodes.size());
    Index.First.push_back(0);
    for (const FNode& Node : Nodes)
    {
        Index.Bounds.push_back({Node.Bounds.Min.X, Node.Bounds.Min.Y, Node.Bounds.Max.X, Node.Bounds.Max.Y});
        for (const FEdge& Edge : Node.Edges)
            Index.Neighbours.push_back(Edge.ToNode);
        Index.First.push_back(Num(Index.Neighbours));
    }
    return Index;
}
