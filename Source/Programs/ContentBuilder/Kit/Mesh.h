#pragma once

#include "Engine/Core/Math.h"

#include <optional>
#include <string>
#include <vector>

// Each finish that a mesh uses becomes one material slot, in this order; the colours lie in the vertices.
enum class EFinish : uint8
{
    Wood,
    Matte,
    Metal,
    Glow,
};

struct FPaint
{
    uint32 Srgb = 0x808080; // 0xRRGGBB
    EFinish Finish = EFinish::Matte;
    float Mottle = 0.06f; // Each facet is lighter or darker by up to this fraction.
};

// The bones that move a vertex.
struct FSkinning
{
    int32 Bone = 0;
    int32 OtherBone = 0;
    float OtherWeight = 0;
};

struct FMeshCorner
{
    FVector Position;
    FVector Normal;
    FLinearColor Color;
    FSkinning Skinning;
};

// Cross(B - A, C - A) points to the front.
struct FMeshTriangle
{
    FMeshCorner Corners[3];
    EFinish Finish = EFinish::Matte;
};

// One cross-section of a loft. Skinning and paint, when given, hold from this ring on.
struct FRing
{
    std::vector<FVector> Points;
    std::optional<FSkinning> Skinning;
    std::optional<FPaint> Paint;
};

// Points around Center through +-AxisA and +-AxisB. Boxiness 0 gives an ellipse, 1 a rectangle.
std::vector<FVector> Oval(const FVector& Center, const FVector& AxisA, const FVector& AxisB, int32 Sides = 8,
                          double Boxiness = 0);

// A low-poly mesh in engine axes and centimetres, built like a pen drawing: set the paint, then add solids.
// Solids face outwards whatever the order of their points.
class FMesh
{
public:
    std::vector<FMeshTriangle> Triangles;
    std::vector<std::pair<std::string, FVector>> Sockets;

    FMesh& Use(const FPaint& NewPaint);
    FMesh& Bind(const FSkinning& NewSkinning);
    // Facets of one solid that meet at less than this angle are shaded as one surface.
    FMesh& Smooth(double NewCreaseDegrees);

    // A flat polygon, convex or not, seen from the side that Cross(B - A, C - A) points to.
    FMesh& Polygon(const std::vector<FVector>& Points);
    // Rings of equally many points, joined in order and capped at both ends.
    FMesh& Loft(const std::vector<FRing>& Rings, bool bCapped = true);
    FMesh& Box(const FVector& Min, const FVector& Max, double Bevel = 0);
    FMesh& Ball(const FVector& Center, const FVector& Radii, int32 Sides = 8);
    // A cylinder, or a cone when the radii differ.
    FMesh& Rod(const FVector& From, const FVector& To, double Radius, double EndRadius = -1, int32 Sides = 8);
    // A rod that bends through the points.
    FMesh& Wire(const std::vector<FVector>& Points, double Radius, int32 Sides = 5);
    // Turns a profile of (distance along Axis, radius) about the axis through Origin.
    FMesh& Lathe(const FVector& Origin, const FVector& Axis, const std::vector<FVector2D>& Profile, int32 Sides = 10);
    // A tube that can be seen through.
    FMesh& Pipe(const FVector& From, const FVector& To, double Radius, double Wall, int32 Sides = 10);
    // An outline of (X, Z) points, cut from a board of that thickness whose middle lies at Y.
    FMesh& Slab(const std::vector<FVector2D>& Outline, double Thickness, double Bevel = 0, double Y = 0);

    FMesh& Append(const FMesh& Other, const FTransform& Placement = FTransform::Identity);
    FBox GetBounds() const;

private:
    struct FFacet;
    void AddFacets(const std::vector<FMeshCorner>& Corners, std::vector<FFacet> Facets, bool bOrientOutwards);

    FPaint Paint;
    FSkinning Skinning;
    double CreaseDegrees = 0;
};
