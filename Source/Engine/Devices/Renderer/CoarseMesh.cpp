#include "Engine/Devices/Renderer/CoarseMesh.h"

#include <algorithm>
#include <map>

namespace
{
struct FCell
{
    uint32 FirstVertex = 0;
    FVector Sum;
    int32 Count = 0;
};

using FCellKey = std::array<int32, 4>;

FCellKey GetCellKey(const FVector& Position, const FSkinWeights& Skin, double CellCm)
{
    const uint8 MainBone = Skin.Bones[std::ranges::max_element(Skin.Weights) - Skin.Weights.begin()];
    return {FMath::RoundToInt(Position.X / CellCm), FMath::RoundToInt(Position.Y / CellCm),
            FMath::RoundToInt(Position.Z / CellCm), MainBone};
}

// Moves each vertex to the mean of its cell, and gives for each the first vertex of that cell.
std::vector<uint32> GatherInCells(USkeletalMesh& Mesh, double CellCm)
{
    std::map<FCellKey, FCell> Cells;
    std::vector<const FCell*> CellOfVertex;
    for (uint32 Vertex = 0; Vertex < Mesh.Vertices.size(); ++Vertex)
    {
        const auto& [X, Y, Z] = Mesh.Vertices[Vertex].Position;
        FCell& Cell = Cells.try_emplace(GetCellKey({X, Y, Z}, Mesh.Skin[Vertex], CellCm), Vertex).first->second;
        Cell.Sum += {X, Y, Z};
        ++Cell.Count;
        CellOfVertex.push_back(&Cell);
    }

    std::vector<uint32> Leaders;
    for (const FCell* Cell : CellOfVertex)
    {
        const FVector3f Mean(Cell->Sum / Cell->Count);
        Mesh.Vertices[Leaders.size()].Position = {Mean.X, Mean.Y, Mean.Z};
        Mesh.Skin[Leaders.size()] = Mesh.Skin[Cell->FirstVertex];
        Leaders.push_back(Cell->FirstVertex);
    }
    return Leaders;
}
} // namespace

USkeletalMesh MakeCoarseMesh(const USkeletalMesh& Mesh, double CellCm, bool bWeld)
{
    USkeletalMesh Coarse = Mesh;
    const std::vector<uint32> Leaders = GatherInCells(Coarse, CellCm);

    Coarse.Indices.clear();
    for (FMeshSlot& Slot : Coarse.Slots)
    {
        const uint32 Begin = Slot.FirstIndex, End = Begin + Slot.IndexCount;
        Slot.FirstIndex = Num(Coarse.Indices);
        for (uint32 First = Begin; First + 3 <= End; First += 3)
        {
            const uint32* Corners = &Mesh.Indices[First];
            const uint32 Welded[] = {Leaders[Corners[0]], Leaders[Corners[1]], Leaders[Corners[2]]};
            if (Welded[0] != Welded[1] && Welded[1] != Welded[2] && Welded[2] != Welded[0])
                std::copy_n(bWeld ? Welded : Corners, 3, std::back_inserter(Coarse.Indices));
        }
        Slot.IndexCount = Num(Coarse.Indices) - Slot.FirstIndex;
    }
    return Coarse;
}
