/*
 * Flattens a Detour mesh into arrays, one node per polygon, and searches them. The constructor
 * first numbers the polygons tile by tile, then adds corners and edges in that order; links may be
 * added afterwards. FindRoute is an A* search and FindNodesAround a flood fill; they share the
 * marks of seen nodes, so one must end before the other begins. Both return views of members that
 * their next call overwrites, and a route also points into Edges, which AddLink moves.
 */
#include "Engine/Navigation/NavGraph.h"

#include "Engine/Navigation/NavCoordinates.h"

#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// Getting on and off takes time, so a link must save this much walking.
constexpr double LinkPenaltyCm = 100;
// Detour marks a link between polygons of the same tile with this side; other values name the tile
// border it crosses.
constexpr uint8 SameTileSide = 0xFF;

// Where a walker heading for the goal would cross the side AB.
FVector FindCrossing(const FVector& From, const FVector& Goal, const FVector& A, const FVector& B)
{
    const FVector Side = B - A;
    const FVector Across(-Side.Y, Side.X, 0);
    // Both depths are scaled by the length of AB, which cancels out in the ratio. With depths in
    // the ratio 300 to 100 the crossing lies 0.75 of the way to the goal. Height plays no part, as
    // Across is horizontal.
    const double FromDepth = FMath::Abs((From - A).Dot(Across));
    const double GoalDepth = FMath::Abs((Goal - A).Dot(Across));
    const FVector OnLine = FMath::Lerp(From, Goal, FromDepth / (FromDepth + GoalDepth + SmallNumber));
    // The clamp moves a crossing beyond the side to its nearer end. SmallNumber keeps the
    // divisions defined when both points lie on the line or A and B coincide.
    return A + Side * FMath::Clamp((OnLine - A).Horizontal().Dot(Side) / (Side.SizeSquared2D() + SmallNumber), 0, 1);
}
} // namespace

// Begin and End bound the shared stretch of the side from A to B, in Detour's units of 0 to 255: 0
// and 127 are about its first half.
FNavGraph::FEdge FNavGraph::FEdge::MakePartOfSide(int32 ToNode, const FVector& A, const FVector& B, uint8 Begin,
                                                  uint8 End)
{
    FEdge Edge(ToNode, A, B);
    Edge.bPartOfSide = true;
    Edge.PartBegin = Begin;
    Edge.PartEnd = End;
    return Edge;
}

FNavGraph::FNavGraph(const dtNavMesh& InMesh) : Mesh(InMesh)
{
    // Running totals: tiles of 4, 0 and 3 polygons give 0, 4, 4, 7. They must be complete before
    // the first AddNode, because an edge may lead into a later tile.
    FirstNodeOfTile.push_back(0);
    for (int32 Tile = 0; Tile < Mesh.getMaxTiles(); ++Tile)
    {
        const dtMeshHeader* Header = Mesh.getTile(Tile)->header;
        FirstNodeOfTile.push_back(FirstNodeOfTile.back() + (Header ? Header->polyCount : 0));
    }
    // With a leading 0, the entries of node N run from First[N] up to First[N + 1], for the last
    // node too.
    FirstCorners.push_back(0);
    FirstEdges.push_back(0);
    for (int32 Tile = 0; Tile < Mesh.getMaxTiles(); ++Tile)
        for (int32 Polygon = 0; Polygon < FirstNodeOfTile[Tile + 1] - FirstNodeOfTile[Tile]; ++Polygon)
            AddNode(*Mesh.getTile(Tile), Polygon);
    SearchOfNode.resize(PolygonRefs.size());
    Visits.resize(PolygonRefs.size());
}

