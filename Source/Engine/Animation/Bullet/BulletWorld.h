#pragma once

#include "Engine/Animation/RigidSimulation.h"

#include <btBulletDynamicsCommon.h>

// The solver's thresholds are tuned for metres, and it counts in single precision: so it works in metres, measured
// from a point close by.
struct FBulletSpace
{
    static constexpr double CmPerUnit = 100;

    static btScalar ToLength(double Cm) { return static_cast<btScalar>(Cm / CmPerUnit); }
    static btVector3 ToDirection(const FVector& V) { return btVector3(V.X, V.Y, V.Z); }
    static btVector3 ToOffset(const FVector& V) { return ToDirection(V / CmPerUnit); }
    static btTransform ToFrame(const FTransform& Frame);

    btVector3 ToPoint(const FVector& Point) const { return ToOffset(Point - Origin); }
    btTransform ToPlace(const FTransform& Place) const { return ToFrame({Place.Rotation, Place.Location - Origin}); }
    FVector FromPoint(const btVector3& P) const { return FVector(P.x(), P.y(), P.z()) * CmPerUnit + Origin; }
    FTransform FromPlace(const btTransform& Place) const;

    FVector Origin;
};

// A dynamics world with all that it needs, and with one fixed body: the triangles around the moving ones.
class FBulletWorld : FNonCopyable
{
public:
    FBulletWorld(const FBulletSpace& InSpace, double MaxDepenetrationSpeed);
    ~FBulletWorld();

    btDiscreteDynamicsWorld& Get() { return World; }

    // True when they differ from the last ones.
    bool SetSurroundings(const FTriangleList& Triangles);
    btCollisionObject& GetSurroundings() { return Surroundings; }
    bool CrossesSurroundings(const btVector3& From, const btVector3& To);

private:
    class FWorld : public btDiscreteDynamicsWorld
    {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        btScalar MaxDepenetrationSpeed = 0;

    protected:
        void solveConstraints(btContactSolverInfo& Info) override;
    };

    void RemoveSurroundings();

    const FBulletSpace Space;
    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    FWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration};

    FTriangleList KnownTriangles;
    std::unique_ptr<btTriangleMesh> Mesh;
    std::unique_ptr<btBvhTriangleMeshShape> MeshShape;
    btCollisionObject Surroundings;
};
