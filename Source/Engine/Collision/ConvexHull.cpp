/*
 * Turns a cloud of points into a hull of vertices, triangles and face planes, and finds the plane
 * nearest to a point inside. Bullet decides which points are corners and how they connect, while
 * the positions come from the caller's own points. The vertices must be complete before the first
 * face is added, because each plane is pushed out to the farthest of them.
 */
#include "Engine/Collision/ConvexHull.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>

namespace
{
constexpr double MinDepthCm = 1e-3;

// Bullet rounds the points to a grid of its own; only its topology is used, with the exact points.
std::vector<FVector> GetCorners(const btConvexHullComputer& Computer, int32 Face, const std::vector<FVector>& Vertices)
{
    std::vector<FVector> Corners;
    const btConvexHullComputer::Edge* First = &Computer.edges[Computer.faces[Face]];
    const btConvexHullComputer::Edge* Edge = First;
    do
    {
        Corners.push_back(Vertices[Edge->getSourceVertex()]);
        Edge = Edge->getNextEdgeOfFace();
    } while (Edge != First);
    return Corners;
}

void AddFace(FConvexHull& Hull, const std::vector<FVector>& Corners)
{
    FVector Area;
    for (size_t Index = 2; Index < Corners.size(); ++Index)
    {
        Hull.Triangles.push_back({Corners[0], Corners[Index - 1], Corners[Index]});
        Area += (Corners[Index - 1] - Corners[0]).Cross(Corners[Index] - Corners[0]);
    }

    // Taking the farthest of all vertices, not one corner, keeps every vertex on or behind the
    // plane even if the exact corners are not quite coplanar.
    FConvexHull::FFace Face{Area.GetSafeNormal(), -INFINITY};
    for (const FVector& Vertex : Hull.Vertices)
        Face.Distance = FMath::Max(Face.Distance, Face.Normal.Dot(Vertex));
    if (!Face.Normal.IsZero())
        Hull.Faces.push_back(Face);
}
} // namespace

FConvexHull FConvexHull::FromPoints(std::span<const FVector> Points)
{
    FConvexHull Hull;
    if (Points.size() < 3 || !std::ranges::all_of(Points, IsWithinCollisionRange))
        return Hull;

    btConvexHullComputer Computer;
    Computer.compute(&Points.front().X, sizeof(FVector), static_cast<int>(Points.size()), 0, 0);
    for (int32 Index = 0; Index < Computer.vertices.size(); ++Index)
    {
        // Bullet numbers the corners anew; this index leads back to the caller's point.
        Hull.Vertices.push_back(Points[Computer.original_vertex_index[Index]]);
        Hull.Bounds += Hull.Vertices.back();
    }
    for (int32 Face = 0; Face < Computer.faces.size(); ++Face)
        AddFace(Hull, GetCorners(Computer, Face, Hull.Vertices));
    return Hull;
}

const FConvexHull::FFace* FConvexHull::FindNearestWayOut(const FVector& Point) const
{
    const FFace* Nearest = nullptr;
    double NearestDepth = INFINITY;
    for (const FFace& Face : Faces)
    {
        // In a cube reaching 10 cm from its centre, a point at X = 7 has depth 3 to the +X face
        // and 17 to the opposite one, so +X wins.
        const double Depth = Face.Distance - Face.Normal.Dot(Point);
        if (Depth < MinDepthCm)
            return nullptr;
        if (Depth < NearestDepth)
        {
            Nearest = &Face;
            NearestDepth = Depth;
        }
    }
    return Nearest;
}
