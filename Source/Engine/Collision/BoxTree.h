#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <memory>
#include <span>

class btQuantizedBvh;

// Finds, among many fixed boxes, those near a query. It may report a box too many, never one too few.
class FBoxTree
{
public:
    using FVisitor = std::function<void(int32 Index)>;

    // The boxes must be valid and finite.
    explicit FBoxTree(std::span<const FBox> Boxes);
    ~FBoxTree();

    void VisitOverlapping(const FBox& Box, const FVisitor& Visit) const;
    // The boxes touched by a box of the given extent whose centre travels from Start to End.
    void VisitAlong(const FVector& Start, const FVector& End, const FVector& Extent, const FVisitor& Visit) const;

private:
    FBox Bounds;
    std::unique_ptr<btQuantizedBvh> Tree;
};
