#pragma once

#include "Engine/Scene/MeshComponent.h"

#include <span>

class UMeshAsset;

// Triangles that are given while the game runs, in numbered sections. Section i is drawn with material slot i. It
// collides as its solid sections' triangles, hidden or not, and as its hulls.
class UProceduralMeshComponent : public UMeshComponent
{
public:
    // Three indices a triangle, all within Positions. A section without one normal for each position is not drawn.
    void CreateMeshSection(int32 Section, std::span<const FVector3f> Positions, std::span<const uint32> Indices,
                           std::span<const FVector3f> Normals, bool bCreateCollision);
    // A solid section whose triangles share no corners.
    void CreateTriangleSection(int32 Section, std::span<const FVector3f> Corners,
                               std::span<const FVector3f> Normals = {});
    void SetMeshSectionVisible(int32 Section, bool bNewVisible);
    void SetMeshSectionCollision(int32 Section, bool bEnabled);
    // Each is the convex hull of its points. They replace those from before.
    void SetCollisionConvexMeshes(const std::vector<std::vector<FVector>>& Hulls);

    int32 GetNumSections() const { return Num(Sections); }
    int32 GetNumMaterials() const override { return GetNumSections(); }
    bool IsMeshSectionVisible(int32 Section) const;
    // In the component's space; not valid for a section without vertices.
    FBox GetSectionLocalBox(int32 Section) const;
    // From a hit's face index; INDEX_NONE when it is no section's.
    int32 GetSectionOfFace(int32 FaceIndex) const;

protected:
    FBox GetLocalBounds() const override;
    void AddDraws(FSceneCapture& Capture, FMeshDraw& Draw) const override;
    void DescribeCollision(FCollisionBody& OutBody) const override;

private:
    struct FSection
    {
        // Null where nothing would draw it.
        std::shared_ptr<const UMeshAsset> Mesh;
        FBox LocalBox;
        bool bVisible = true;
    };

    std::vector<FSection> Sections;
    FBox HullBounds;
    const std::shared_ptr<FCollisionMesh> Collision = std::make_shared<FCollisionMesh>();
};
