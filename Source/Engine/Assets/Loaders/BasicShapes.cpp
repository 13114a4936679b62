/*
 * Makes the built-in meshes and materials from code, given the part of their path after
 * "/Engine/". The mesh overload finds the name in a table and calls its function, which builds the
 * shape from flat squares or from outlines turned about Z. It then covers all indices with one
 * slot that uses the basic material, fetched through LoadAsset and so made by the other overload.
 * Both return false for a name they do not know.
 */
#include "Engine/Assets/Loaders/Loaders.h"
#include "Engine/Assets/Mesh.h"
#include "Engine/Core/Text.h"

namespace AssetLoaders
{
namespace
{
// Every shape fills a box of 100 cm about its origin.
constexpr double HalfSizeCm = 50;
// A ring has Segments + 1 = 25 vertices: the first and last share a position but need U = 0 and U
// = 1.
constexpr int Segments = 24;
constexpr int SphereRings = 12;

void AddVertex(UStaticMesh& Mesh, const FVector& Position, const FVector& Normal, double U, double V)
{
    FMeshVertex& Vertex = Mesh.Vertices.emplace_back();
    Vertex.Position = FVector3f(Position);
    Vertex.Normal = FVector3f(Normal);
    Vertex.UV = {float(U), float(V)};
    Mesh.Bounds += Position;
}

// Normal and Across must be perpendicular unit vectors, and Distance is in centimetres. The
// corners are stored as (-,-), (+,-), (-,+), (+,+) along Across and Along, and both triangles
// share the diagonal between the second and third. Their winding matches that of AddTurned.
void AddSquare(UStaticMesh& Mesh, const FVector& Normal, const FVector& Across, double Distance)
{
    const uint32 First = static_cast<uint32>(Mesh.Vertices.size());
    const FVector Along = Normal.Cross(Across);
    for (const int V : {0, 1})
        for (const int U : {0, 1})
            AddVertex(Mesh, Normal * Distance + (Across * (2 * U - 1) + Along * (2 * V - 1)) * HalfSizeCm, Normal, U,
                      V);
    Mesh.Indices.insert(Mesh.Indices.end(), {First, First + 2, First + 1, First + 1, First + 2, First + 3});
}

// A point of an outline that is turned about Z, in half sizes, with its normal in the same plane.
struct FOutlinePoint
{
    double Radius, Height, NormalOut, NormalUp;
};

// The outline runs from the top downwards.
void AddTurned(UStaticMesh& Mesh, const std::vector<FOutlinePoint>& Outline)
{
    for (size_t Ring = 0; Ring < Outline.size(); ++Ring)
        for (int Segment = 0; Segment <= Segments; ++Segment)
        {
            const FOutlinePoint& Point = Outline[Ring];
            const double Angle = 2 * Pi * Segment / Segments;
            const FVector Out(std::cos(Angle), std::sin(Angle), 0);
            // On the first ring Above wraps around below zero, but it is not used until Ring is 1.
            const uint32 This = static_cast<uint32>(Mesh.Vertices.size()), Above = This - (Segments + 1);
            // Normals are normalised here, so an outline may give them at any length. V runs from
            // 0 at height 1 to 1 at height -1.
            AddVertex(Mesh, (Out * Point.Radius + FVector::UpVector * Point.Height) * HalfSizeCm,
                      (Out * Point.NormalOut + FVector::UpVector * Point.NormalUp).GetSafeNormal(),
                      double(Segment) / Segments, (1 - Point.Height) / 2);
            if (Ring > 0 && Segment > 0)
                Mesh.Indices.insert(Mesh.Indices.end(), {Above - 1, Above, This, Above - 1, This, This - 1});
        }
}

void MakeCube(UStaticMesh& Mesh)
{
    // Each face gets four vertices of its own, 24 in all, because corners shared between faces
    // could not have three normals. The next axis in the cycle is always perpendicular to the
    // current one.
    const FVector Axes[] = {FVector::ForwardVector, FVector::RightVector, FVector::UpVector};
    for (int Axis = 0; Axis < 3; ++Axis)
        for (const double Side : {1, -1})
            AddSquare(Mesh, Axes[Axis] * Side, Axes[(Axis + 1) % 3], HalfSizeCm);
}

void MakePlane(UStaticMesh& Mesh)
{
    AddSquare(Mesh, FVector::UpVector, FVector::ForwardVector, 0);
}

void MakeSphere(UStaticMesh& Mesh)
{
    std::vector<FOutlinePoint> Outline;
    for (int Ring = 0; Ring <= SphereRings; ++Ring)
    {
        // On a unit circle a point is its own normal, hence the repeated pair. The 13 rings
        // include both poles.
        const double Angle = Pi * Ring / SphereRings;
        Outline.push_back({std::sin(Angle), std::cos(Angle), std::sin(Angle), std::cos(Angle)});
    }
    AddTurned(Mesh, Outline);
}

void MakeCylinder(UStaticMesh& Mesh)
{
    // Lid, side and base are separate outlines, so the rim vertices are doubled and the edges stay
    // sharp.
    AddTurned(Mesh, {{0, 1, 0, 1}, {1, 1, 0, 1}});
    AddTurned(Mesh, {{1, 1, 1, 0}, {1, -1, 1, 0}});
    AddTurned(Mesh, {{1, -1, 0, -1}, {0, -1, 0, -1}});
}

void MakeCone(UStaticMesh& Mesh)
{
    // The side runs along (1, -2) in radius and height, and (2, 1) is perpendicular to it: 2 * 1 -
    // 1 * 2 = 0.
    AddTurned(Mesh, {{0, 1, 2, 1}, {1, -1, 2, 1}});
    AddTurned(Mesh, {{1, -1, 0, -1}, {0, -1, 0, -1}});
}

constexpr std::pair<const char*, void (*)(UStaticMesh&)> Shapes[] = {
    {"BasicShapes/Cube", MakeCube},         {"BasicShapes/Plane", MakePlane}, {"BasicShapes/Sphere", MakeSphere},
    {"BasicShapes/Cylinder", MakeCylinder}, {"BasicShapes/Cone", MakeCone},   {"EngineSky/SM_SkySphere", MakeSphere},
};
} // namespace

bool MakeBasicShape(std::string_view Name, UMaterial& Material)
{
    if (Str::Equals(Name, "EngineSky/Clouds"))
    {
        Material.Shading = "Clouds";
        return true;
    }
    // These values are filled in before the name is checked; on false the caller drops the
    // material.
    Material.Scalars = {{"Roughness", 0.65f}};
    Material.Vectors = {{"Color", FLinearColor(0.9f, 0.9f, 0.9f)}};
    return Str::Equals(Name, "BasicShapes/BasicShapeMaterial");
}

bool MakeBasicShape(std::string_view Name, UStaticMesh& Mesh)
{
    for (const auto& [ShapeName, Make] : Shapes)
        if (Str::Equals(Name, ShapeName))
        {
            Make(Mesh);
            // The slot must be added after Make, when the index count is final.
            Mesh.Slots.push_back({"Default", *LoadAsset<UMaterial>("/Engine/BasicShapes/BasicShapeMaterial"), 0,
                                  static_cast<uint32>(Mesh.Indices.size())});
            return true;
        }
    return false;
}
} // namespace AssetLoaders
