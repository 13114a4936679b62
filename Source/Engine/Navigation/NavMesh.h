#pragma once

#include "Engine/Core/Vector.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class FNavGraph;
class FRandomStream;
class dtNavMesh;
class dtNavMeshQuery;

// Both sides of a triangle are solid, so its winding does not matter.
using FNavTriangle = std::array<FVector3f, 3>;

// The body that the mesh is built for.
struct FNavAgent
{
    double RadiusCm = 38;
    double HeightCm = 180;
    double StepHeightCm = 45;
    double WalkableFloorZ = 0.71;
};

// A way between two floor points that is not a walk: a ladder, a lift. Its ends may lie any distance apart.
struct FNavLink
{
    FVector From, To;
    bool bBothWays = false;
    // How far from the mesh, sideways, an end may lie.
    double SnapRadiusCm = 60;
};

struct FNavPath
{
    // On the floor, from start to end; at least two. The two ends of a link that is used follow each other.
    std::vector<FVector> Points;
    // The goal cannot be reached: the path ends as near to it as one can get.
    bool bPartial = false;
};

// Where an agent can stand and how it gets from one place to another. Queries belong to one thread.
class FNavMesh : FNonCopyable
{
public:
    // Builds on all cores; the result does not depend on their number.
    // With a valid limit, only what lies within it can be walked on.
    explicit FNavMesh(std::span<const FNavTriangle> Geometry, const FNavAgent& Agent = {}, const FBox& Limit = {});
    ~FNavMesh();

    int32 GetNumPolygons() const;
    // False when an end lies off the mesh.
    bool AddLink(const FNavLink& Link);

    // The nearest point of the mesh within a box around the point.
    std::optional<FVector> ProjectPoint(const FVector& Point, const FVector& Extent) const;
    // Nothing when the start or the goal has no mesh nearby.
    std::optional<FNavPath> FindPath(const FVector& Start, const FVector& Goal) const;
    // A point within the radius, measured flat, to which a complete path leads.
    std::optional<FVector> GetRandomReachablePoint(const FVector& Origin, double RadiusCm, FRandomStream& Random) const;

private:
    struct FPlace;
    // A triangle of a polygon's fan: its first corner, corner Corner - 1 and corner Corner.
    struct FFloorPatch
    {
        int32 Node;
        int32 Corner;
    };
    struct FDetourDeleter
    {
        void operator()(dtNavMesh* Mesh) const;
        void operator()(dtNavMeshQuery* Query) const;
    };

    std::optional<FPlace> Locate(const FVector& Point, const FVector& Extent) const;
    std::optional<FPlace> LocateAgent(const FVector& Point) const;
    FVector GetClosestPoint(int32 Node, const FVector& Point) const;
    void AppendWalk(FNavPath& Path, std::span<const int32> Nodes, const FVector& From, const FVector& To) const;
    void SumAreas(std::span<const int32> Nodes) const;
    FFloorPatch FindPatch(std::span<const int32> Nodes, double Area) const;

    // All null when the geometry holds no floor.
    std::unique_ptr<dtNavMesh, FDetourDeleter> Mesh;
    std::unique_ptr<dtNavMeshQuery, FDetourDeleter> Query;
    std::unique_ptr<FNavGraph> Graph;
    // A stroll weighs every polygon within its reach, and then needs the corners of one triangle: of each polygon
    // reached, the area of its fan and of all those before it. Kept from one stroll to the next.
    mutable std::vector<double> SummedAreas;
};
