/*
 * Wraps Bullet's quantized box tree to find boxes near a box or along a path. The constructor pads
 * and quantizes the boxes, builds the tree and then renumbers its leaves, so that queries report
 * places and Order leads from a place back to the box given. With no boxes there is no tree, and
 * both queries return without a visit.
 */
#include "Engine/Collision/BoxTree.h"

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>

namespace
{
// The tree computes in single precision.
constexpr double PaddingCm = 0.25;
// Up to this length, the box around a whole path is quicker to search than the path.
constexpr double ShortPathCm = 300;

btVector3 ToBullet(const FVector& V)
{
    return btVector3(static_cast<btScalar>(V.X), static_cast<btScalar>(V.Y), static_cast<btScalar>(V.Z));
}

struct FLeafCallback final : btNodeOverlapCallback
{
    explicit FLeafCallback(const FBoxTree::FVisitor& InVisit) : Visit(InVisit) {}

    // The tree hands a leaf's number back in two parts.
    void processNode(int High, int Low) override { Visit(High << (31 - MAX_NUM_PARTS_IN_BITS) | Low); }

    const FBoxTree::FVisitor& Visit;
};
} // namespace

FBoxTree::FBoxTree(std::span<const FBox> Boxes)
{
    if (Boxes.empty())
        return;

    for (const FBox& Box : Boxes)
        Bounds += Box.ExpandBy(PaddingCm);
    Tree = std::make_unique<btQuantizedBvh>();
    Tree->setQuantizationValues(ToBullet(Bounds.Min), ToBullet(Bounds.Max));

    QuantizedNodeArray& Leaves = Tree->getLeafNodeArray();
    Leaves.resize(static_cast<int>(Boxes.size()));
    for (int32 Index = 0; Index < Leaves.size(); ++Index)
    {
        const FBox Box = Boxes[Index].ExpandBy(PaddingCm);
        // Rounds the minimum down and the maximum up, so a quantized box is no smaller than its
        // padded one.
        Tree->quantizeWithClamp(Leaves[Index].m_quantizedAabbMin, ToBullet(Box.Min), false);
        Tree->quantizeWithClamp(Leaves[Index].m_quantizedAabbMax, ToBullet(Box.Max), true);
        Leaves[Index].m_escapeIndexOrTriangleIndex = Index;
    }
    Tree->buildInternal();

    // The walks visit leaves in the order of the node array: number them so.
    QuantizedNodeArray& Nodes = Tree->getQuantizedNodeArray();
    // If the first leaf in the array holds box 7, Order[0] becomes 7 and the leaf then reports 0.
    // The index must be saved before it is overwritten.
    for (int32 Node = 0; Node < Nodes.size(); ++Node)
    {
        if (!Nodes[Node].isLeafNode())
            continue;
        Order.push_back(Nodes[Node].m_escapeIndexOrTriangleIndex);
        Nodes[Node].m_escapeIndexOrTriangleIndex = Num(Order) - 1;
    }
}

FBoxTree::~FBoxTree() = default;

void FBoxTree::VisitOverlapping(const FBox& Box, const FVisitor& Visit) const
{
    // The tree clamps a query to its bounds, so a box wholly outside would otherwise be moved to
    // the edge and report boxes there.
    if (!Bounds.Intersect(Box) || !Tree)
        return;

    FLeafCallback Callback(Visit);
    Tree->reportAabbOverlappingNodex(&Callback, ToBullet(Box.Min), ToBullet(Box.Max));
}

void FBoxTree::VisitAlong(const FVector& Start, const FVector& End, const FVector& Extent, const FVisitor& Visit) const
{
    if (FVector::DistSquared(Start, End) <= ShortPathCm * ShortPathCm)
        return VisitOverlapping((FBox(Start, Start) += End).ExpandBy(Extent), Visit);
    if (!Tree)
        return;

    FLeafCallback Callback(Visit);
    Tree->reportBoxCastOverlappingNodex(&Callback, ToBullet(Start), ToBullet(End), ToBullet(-Extent), ToBullet(Extent));
}
