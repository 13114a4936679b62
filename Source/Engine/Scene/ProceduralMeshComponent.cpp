/*
 * Keeps numbered sections of triangles, each with a mesh for drawing and a box, and passes the
 * same triangles on to one shared collision object. A section's drawing and its collision are
 * independent: one can be missing or switched off while the other stays. Whatever changes the
 * collision object ends with UpdateCollision. Bounds are put together on demand from the boxes of
 * the sections and of the hulls.
 */
#include "Engine/Scene/ProceduralMeshComponent.h"

#include "Engine/Scene/Scene.h"

#include <numeric>

namespace
{
// Reads a normal for each position without checking, so the caller must have compared the two
// lengths. All the indices go into a single slot.
FMeshRef MakeMesh(std::span<const FVector3f> Positions, std::span<const uint32> Indices,
                  std::span<const FVector3f> Normals, const FBox& Bounds)
{
    auto Mesh = std::make_shared<UStaticMesh>();
    Mesh->Vertices.reserve(Positions.size());
    for (size_t Index = 0; Index < Positions.size(); ++Index)
    {
        const FVector3f &Position = Positions[Index], &Normal = Normals[Index];
        Mesh->Vertices.push_back({{Position.X, Position.Y, Position.Z}, {Normal.X, Normal.Y, Normal.Z}});
    }
    Mesh->Indices.assign(Indices.begin(), Indices.end());
    Mesh->Slots.push_back({.IndexCount = static_cast<uint32>(Indices.size())});
    Mesh->Bounds = Bounds;
    return Mesh;
}
} // namespace

void UProceduralMeshComponent::CreateMeshSection(int32 Section, std::span<const FVector3f> Positions,
                                                 std::span<const uint32> Indices, std::span<const FVector3f> Normals,
                                                 bool bCreateCollision)
{
    // A negative number would become a huge index into the vector below.
    if (Section < 0)
        return;

    FSection Made;
    // The box is made even where no mesh is, because the bounds and GetSectionLocalBox need it on
    // a server too.
    for (const FVector3f& Position : Positions)
        Made.LocalBox += FVector(Position);

    // A component without a world counts as one that can be seen, so its mesh is built.
    const bool bHeadless = GetWorld() && GetWorld()->GetNetMode() == NM_DedicatedServer;
    // When this fails the mesh stays null and AddDraws passes the section over, but its collision
    // is still set below.
    if (!bHeadless && !Indices.empty() && Normals.size() == Positions.size())
        Made.Mesh = MakeMesh(Positions, Indices, Normals, Made.LocalBox);

    // Only ever grows. With 2 sections, creating section 5 makes 6, and sections 2 to 4 are empty
    // until they are given triangles.
    Sections.resize(FMath::Max(Num(Sections), Section + 1));
    // Replaces the whole section, so one that was hidden is visible again.
    Sections[Section] = std::move(Made);
    Collision->SetSection(Section, Positions, Indices, bCreateCollision);
    UpdateCollision();
}

void UProceduralMeshComponent::CreateTriangleSection(int32 Section, std::span<const FVector3f> Corners,
                                                     std::span<const FVector3f> Normals)
{
    std::vector<uint32> Indices(Corners.size());
    // Each corner is its own vertex: 6 corners give the indices 0 to 5, which are two triangles.
    std::iota(Indices.begin(), Indices.end(), 0);
    CreateMeshSection(Section, Corners, Indices, Normals, true);
}

void UProceduralMeshComponent::SetMeshSectionVisible(int32 Section, bool bNewVisible)
{
    if (IsValidIndex(Sections, Section))
        Sections[Section].bVisible = bNewVisible;
}

void UProceduralMeshComponent::SetMeshSectionCollision(int32 Section, bool bEnabled)
{
    if (!IsValidIndex(Sections, Section))
        return;
    // Only the collision changes here. The section's mesh, box and visibility stay as they are.
    Collision->SetSectionSolid(Section, bEnabled);
    UpdateCollision();
}

void UProceduralMeshComponent::SetCollisionConvexMeshes(const std::vector<std::vector<FVector>>& Hulls)
{
    std::vector<FConvexHull> Solids;
    // The new hulls replace the old ones, so their box must start empty too.
    HullBounds = {};
    for (const std::vector<FVector>& Points : Hulls)
    {
        for (const FVector& Point : Points)
            HullBounds += Point;
        Solids.push_back(FConvexHull::FromPoints(Points));
    }
    Collision->SetHulls(std::move(Solids));
    UpdateCollision();
}

bool UProceduralMeshComponent::IsMeshSectionVisible(int32 Section) const
{
    return IsValidIndex(Sections, Section) && Sections[Section].bVisible;
}

FBox UProceduralMeshComponent::GetSectionLocalBox(int32 Section) const
{
    return IsValidIndex(Sections, Section) ? Sections[Section].LocalBox : FBox();
}

int32 UProceduralMeshComponent::GetSectionOfFace(int32 FaceIndex) const
{
    return Collision->GetSectionOfFace(FaceIndex);
}

FBox UProceduralMeshComponent::GetLocalBounds() const
{
    // Starts from the hulls, so a component that has only hulls still has bounds. Hidden sections
    // count as well.
    FBox Bounds = HullBounds;
    for (const FSection& Section : Sections)
        Bounds += Section.LocalBox;
    return Bounds;
}

void UProceduralMeshComponent::AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const
{
    for (int32 Index = 0; Index < Num(Sections); ++Index)
    {
        if (const FSection& Section = Sections[Index]; Section.Mesh && Section.bVisible)
        {
            // The same draw is used for each section in turn, so the mesh and the bounds must both
            // be set anew. The transform is the caller's.
            Draw.Mesh = Section.Mesh;
            Draw.Bounds = Draw.Transform.TransformBox(Section.LocalBox);
            AddDraw(Capture, Draw, Index);
        }
    }
}

void UProceduralMeshComponent::DescribeCollision(FCollisionBody& OutBody) const
{
    // Hands over the very object that the setters change, not a copy of its triangles.
    OutBody.Mesh = Collision;
}
