#pragma once

#include "Engine/Collision/CollisionMesh.h"

#include <optional>

// Something that queries can hit. Its owner moves it and keeps it alive while it is in a scene.
struct FCollisionBody
{
    // The geometry: the mesh when there is one, else the capsule, which the scale of the transform does not affect.
    std::shared_ptr<const FCollisionMesh> Mesh;
    FCollisionShape Capsule;
    FTransform Transform;

    ECollisionChannel ObjectType = ECC_WorldStatic;
    FChannelSet BlockedChannels = FChannelSet::All();

    // Whose it is. A query can ignore a body by either.
    void* Owner = nullptr;
    const void* Group = nullptr;

    // Not valid for a body without geometry.
    FBox GetBounds() const;
    // Whatever the channels say.
    void Test(FSweepTester& Tester) const;
    FSweepHit Sweep(const FSweep& Sweep) const;
};

// Which bodies a query sees.
struct FCollisionFilter
{
    // When set, only bodies that block this channel.
    std::optional<ECollisionChannel> Channel;
    FChannelSet ObjectTypes = FChannelSet::All();
    // Owners and groups.
    std::span<const void* const> Ignored;

    bool Accepts(const FCollisionBody& Body) const;
};

struct FSceneHit : FSweepHit
{
    const FCollisionBody* Body = nullptr;
};

// The bodies of one world. There are a few dozen, each with its own tree, so a plain list is the quickest index.
class FCollisionScene
{
public:
    using FBodyVisitor = std::function<void(const FCollisionBody&)>;

    // Adds the body, or takes note of its new place or geometry.
    void Update(const FCollisionBody& Body);
    void Remove(const FCollisionBody& Body);

    // The first hit; of several overlaps at the start, the deepest.
    FSceneHit Sweep(const FSweep& Sweep, const FCollisionFilter& Filter) const;

    // The bodies whose bounds touch the box.
    void ForEachBody(const FBox& Box, const FCollisionFilter& Filter, const FBodyVisitor& Visit) const;
    // The surfaces of their meshes and hulls near the box, in world space and of either winding. Capsules are left out.
    void ForEachTriangle(const FBox& Box, const FCollisionFilter& Filter,
                         const FCollisionMesh::FTriangleVisitor& Visit) const;
    // The box around all bodies that the filter accepts.
    FBox GetBounds(const FCollisionFilter& Filter) const;

private:
    std::vector<const FCollisionBody*> Bodies;
    std::vector<FBox> BodyBounds;
};
