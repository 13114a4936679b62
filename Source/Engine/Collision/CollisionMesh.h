#pragma once

#include "Engine/Collision/ConvexHull.h"

#include <array>
#include <functional>
#include <memory>

class FBoxTree;
class FSweepTester;

// Solid geometry in a frame of its own: triangles in numbered sections, and convex hulls. Any number of bodies may
// share one. Editing is cheap; the search tree is rebuilt by the first query that follows.
class FCollisionMesh
{
public:
    using FTriangleVisitor = std::function<void(const FTriangle&)>;

    FCollisionMesh();
    ~FCollisionMesh();

    // Three indices a triangle. A section that is not solid still takes up its face indices.
    void SetSection(int32 Section, std::span<const FVector3f> Positions, std::span<const uint32> Indices,
                    bool bSolid = true);
    void SetSectionSolid(int32 Section, bool bSolid);
    // -1 for a face index that no section holds.
    int32 GetSectionOfFace(int32 FaceIndex) const;

    void SetHulls(std::vector<FConvexHull> InHulls);

    // Not valid while there is nothing solid.
    FBox GetBounds() const;

    // The mesh stands at Placement; the tester, the box and the triangles are in world space.
    void Test(FSweepTester& Tester, const FTransform& Placement) const;
    // Every solid triangle that may touch the box, the surfaces of hulls included.
    void ForEachTriangle(const FBox& Box, const FTransform& Placement, const FTriangleVisitor& Visit) const;
    // The triangles of the solid sections, in the order in which they were given.
    void ForEachSectionTriangle(const FTransform& Placement, const FTriangleVisitor& Visit) const;

private:
    using FCorners = std::array<FVector3f, 3>;

    struct FSection
    {
        std::vector<FCorners> Triangles;
        FBox Bounds;
        bool bSolid = true;
    };

    // What a leaf of the tree stands for, kept in the tree's order with its own copy of a triangle's corners, so that
    // a query reads one small record for each leaf that it comes to.
    struct FLeaf
    {
        FCorners Corners;
        int32 FaceIndex = INDEX_NONE;
        int32 Hull = INDEX_NONE;
    };

    const FBoxTree& GetTree() const;
    const FConvexHull* GetHullOfLeaf(const FLeaf& Leaf) const;

    std::vector<FSection> Sections;
    std::vector<FConvexHull> Hulls;
    mutable std::vector<FLeaf> Leaves;
    mutable std::unique_ptr<FBoxTree> Tree;
};
