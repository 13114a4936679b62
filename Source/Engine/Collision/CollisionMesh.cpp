/*
 * Stores triangles in sections and convex hulls, and answers sweeps and box queries against them
 * from a lazily built tree. Edits change the sections or hulls and drop the tree; the next query
 * rebuilds it along with Leaves, whose entries are indexed by the places the tree reports. Queries
 * are carried into the mesh's own frame to search the tree, and the triangles found are carried
 * out to world space. Face indices count through all sections in order, whether solid or not.
 */
#include "Engine/Collision/CollisionMesh.h"

#include "Engine/Collision/BoxTree.h"
#include "Engine/Collision/SweepTester.h"

#include <utility>

namespace
{
constexpr double FirstStretchCm = 1500;
constexpr double StretchGrowth = 3;

// A mesh's place in the world. Most of a map stands at the origin, where there is nothing to compute.
class FPlacement
{
public:
    explicit FPlacement(const FTransform& InTransform)
        : Transform(InTransform), bIdentity(InTransform == FTransform::Identity)
    {
    }

    FTriangle ToWorld(const FTriangle& T) const
    {
        return bIdentity ? T
                         : FTriangle{Transform.TransformPosition(T.A), Transform.TransformPosition(T.B),
                                     Transform.TransformPosition(T.C)};
    }

    FVector ToLocal(const FVector& Point) const
    {
        return bIdentity ? Point : Transform.InverseTransformPosition(Point);
    }

    // Turns the three half axes separately and adds their absolute values, which gives the local
    // box that encloses the turned one. At unit scale and a quarter turn about Z, an extent of
    // (10, 20, 5) becomes (20, 10, 5).
    FVector ExtentToLocal(const FVector& Extent) const
    {
        if (bIdentity)
            return Extent;
        return Transform.InverseTransformVector({Extent.X, 0, 0}).GetAbs() +
               Transform.InverseTransformVector({0, Extent.Y, 0}).GetAbs() +
               Transform.InverseTransformVector({0, 0, Extent.Z}).GetAbs();
    }

    // A normal turns with the mesh, but scales inversely.
    FVector NormalToWorld(const FVector& N) const
    {
        // The result is not of unit length in general; TestHull needs that length to convert a
        // depth.
        const FVector& Scale = Transform.Scale;
        return Transform.Rotation.RotateVector({N.X / Scale.X, N.Y / Scale.Y, N.Z / Scale.Z});
    }

private:
    // Held by reference, so the transform must outlive the placement.
    const FTransform& Transform;
    bool bIdentity;
};

FTriangle ToTriangle(const std::array<FVector3f, 3>& Corners)
{
    return {Corners[0], Corners[1], Corners[2]};
}

FBox BoundsOf(const FTriangle& Triangle)
{
    return (FBox(Triangle.A, Triangle.A) += Triangle.B) += Triangle.C;
}

bool IsCollapsed(const std::array<FVector3f, 3>& Corners)
{
    return Corners[0] == Corners[1];
}

void TestHull(FSweepTester& Tester, const FConvexHull& Hull, const FPlacement& Placement)
{
    const FVector Center = Placement.ToLocal(Tester.GetSweep().Start);
    // When there is a way out, the hull is reported as containing the start and its triangles are
    // not tested.
    if (const FConvexHull::FFace* WayOut = Hull.FindNearestWayOut(Center))
    {
        const FVector Normal = Placement.NormalToWorld(WayOut->Normal);
        // Dividing by the normal's length turns the local depth into world units: at a uniform
        // scale of 2 the length is 0.5, and a local depth of 3 becomes 6.
        Tester.AddContainment(Normal.GetSafeNormal(), (WayOut->Distance - WayOut->Normal.Dot(Center)) / Normal.Size());
        return;
    }
    for (const FTriangle& Triangle : Hull.Triangles)
        Tester.TestTriangle(Placement.ToWorld(Triangle), -1);
}
} // namespace

FCollisionMesh::FCollisionMesh() = default;
FCollisionMesh::~FCollisionMesh() = default;

void FCollisionMesh::SetSection(int32 Section, std::span<const FVector3f> Positions, std::span<const uint32> Indices,
                                bool bSolid)
{
    if (Section < 0)
        return;
    if (Section >= std::ssize(Sections))
        Sections.resize(Section + 1);

    const auto IsUsable = [&](uint32 Index) {
        return Index < Positions.size() && IsWithinCollisionRange(Positions[Index]);
    };

    // An unusable triangle stays collapsed, so that it keeps its face index.
    FSection& Target = Sections[Section] = {.Triangles = std::vector<FCorners>(Indices.size() / 3), .bSolid = bSolid};
    // Indices left over after the last full three are ignored: 7 indices make 2 triangles.
    for (size_t Face = 0; Face < Target.Triangles.size(); ++Face)
    {
        const uint32 A = Indices[Face * 3], B = Indices[Face * 3 + 1], C = Indices[Face * 3 + 2];
        if (!IsUsable(A) || !IsUsable(B) || !IsUsable(C))
            continue;
        Target.Triangles[Face] = {Positions[A], Positions[B], Positions[C]};
        Target.Bounds += BoundsOf(ToTriangle(Target.Triangles[Face]));
    }
    // The leaves copy corners and refer to hulls by index, so an edit makes them stale together
    // with the tree.
    Tree.reset();
}

void FCollisionMesh::SetSectionSolid(int32 Section, bool bSolid)
{
    if (Section < 0 || Section >= std::ssize(Sections) || Sections[Section].bSolid == bSolid)
        return;
    Sections[Section].bSolid = bSolid;
    Tree.reset();
}

