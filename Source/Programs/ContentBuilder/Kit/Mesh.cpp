/*
 * Builds triangle meshes from polygons and lofted rings. Polygon and Loft gather corners and
 * facets and pass them to AddFacets, which orients the facets, finds smooth normals and cuts each
 * visible facet into triangles. Paint, skinning and crease angle are state: they apply to what is
 * added after they are set, and the setters return the mesh for chaining. Triangles own copies of
 * their corners, so nothing refers back to the lists used to build them.
 */
#include "Kit/Mesh.h"

#include <numeric>

// A flat polygon given as indices into the corners of one AddFacets call, before it is cut into
// triangles.
struct FMesh::FFacet
{
    std::vector<int32> Indices;
    FPaint Paint;
    bool bHidden = false; // Closes the solid for the test of its orientation, but is not drawn.
    FVector Normal;
};

namespace
{
// Twice the area, along the normal.
FVector AreaVector(const std::vector<FMeshCorner>& Corners, const std::vector<int32>& Indices)
{
    FVector Sum;
    const FVector& First = Corners[Indices[0]].Position;
    // A fan around the first corner. In a concave polygon the triangles that turn backwards
    // subtract, so the sum is still right. A unit square gives a length of 2.
    for (size_t I = 2; I < Indices.size(); ++I)
        Sum += (Corners[Indices[I - 1]].Position - First).Cross(Corners[Indices[I]].Position - First);
    return Sum;
}

// Cuts ears off the polygon; returns three indices a triangle.
std::vector<int32> Triangulate(const std::vector<FMeshCorner>& Corners, std::vector<int32> Left, const FVector& Normal)
{
    // Positive when A, B, C run anticlockwise as seen from the side the normal points to.
    const auto Turn = [&](int32 A, int32 B, int32 C) {
        const FVector& From = Corners[A].Position;
        return (Corners[B].Position - From).Cross(Corners[C].Position - From).Dot(Normal);
    };
    std::vector<int32> Result;
    for (size_t At = 0, Misses = 0; Left.size() >= 3; At = (At + 1) % Left.size())
    {
        const int32 A = Left[(At + Left.size() - 1) % Left.size()], B = Left[At], C = Left[(At + 1) % Left.size()];
        // Points on the edge count as inside. The ear's own corners are left out by index.
        const auto IsInside = [&](int32 P) {
            return P != A && P != B && P != C && Turn(A, B, P) >= 0 && Turn(B, C, P) >= 0 && Turn(C, A, P) >= 0;
        };
        const bool bHasArea = Turn(A, B, C) > 1e-9;
        // An ear must turn the right way and hold no other corner. When more tries than there are
        // corners have failed in a row, the current corner goes anyway, so the loop ends even for
        // flat or self-crossing polygons.
        if ((bHasArea && std::ranges::none_of(Left, IsInside)) || ++Misses > Left.size())
        {
            // A corner without area, or one that turns inwards, is dropped without a triangle.
            if (bHasArea)
                Result.insert(Result.end(), {A, B, C});
            Left.erase(Left.begin() + At);
            Misses = 0;
        }
    }
    return Result;
}

// Hashes the seed, so the variation looks random but is the same on every run.
FLinearColor MottledColor(const FPaint& Paint, size_t Seed)
{
    uint32 Bits = uint32(Seed) * 0x9E3779B1u;
    Bits = (Bits ^ Bits >> 15) * 0x85EBCA6Bu;
    // The top byte maps to -1 to 1, so a Mottle of 0.1 scales the colour by 0.9 to 1.1.
    const float Factor = 1 + Paint.Mottle * (float(Bits >> 24) / 127.5f - 1);
    return FLinearColor::FromHex(Paint.Srgb).Scaled(Factor);
}
} // namespace

FMesh& FMesh::Use(const FPaint& NewPaint)
{
    Paint = NewPaint;
    return *this;
}

FMesh& FMesh::Bind(const FSkinning& NewSkinning)
{
    Skinning = NewSkinning;
    return *this;
}

FMesh& FMesh::Smooth(double NewCreaseDegrees)
{
    CreaseDegrees = NewCreaseDegrees;
    return *this;
}