void FNavGraph::AddNode(const dtMeshTile& Tile, int32 PolygonIndex)
{
    const dtPoly& Polygon = Tile.polys[PolygonIndex];
    PolygonRefs.push_back(Mesh.getPolyRefBase(&Tile) | static_cast<uint32>(PolygonIndex));
    FBox Box;
    const size_t First = Corners.size();
    for (const uint16 Vertex : std::span(Polygon.verts, Polygon.vertCount))
    {
        Box += Corners.emplace_back(FromRecast(&Tile.verts[Vertex * 3]));
        const size_t I = Corners.size() - 1 - First;
        // Taken anew for each corner, because adding one may move the array.
        const FVector* Fan = &Corners[First];
        // The area of the triangle of corners 0, I - 1 and I. The first two corners get 0, which
        // keeps FanAreas parallel to Corners: a square of 100 cm gives 0, 0, 5000, 5000.
        FanAreas.push_back(I < 2 ? 0 : (Fan[I - 1] - Fan[0]).Cross(Fan[I] - Fan[0]).Size() / 2);
    }
    Bounds.push_back({FVector3f(Box.Min), FVector3f(Box.Max)});
    FirstCorners.push_back(Num(Corners));

    for (uint32 Index = Polygon.firstLink; Index != DT_NULL_LINK; Index = Tile.links[Index].next)
    {
        const dtLink& Neighbour = Tile.links[Index];
        const FVector A = Corners[First + Neighbour.edge];
        // The remainder closes the polygon: its last side ends at corner 0.
        const FVector B = Corners[First + (Neighbour.edge + 1) % Polygon.vertCount];
        if (Neighbour.side == SameTileSide)
            Edges.push_back({FindNode(Neighbour.ref), A, B});
        else
            Edges.push_back(FEdge::MakePartOfSide(FindNode(Neighbour.ref), A, B, Neighbour.bmin, Neighbour.bmax));
        // Runs parallel to Edges, so the two must change together.
        EdgeTargets.push_back(Edges.back().ToNode);
    }
    FirstEdges.push_back(Num(Edges));
}

std::span<const FVector> FNavGraph::GetCorners(int32 Node) const
{
    return std::span(Corners).subspan(FirstCorners[Node], FirstCorners[Node + 1] - FirstCorners[Node]);
}

int32 FNavGraph::FindNode(uint32 PolygonRef) const
{
    // The reverse of the numbering above: with tiles starting at 0, 4, 4, polygon 1 of tile 2 is
    // node 5.
    return FirstNodeOfTile[Mesh.decodePolyIdTile(PolygonRef)] + static_cast<int32>(Mesh.decodePolyIdPoly(PolygonRef));
}

// A link follows the node's own sides and the links added before it.
void FNavGraph::AddLink(int32 FromNode, const FVector& Entry, int32 ToNode, const FVector& Exit)
{
    // The end of the node's own range. With starts 0, 3, 5, a link from node 0 goes in at 3 and
    // the starts become 0, 4, 6. It leads one way only.
    const int32 At = FirstEdges[FromNode + 1];
    Edges.insert(Edges.begin() + At, {ToNode, Entry, Exit, true});
    EdgeTargets.insert(EdgeTargets.begin() + At, ToNode);
    for (int32 Node = FromNode + 1; Node < Num(FirstEdges); ++Node)
        ++FirstEdges[Node];
}

double FNavGraph::GetDistanceSquared(int32 Node, const FVector& Point) const
{
    const std::span<const FVector> Fan = GetCorners(Node);
    double Nearest = INFINITY;
    bool bAnyLeft = false, bAnyRight = false;
    // Starting from the last corner makes the loop cover the closing side.
    FVector Previous = Fan.back();
    for (const FVector& Corner : Fan)
    {
        Nearest =
            FMath::Min(Nearest, FVector::DistSquared(Point, FMath::ClosestPointOnSegment(Point, Previous, Corner)));
        ((Corner - Previous).Cross(Point - Previous).Z > 0 ? bAnyLeft : bAnyRight) = true;
        Previous = Corner;
    }
    // Seen from above, a point inside a convex polygon lies on the same side of all its edges,
    // whichever way the corners run.
    const bool bAboveOrBelow = bAnyLeft != bAnyRight;
    // Over or under the polygon only height counts, measured to the box: 50 above ground that
    // spans heights 0 to 20 gives 30 squared, 900.
    return bAboveOrBelow ? FVector::DistSquared(Point, Bounds[Node].ToBox().GetClosestPointTo(Point)) : Nearest;
}

// A node counts as seen when its mark equals CurrentSearch, so raising the number forgets the last
// search without clearing the arrays.
void FNavGraph::BeginSearch()
{
    // After four billion searches the marks come round again.
    if (++CurrentSearch == 0)
    {
        std::ranges::fill(SearchOfNode, 0);
        CurrentSearch = 1;
    }
}

