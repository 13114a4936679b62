#include "Engine/Devices/Renderer/CoarseMesh.h"

#include <algorithm>
#include <map>

namespace
{
// The corners of one cell that are shaded alike: colours alike, and normals that meet at less than the crease.
struct FShade
{
    uint32 Leader = 0;
    FVector NormalSum;
    FVector ColorSum;
    int32 Count = 0;
};

struct FCell
{
    FVector Sum;
    int32 Count = 0;
    std::vector<FShade> Shades;
};

using FCellKey = std::array<int32, 4>;

FCellKey GetCellKey(const FVector3f& Position, const FSkinWeights& Skin, double CellCm)
{
    const uint8 MainBone = Skin.Bones[std::ranges::max_element(Skin.Weights) - Skin.Weights.begin()];
    return {FMath::RoundToInt(Position.X / CellCm), FMath::RoundToInt(Position.Y / CellCm),
            FMath::RoundToInt(Position.Z / CellCm), MainBone};
}

FVector ToVector(const FVector3f& Vector)
{
    return {Vector.X, Vector.Y, Vector.Z};
}

FVector ToRgb(const FLinearColor& Color)
{
    return {Color.R, Color.G, Color.B};
}

// A paint's facets differ a little in brightness, which is detail of its own.
bool IsAlike(const FLinearColor& A, const FLinearColor& B)
{
    constexpr double Tolerance = 0.15;
    const FVector Difference = (ToRgb(A) - ToRgb(B)).GetAbs();
    return A.A == B.A && Difference.GetMax() <= Tolerance * ToRgb(A).ComponentMax(ToRgb(B)).GetMax();
}

// The shade of its cell that a corner joins; a new one if none fits.
FShade& FindShade(FCell& Cell, const USkeletalMesh& Mesh, uint32 Vertex, double CreaseCosine)
{
    const FMeshVertex& Corner = Mesh.Vertices[Vertex];
    for (FShade& Shade : Cell.Shades)
    {
        const FMeshVertex& Leader = Mesh.Vertices[Shade.Leader];
        if (CreaseCosine < -1 || (IsAlike(Leader.Color, Corner.Color) &&
                                  Shade.NormalSum.GetSafeNormal().Dot(ToVector(Corner.Normal)) >= CreaseCosine))
            return Shade;
    }
    return Cell.Shades.emplace_back(Vertex);
}

// Gives each vertex the vertex that stands for it. The leaders move to the mean of their cell, with the skin of the
// cell's first vertex, so that one cell never tears, and take the mean normal of their shade.
std::vector<uint32> GatherInCells(USkeletalMesh& Mesh, double CellCm, double CreaseCosine)
{
    std::map<FCellKey, FCell> Cells;
    std::vector<uint32> Leaders;
    for (uint32 Vertex = 0; Vertex < Mesh.Vertices.size(); ++Vertex)
    {
        const FVector3f& Position = Mesh.Vertices[Vertex].Position;
        FCell& Cell = Cells[GetCellKey(Position, Mesh.Skin[Vertex], CellCm)];
        Cell.Sum += ToVector(Position);
        ++Cell.Count;
        FShade& Shade = FindShade(Cell, Mesh, Vertex, CreaseCosine);
        Shade.NormalSum += ToVector(Mesh.Vertices[Vertex].Normal);
        Shade.ColorSum += ToRgb(Mesh.Vertices[Vertex].Color);
        ++Shade.Count;
        Leaders.push_back(Shade.Leader);
    }

    for (auto& [Key, Cell] : Cells)
    {
        const FVector3f Mean(Cell.Sum / Cell.Count);
        const FSkinWeights Skin = Mesh.Skin[Cell.Shades.front().Leader];
        for (const FShade& Shade : Cell.Shades)
        {
            FMeshVertex& Leader = Mesh.Vertices[Shade.Leader];
            Leader.Position = Mean;
            if (const FVector Normal = Shade.NormalSum.GetSafeNormal(); !Normal.IsZero())
                Leader.Normal = FVector3f(Normal);
            Mesh.Skin[Shade.Leader] = Skin;
            const FVector Color = Shade.ColorSum / Shade.Count;
            Leader.Color = {float(Color.X), float(Color.Y), float(Color.Z), Leader.Color.A};
        }
    }
    return Leaders;
}

// Keeps only the vertices that triangles use, in the order of their first use.
void DropUnusedVertices(USkeletalMesh& Mesh)
{
    constexpr uint32 Unused = ~0u;
    std::vector<uint32> NewIndex(Mesh.Vertices.size(), Unused);
    std::vector<FMeshVertex> Vertices;
    std::vector<FSkinWeights> Skin;
    for (uint32& Index : Mesh.Indices)
    {
        if (NewIndex[Index] == Unused)
        {
            NewIndex[Index] = Num(Vertices);
            Vertices.push_back(Mesh.Vertices[Index]);
            Skin.push_back(Mesh.Skin[Index]);
        }
        Index = NewIndex[Index];
    }
    Mesh.Vertices = std::move(Vertices);
    Mesh.Skin = std::move(Skin);
}
} // namespace

USkeletalMesh MakeCoarseMesh(const USkeletalMesh& Mesh, double CellCm, double CreaseDegrees)
{
    USkeletalMesh Coarse = Mesh;
    const std::vector<uint32> Leaders =
        GatherInCells(Coarse, CellCm, CreaseDegrees >= 180 ? -2 : std::cos(FMath::DegreesToRadians(CreaseDegrees)));

    Coarse.Indices.clear();
    for (FMeshSlot& Slot : Coarse.Slots)
    {
        const uint32 Begin = Slot.FirstIndex, End = Begin + Slot.IndexCount;
        Slot.FirstIndex = Num(Coarse.Indices);
        for (uint32 First = Begin; First + 3 <= End; First += 3)
        {
            const uint32* Corners = &Mesh.Indices[First];
            const uint32 Welded[] = {Leaders[Corners[0]], Leaders[Corners[1]], Leaders[Corners[2]]};
            const FVector3f& A = Coarse.Vertices[Welded[0]].Position;
            const FVector3f& B = Coarse.Vertices[Welded[1]].Position;
            const FVector3f& C = Coarse.Vertices[Welded[2]].Position;
            if (A != B && B != C && C != A)
                std::ranges::copy(Welded, std::back_inserter(Coarse.Indices));
        }
        Slot.IndexCount = Num(Coarse.Indices) - Slot.FirstIndex;
    }
    DropUnusedVertices(Coarse);
    return Coarse;
}