int32 FCollisionMesh::GetSectionOfFace(int32 FaceIndex) const
{
    int64 Remaining = FaceIndex;
    // Follows the count in GetTree: with sections of 10 and 5 triangles, face 12 leaves 2 after
    // the first and -3 after the second, which is section 1.
    for (int32 Section = 0; Remaining >= 0 && Section < std::ssize(Sections); ++Section)
    {
        Remaining -= std::ssize(Sections[Section].Triangles);
        if (Remaining < 0)
            return Section;
    }
    return -1;
}

void FCollisionMesh::SetHulls(std::vector<FConvexHull> InHulls)
{
    Hulls = std::move(InHulls);
    std::erase_if(Hulls, [](const FConvexHull& Hull) { return Hull.Triangles.empty(); });
    Tree.reset();
}

FBox FCollisionMesh::GetBounds() const
{
    FBox Bounds;
    for (const FSection& Section : Sections)
        if (Section.bSolid)
            Bounds += Section.Bounds;
    for (const FConvexHull& Hull : Hulls)
        Bounds += Hull.Bounds;
    return Bounds;
}

const FBoxTree& FCollisionMesh::GetTree() const
{
    if (Tree)
        return *Tree;

    std::vector<FBox> Boxes;
    std::vector<FLeaf> Given;
    int32 FaceIndex = -1;
    for (const FSection& Section : Sections)
    {
        for (const FCorners& Corners : Section.Triangles)
        {
            // Counted before the skip, so that triangles left out of the tree still use up an
            // index.
            ++FaceIndex;
            if (!Section.bSolid || IsCollapsed(Corners))
                continue;
            Given.push_back({.Corners = Corners, .FaceIndex = FaceIndex});
            Boxes.push_back(BoundsOf(ToTriangle(Corners)));
        }
    }
    // Hulls come after the triangles. Given and Boxes must grow in step, since the tree's order
    // holds indices that are valid for both.
    for (int32 Hull = 0; Hull < Num(Hulls); ++Hull)
    {
        Given.push_back({.Hull = Hull});
        Boxes.push_back(Hulls[Hull].Bounds);
    }

    Tree = std::make_unique<FBoxTree>(Boxes);
    Leaves.clear();
    for (const int32 Index : Tree->GetOrder())
        Leaves.push_back(Given[Index]);
    return *Tree;
}

const FConvexHull* FCollisionMesh::GetHullOfLeaf(const FLeaf& Leaf) const
{
    return Leaf.Hull == INDEX_NONE ? nullptr : &Hulls[Leaf.Hull];
}

void FCollisionMesh::Test(FSweepTester& Tester, const FTransform& Transform) const
{
    const FPlacement Placement(Transform);
    const auto TestLeaf = [&](int32 Place) {
        const FLeaf& Leaf = Leaves[Place];
        if (const FConvexHull* Hull = GetHullOfLeaf(Leaf))
            return TestHull(Tester, *Hull, Placement);
        Tester.TestTriangle(Placement.ToWorld(ToTriangle(Leaf.Corners)), Leaf.FaceIndex);
    };

    // The tree cannot stop at the first hit, and most long rays end early: search them in stretches that grow.
    const FSweep& Sweep = Tester.GetSweep();
    const FVector Extent = Placement.ExtentToLocal(Sweep.GetExtent());
    const auto PointAt = [&](double Time) { return Placement.ToLocal(Sweep.Start + Sweep.Delta * Time); };
    double From = 0;
    // A sweep of up to 1500 cm is searched in one go. At 15000 cm, with a maximum time of 1, the
    // stretches are 0 to 0.1, 0.1 to 0.3, 0.3 to 0.9 and 0.9 to 1.
    double To = FirstStretchCm / FMath::Max(Sweep.Delta.Size(), FirstStretchCm);
    do
    {
        // The tester's maximum time clips each stretch and ends the loop. GetTree has to run
        // before TestLeaf, because it fills the Leaves that TestLeaf reads.
        GetTree().VisitAlong(PointAt(From), PointAt(FMath::Min(To, Tester.GetMaxTime())), Extent, std::cref(TestLeaf));
        From = std::exchange(To, To * StretchGrowth);
    } while (From < Tester.GetMaxTime());
}

void FCollisionMesh::ForEachTriangle(const FBox& Box, const FTransform& Transform, const FTriangleVisitor& Visit) const
{
    const FPlacement Placement(Transform);
    const auto VisitLeaf = [&](int32 Place) {
        const FLeaf& Leaf = Leaves[Place];
        if (const FConvexHull* Hull = GetHullOfLeaf(Leaf))
        {
            for (const FTriangle& Triangle : Hull->Triangles)
                Visit(Placement.ToWorld(Triangle));
            return;
        }
        Visit(Placement.ToWorld(ToTriangle(Leaf.Corners)));
    };

    // A turned box grows in the local frame, so triangles outside the world box may be visited
    // too.
    const FBox LocalBox =
        FBox::FromCenter(Placement.ToLocal(Box.GetCenter()), Placement.ExtentToLocal(Box.GetExtent()));
    GetTree().VisitOverlapping(LocalBox, std::cref(VisitLeaf));
}

void FCollisionMesh::ForEachSectionTriangle(const FTransform& Transform, const FTriangleVisitor& Visit) const
{
    // Goes through the sections, not the tree, to keep the given order; collapsed triangles are
    // passed on as well.
    const FPlacement Placement(Transform);
    for (const FSection& Section : Sections)
        if (Section.bSolid)
            for (const FCorners& Corners : Section.Triangles)
                Visit(Placement.ToWorld(ToTriangle(Corners)));
}