// Returns the edges to take in order, none when start and goal are the same node. If the goal
// cannot be reached, the route leads to the reached node nearest to it.
std::span<const FNavGraph::FEdge* const> FNavGraph::FindRoute(int32 StartNode, const FVector& Start, int32 GoalNode,
                                                              const FVector& Goal)
{
    // A binary heap, as std::priority_queue keeps one, so that equal costs leave in the same order.
    const auto Push = [this](double Cost, int32 Node) {
        Open.emplace_back(Cost, Node);
        std::push_heap(Open.begin(), Open.end(), std::greater<>());
    };
    BeginSearch();
    SearchOfNode[StartNode] = CurrentSearch;
    Visits[StartNode] = {.Arrival = Start};
    Open.clear();
    Push(0, StartNode);

    std::pair<double, int32> Nearest{INFINITY, StartNode};
    while (!Open.empty())
    {
        const int32 Node = Open.front().second;
        std::pop_heap(Open.begin(), Open.end(), std::greater<>());
        Open.pop_back();
        if (Node == GoalNode)
        {
            TraceBack(Node);
            return Route;
        }
        // A node is pushed again whenever a better way in is found, so older entries of a closed
        // node may still come up.
        if (std::exchange(Visits[Node].bClosed, true))
            continue;

        // The box is never farther away than the polygon, so this cheap test spares the exact one
        // for nodes that cannot win.
        if (FVector::DistSquared(Goal, Bounds[Node].ToBox().GetClosestPointTo(Goal)) < Nearest.first)
            Nearest = std::min(Nearest, {GetDistanceSquared(Node, Goal), Node});
        for (int32 Edge = FirstEdges[Node]; Edge < FirstEdges[Node + 1]; ++Edge)
            if (Relax(Node, Edge, Goal))
            {
                const FVisit& Reached = Visits[EdgeTargets[Edge]];
                Push(Reached.CostCm + FVector::Dist(Reached.Arrival, Goal), EdgeTargets[Edge]);
            }
    }
    TraceBack(Nearest.second);
    return Route;
}

// True when the edge is the best way into its node so far.
bool FNavGraph::Relax(int32 FromNode, int32 EdgeIndex, const FVector& Goal)
{
    const FEdge& Edge = Edges[EdgeIndex];
    const FVisit& From = Visits[FromNode];
    FVisit& To = Visits[Edge.ToNode];
    // Visits still holds data of earlier searches, so To means something only when the node has
    // been seen in this one.
    const bool bSeen = IsSeen(Edge.ToNode);
    if (bSeen && To.bClosed)
        return false;

    const FVector A = Edge.GetA(), B = Edge.GetB();
    const FVector Arrival = Edge.bLink ? B : FindCrossing(From.Arrival, Goal, A, B);
    // Walking 50 to a link 200 long costs 50 + 200 + 100 = 350.
    const double StepCm = Edge.bLink ? FVector::Dist(From.Arrival, A) + FVector::Dist(A, B) + LinkPenaltyCm
                                     : FVector::Dist(From.Arrival, Arrival);
    const double CostCm = From.CostCm + StepCm;
    // The two ways may arrive at different points, so the distance left is counted too: 300 with
    // 500 to go beats 250 with 600 to go.
    if (bSeen && CostCm + FVector::Dist(Arrival, Goal) >= To.CostCm + FVector::Dist(To.Arrival, Goal))
        return false;

    SearchOfNode[Edge.ToNode] = CurrentSearch;
    To = {false, CostCm, Arrival, FromNode, EdgeIndex};
    return true;
}

void FNavGraph::TraceBack(int32 EndNode)
{
    Route.clear();
    // Walks back from the end to the start, the one node reached by no edge.
    for (int32 Node = EndNode; Visits[Node].ViaEdge != INDEX_NONE; Node = Visits[Node].FromNode)
        Route.push_back(&Edges[Visits[Node].ViaEdge]);
    std::ranges::reverse(Route);
}

// Finds the nodes connected to the start through nodes within the radius; one cut off from them is
// left out even if it is near. The start is included wherever it lies.
std::span<const int32> FNavGraph::FindNodesAround(int32 StartNode, const FVector& Center, double RadiusCm)
{
    BeginSearch();
    Found.assign(1, StartNode);
    SearchOfNode[StartNode] = CurrentSearch;
    // Found is the queue as well as the result. It is walked by index because it grows, and may
    // move, inside the loop.
    for (size_t Next = 0; Next < Found.size(); ++Next)
    {
        const int32 Node = Found[Next];
        for (int32 Edge = FirstEdges[Node]; Edge < FirstEdges[Node + 1]; ++Edge)
        {
            const int32 To = EdgeTargets[Edge];
            // Measured horizontally and to the box, so a node can count although its polygon stops
            // just short of the circle.
            const bool bInside = FVector::Dist2D(Center, Bounds[To].ToBox().GetClosestPointTo(Center)) <= RadiusCm;
            // Only a node inside gets marked, and the exchange lets it in once, however many edges
            // lead to it.
            if (bInside && std::exchange(SearchOfNode[To], CurrentSearch) != CurrentSearch)
                Found.push_back(To);
        }
    }
    return Found;
}
