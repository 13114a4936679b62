#pragma once

#include "Engine/Core/Vector.h"

#include <span>
#include <utility>
#include <vector>

class dtNavMesh;
struct dtMeshTile;
struct dtPoly;

// The polygons of a Detour mesh as a graph to search. Detour's own search will not do: its links are baked into the
// tiles and reach no farther than the next one, where a teleporter may cross the whole map.
//
// A bot's query walks hundreds of polygons, so what a search reads of each lies in flat arrays of its own: a polygon's
// box, the nodes next to it, its search marks. Between two queries other work pushes the graph out of the caches.
class FNavGraph
{
public:
    // Detour's corners and points are single precision, so an edge keeps its ends in it and loses nothing: a route
    // reads a few dozen edges, scattered over the graph.
    class FEdge
    {
    public:
        int32 ToNode = INDEX_NONE;
        bool bLink = false;

        FEdge(int32 InToNode, const FVector& InA, const FVector& InB, bool bInLink = false)
            : ToNode(InToNode), bLink(bInLink), SideA(InA), SideB(InB)
        {
        }
        // Polygons of two tiles share only part of a side: from Begin to End, in 255ths of the way from A to B.
        static FEdge MakePartOfSide(int32 ToNode, const FVector& A, const FVector& B, uint8 Begin, uint8 End);

        // The two ends of the side that the polygons share; for a link, its entry and its exit.
        FVector GetA() const
        {
            return bPartOfSide ? FMath::Lerp(FVector(SideA), FVector(SideB), PartBegin / 255.0) : SideA;
        }
        FVector GetB() const
        {
            return bPartOfSide ? FMath::Lerp(FVector(SideA), FVector(SideB), PartEnd / 255.0) : SideB;
        }

    private:
        bool bPartOfSide = false;
        uint8 PartBegin = 0, PartEnd = 0;
        FVector3f SideA, SideB;
    };

    explicit FNavGraph(const dtNavMesh& InMesh);

    int32 GetNumNodes() const { return Num(PolygonRefs); }
    uint32 GetPolygonRef(int32 Node) const { return PolygonRefs[Node]; }
    std::span<const FVector> GetCorners(int32 Node) const;
    // The area of the fan's triangle of corners 0, Corner - 1 and Corner.
    double GetFanArea(int32 Node, int32 Corner) const { return FanAreas[FirstCorners[Node] + Corner]; }
    int32 FindNode(uint32 PolygonRef) const;
    // Entry and exit are points that Detour found.
    void AddLink(int32 FromNode, const FVector& Entry, int32 ToNode, const FVector& Exit);

    // The edges to the goal's node or, when it cannot be reached, to the node that comes nearest to the goal.
    // Valid until the next search or link.
    std::span<const FEdge* const> FindRoute(int32 StartNode, const FVector& Start, int32 GoalNode, const FVector& Goal);
    // The nodes that can be reached without leaving a circle. Valid until the next search.
    std::span<const int32> FindNodesAround(int32 StartNode, const FVector& Center, double RadiusCm);

private:
    // Corners come from Detour in single precision, so their box loses nothing in it.
    struct FNodeBounds
    {
        FVector3f Min, Max;

        FBox ToBox() const { return {Min, Max}; }
    };

    struct FVisit
    {
        bool bClosed = false;
        double CostCm = 0;
        FVector Arrival;
        int32 FromNode = INDEX_NONE;
        int32 ViaEdge = INDEX_NONE;
    };

    void AddNode(const dtMeshTile& Tile, int32 PolygonIndex);
    double GetDistanceSquared(int32 Node, const FVector& Point) const;
    void BeginSearch();
    bool IsSeen(int32 Node) const { return SearchOfNode[Node] == CurrentSearch; }
    bool Relax(int32 FromNode, int32 EdgeIndex, const FVector& Goal);
    void TraceBack(int32 EndNode);

    const dtNavMesh& Mesh;
    std::vector<int32> FirstNodeOfTile;

    // Of each node; the corners and edges of node N run from First...[N] to First...[N + 1].
    std::vector<uint32> PolygonRefs;
    std::vector<FNodeBounds> Bounds;
    std::vector<int32> FirstCorners;
    std::vector<int32> FirstEdges;

    std::vector<FVector> Corners;
    // Beside each corner from the third on, the area of the fan's triangle that it closes.
    std::vector<double> FanAreas;
    std::vector<FEdge> Edges;
    // The ToNode of each edge again, for a search that reads no more of it.
    std::vector<int32> EdgeTargets;

    // Search state, kept between queries: a node whose mark is not the current search's is unseen, which spares
    // clearing the arrays.
    std::vector<uint32> SearchOfNode;
    std::vector<FVisit> Visits;
    uint32 CurrentSearch = 0;
    std::vector<std::pair<double, int32>> Open;
    std::vector<int32> Found;
    std::vector<const FEdge*> Route;
};
