#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class btQuantizedBvh;

// Finds, among many fixed boxes, those near a query. It may report a box too many, never one too few.
class FBoxTree
{
public:
    // A box is reported by its place in the tree's own order, which keeps boxes that lie together close: whoever keeps
    // something for each box can keep it in that order, so that one query reads little memory.
    using FVisitor = std::function<void(int32 Place)>;

    // The boxes must be valid and finite.
    explicit FBoxTree(std::span<const FBox> Boxes);
    ~FBoxTree();

    // For each place, the index of its box among those given.
    const std::vector<int32>& GetOrder() const { return Order; }

    void VisitOverlapping(const FBox& Box, const FVisitor& Visit) const;
    // The boxes touched by a box of the given extent whose centre travels from Start to End.
    void VisitAlong(const FVector& Start, const FVector& End, const FVector& Extent, const FVisitor& Visit) const;

private:
    FBox Bounds;
    std::unique_ptr<btQuantizedBvh> Tree;
    std::vector<int32> Order;
};
