#pragma once

#include "Engine/Animation/RigidSimulation.h"

#include <btBulletDynamicsCommon.h>
#include <optional>

// The solver's thresholds are tuned for metres, and it counts in single precision: so it works in metres, measured
// from a point close by.
struct FBulletSpace
{
    static constexpr double CmPerUnit = 100;

    static btScalar ToLength(double Cm) { return static_cast<btScalar>(Cm / CmPerUnit); }
    static btVector3 ToDirection(const FVector& V) { return btVector3(V.X, V.Y, V.Z); }
    static btVector3 ToOffset(const FVector& V) { return ToDirection(V / CmPerUnit); }
    static btTransform ToFrame(const FTransform& Frame);
    static FQuat GetRotation(const btTransform& Place);

    btVector3 ToPoint(const FVector& Point) const { return ToOffset(Point - Origin); }
    btTransform ToPlace(const FTransform& Place) const { return ToFrame({Place.Rotation, Place.Location - Origin}); }
    FVector FromPoint(const btVector3& P) const { return FVector(P.x(), P.y(), P.z()) * CmPerUnit + Origin; }
    FTransform FromPlace(const btTransform& Place) const { return {GetRotation(Place), FromPoint(Place.getOrigin())}; }

    FVector Origin;
};

// A dynamics world with all that it needs, and with one fixed body: the triangles around the moving ones.
class FBulletWorld : FNonCopyable
{
public:
    FBulletWorld(FBulletSpace& InSpace, double MaxDepenetrationSpeed);
    ~FBulletWorld();

    btDiscreteDynamicsWorld& Get() { return World; }

    // True when they differ from the last ones. When the ground under the rider has slid, as a lift's floor does, the
    // space's origin slides with it and so carries all bodies along.
    bool SetSurroundings(const FTriangleList& Triangles, const FBox& Box, const btCollisionObject& Rider);
    btCollisionObject& GetSurroundings() { return Surroundings; }
    // The number of the first triangle on the way, or -1.
    int32 TraceSurroundings(const btVector3& From, const btVector3& To);

private:
    class FWorld : public btDiscreteDynamicsWorld
    {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        btScalar MaxDepenetrationSpeed = 0;

    protected:
        void solveConstraints(btContactSolverInfo& Info) override;
    };

    std::optional<FVector> FindGroundShift(const FTriangleList& Triangles, const btCollisionObject& Rider);
    void RemoveSurroundings();
    void BuildSurroundings();

    FBulletSpace& Space;
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    FWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};

    FTriangleList KnownTriangles;
    FBox KnownBox;
    // For each triangle of the mesh, the known one that it was cut from.
    std::vector<int32> Sources;
    std::unique_ptr<btTriangleMesh> Mesh;
    std::unique_ptr<btBvhTriangleMeshShape> MeshShape;
    btCollisionObject Surroundings;
};
