#pragma once

#include "Engine/Core/Vector.h"

#include <optional>
#include <span>
#include <vector>

class dtNavMesh;
struct dtMeshTile;
struct dtPoly;

// The polygons of a Detour mesh as a graph to search. Detour's own search will not do: its links are baked into the
// tiles and reach no farther than the next one, where a teleporter may cross the whole map.
class FNavGraph
{
public:
    struct FEdge
    {
        int32 ToNode = INDEX_NONE;
        // The two ends of the side that the polygons share; for a link, its entry and its exit.
        FVector A, B;
        bool bLink = false;
    };

    struct FNode
    {
        uint32 PolygonRef = 0;
        std::vector<FVector> Corners;
        FBox Bounds;
        std::vector<FEdge> Edges;
    };

    explicit FNavGraph(const dtNavMesh& InMesh);

    int32 GetNumNodes() const { return Num(Nodes); }
    const FNode& GetNode(int32 Index) const { return Nodes[Index]; }
    int32 FindNode(uint32 PolygonRef) const;
    void AddLink(int32 FromNode, const FVector& Entry, int32 ToNode, const FVector& Exit);

    // The edges to the goal's node or, when it cannot be reached, to the node that comes nearest to the goal.
    std::vector<const FEdge*> FindRoute(int32 StartNode, const FVector& Start, int32 GoalNode, const FVector& Goal);
    // The nodes that can be reached without leaving a circle.
    std::vector<int32> FindNodesAround(int32 StartNode, const FVector& Center, double RadiusCm);
    // The areas of the triangles of the node's fan: its first corner, corner I + 1 and corner I + 2.
    std::span<const double> GetFanAreas(int32 Node) const;

private:
    struct FVisit
    {
        // Entries of earlier searches are stale, which spares clearing the array.
        uint64 Search = 0;
        bool bClosed = false;
        double CostCm = 0;
        FVector Arrival;
        int32 FromNode = INDEX_NONE;
        const FEdge* Via = nullptr;
    };

    // What a search of the nodes around a point reads, packed tight, for it weighs hundreds of them. Rebuilt after a
    // link is added.
    struct FAroundIndex
    {
        struct FFlatBounds
        {
            double MinX, MinY, MaxX, MaxY;
        };
        std::vector<FFlatBounds> Bounds;
        // The neighbours of node N are Neighbours[First[N]] up to Neighbours[First[N + 1]], in the order of its edges.
        std::vector<int32> First;
        std::vector<int32> Neighbours;
        // Entries of earlier searches are stale, which spares clearing the array.
        std::vector<uint64> Seen;
        uint64 Search = 0;
    };

    FNode MakeNode(const dtMeshTile& Tile, int32 PolygonIndex) const;
    FAroundIndex& GetAroundIndex();
    bool Relax(int32 FromNode, const FEdge& Edge, const FVector& Goal);
    std::vector<const FEdge*> TraceBack(int32 EndNode) const;

    const dtNavMesh& Mesh;
    std::vector<int32> FirstNodeOfTile;
    std::vector<FNode> Nodes;
    std::vector<FVisit> Visits;
    uint64 CurrentSearch = 0;
    std::optional<FAroundIndex> Around;
    // Node N's fan areas are FanAreas[FirstFanArea[N]] up to FanAreas[FirstFanArea[N + 1]].
    std::vector<int32> FirstFanArea;
    std::vector<double> FanAreas;
};