void FMesh::AddFacets(const std::vector<FMeshCorner>& Corners, std::vector<FFacet> Facets, bool bOrientOutwards)
{
    double Volume = 0;
    // Sums six times the signed volume of the pyramids from the first corner to each facet. The
    // sign tells whether the facets of a closed solid face out or in, so hidden ones must be
    // counted too.
    for (const FFacet& Facet : Facets)
        Volume += AreaVector(Corners, Facet.Indices).Dot(Corners[Facet.Indices[0]].Position - Corners[0].Position);

    std::vector<std::vector<FVector>> NormalsAt(Corners.size());
    for (FFacet& Facet : Facets)
    {
        // The facets must agree among themselves, since they are turned together or not at all.
        if (bOrientOutwards && Volume < 0)
            std::ranges::reverse(Facet.Indices);
        // The factor lengthens the vector without turning it, so it matters only where
        // GetSafeNormal takes short vectors for zero.
        Facet.Normal = (AreaVector(Corners, Facet.Indices) * 1e3).GetSafeNormal();
        for (const int32 Index : Facet.Indices)
            NormalsAt[Index].push_back(Facet.Normal);
    }

    // The small allowance keeps rounding from shutting out a facet's own normal, or a neighbour
    // right at the crease angle.
    const double CreaseCosine = std::cos(FMath::DegreesToRadians(CreaseDegrees)) - 1e-6;
    // A second pass, because shading needs the normals of every facet around a corner.
    for (const FFacet& Facet : Facets)
    {
        if (Facet.bHidden)
            continue;
        // Seeded once per facet, so its triangles share one shade and the cuts between them stay
        // invisible.
        const FLinearColor Color = MottledColor(Facet.Paint, Triangles.size());
        // Averages the normals of the facets at this corner that lie within the crease angle of
        // this one. At 30 degrees, a round tube of 16 sides (22.5 degrees apart) looks smooth,
        // while one of 8 sides (45 degrees) keeps its edges.
        const auto Shade = [&](int32 Index) {
            FVector Sum;
            for (const FVector& Normal : NormalsAt[Index])
                if (Normal.Dot(Facet.Normal) >= CreaseCosine)
                    Sum += Normal;
            return FMeshCorner{Corners[Index].Position, Sum.GetSafeNormal(), Color, Corners[Index].Skinning};
        };
        const std::vector<int32> Cut = Triangulate(Corners, Facet.Indices, Facet.Normal);
        for (size_t I = 0; I < Cut.size(); I += 3)
            Triangles.push_back({{Shade(Cut[I]), Shade(Cut[I + 1]), Shade(Cut[I + 2])}, Facet.Paint.Finish});
    }
}

FMesh& FMesh::Polygon(const std::vector<FVector>& Points)
{
    std::vector<FMeshCorner> Corners;
    FFacet Facet{{}, Paint};
    for (const FVector& Point : Points)
    {
        Facet.Indices.push_back(int32(Corners.size()));
        Corners.push_back({.Position = Point, .Skinning = Skinning});
    }
    // A lone polygon has no inside, so the order of its points decides which way it faces.
    AddFacets(Corners, {Facet}, false);
    return *this;
}

FMesh& FMesh::Loft(const std::vector<FRing>& Rings, bool bCapped)
{
    // There must be at least one ring, and each must have as many points as the first, because
    // sides are joined by index.
    const int32 Sides = int32(Rings[0].Points.size());
    std::vector<FMeshCorner> Corners;
    std::vector<FFacet> Facets;
    std::vector<int32> Cap(Sides);
    // Counts down, so that this cap faces away from the solid, opposite to the last one. With four
    // sides it is 3, 2, 1, 0.
    std::iota(Cap.rbegin(), Cap.rend(), 0);
    Facets.push_back({Cap, Rings[0].Paint.value_or(Paint), !bCapped});

    for (const FRing& Ring : Rings)
    {
        const int32 Start = int32(Corners.size());
        for (int32 I = 0; Start > 0 && I < Sides; ++I)
        {
            const int32 Next = (I + 1) % Sides;
            // Joins this ring to the one before. With four sides, the last quad of the second ring
            // is 3, 0, 4, 7. It is added before the ring's own paint takes effect, so a wall wears
            // the paint of the ring it starts from.
            Facets.push_back({{Start - Sides + I, Start - Sides + Next, Start + Next, Start + I}, Paint});
        }
        // A ring without skinning or paint of its own inherits that of the ring before. The last
        // values stay in force after the call.
        Skinning = Ring.Skinning.value_or(Skinning);
        Paint = Ring.Paint.value_or(Paint);
        for (const FVector& Point : Ring.Points)
            Corners.push_back({.Position = Point, .Skinning = Skinning});
    }

    std::iota(Cap.begin(), Cap.end(), int32(Corners.size()) - Sides);
    Facets.push_back({Cap, Paint, !bCapped});
    // Orientation is worked out from the volume, so the rings may run either way round.
    AddFacets(Corners, std::move(Facets), true);
    return *this;
}

FMesh& FMesh::Append(const FMesh& Other, const FTransform& Placement)
{
    // Works on a copy of each triangle and leaves the other mesh untouched. Other must not be this
    // mesh, since adding to the vector being walked would invalidate the loop. Paint and skinning
    // come along; sockets do not.
    for (FMeshTriangle Triangle : Other.Triangles)
    {
        for (FMeshCorner& Corner : Triangle.Corners)
        {
            Corner.Position = Placement.TransformPosition(Corner.Position);
            Corner.Normal = Placement.Rotation.RotateVector(Corner.Normal);
        }
        Triangles.push_back(Triangle);
    }
    return *this;
}

FBox FMesh::GetBounds() const
{
    FBox Bounds;
    for (const FMeshTriangle& Triangle : Triangles)
        for (const FMeshCorner& Corner : Triangle.Corners)
            Bounds += Corner.Position;
    return Bounds;
}
