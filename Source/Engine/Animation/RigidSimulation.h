#pragma once

#include "Engine/Core/Math.h"

#include <functional>
#include <memory>

class UWorld;
struct FBodySetup;

// Three corners each.
using FTriangleList = std::vector<FVector>;
// Appends the solid triangles that touch a box.
using FSurroundingsQuery = std::function<void(const FBox& Box, FTriangleList& OutTriangles)>;
// Whatever blocks the PhysicsBody channel in a world.
FSurroundingsQuery QuerySurroundings(UWorld& World);

// A ball joint whose child twists about the X of its frame, and swings that axis inside a cone.
struct FRigidJoint
{
    int32 Parent = INDEX_NONE;
    int32 Child = INDEX_NONE;
    // In the space of each body's shape. The two coincide in the middle of the joint's range.
    FTransform ParentFrame;
    FTransform ChildFrame;
    double SwingDegrees = 0;
    double TwistDegrees = 0;
    // It swings about Z alone.
    bool bHinge = false;
};

// A few bodies that tumble among the world's triangles, for show: they push nothing and nothing else feels them.
// Each ragdoll and prop has one to itself, which costs next to nothing once it has come to rest.
class FRigidSimulation : FNonCopyable
{
public:
    // Bodies that overlap something are pushed out at no more than that speed, in cm/s.
    FRigidSimulation(FSurroundingsQuery Surroundings, const FVector& Near, double MaxDepenetrationSpeed);
    ~FRigidSimulation();

    // The transform is that of the shape itself, in the world. Angular velocity is in radians a second.
    int32 AddBody(const FBodySetup& Shape, const FTransform& Transform, const FVector& Velocity,
                  const FVector& AngularVelocity = {});
    // Parents first. A joint that starts outside its limits is eased into them.
    void AddJoint(const FRigidJoint& Joint);

    // It needs a body by now. False when the bodies are at rest and nothing moved.
    bool Step(float DeltaSeconds);
    FTransform GetBodyTransform(int32 Body) const;

private:
    class FImpl;
    std::unique_ptr<FImpl> Impl;
};
