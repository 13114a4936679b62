/*
 * Builds a callback that appends the corners of the physics-body triangles within a box, three per
 * triangle; the collision scene must outlive it.
 */
#include "Engine/Animation/RigidSimulation.h"
#include "Engine/Collision/CollisionScene.h"
#include "Engine/World/World.h"

FSurroundingsQuery QuerySurroundings(UWorld& World)
{
    return [&Scene = World.GetCollisionScene()](const FBox& Box, FTriangleList& OutTriangles) {
        Scene.ForEachTriangle(Box, {.Channel = ECC_PhysicsBody}, [&](const FTriangle& Triangle) {
            OutTriangles.insert(OutTriangles.end(), {Triangle.A, Triangle.B, Triangle.C});
        });
    };
}
