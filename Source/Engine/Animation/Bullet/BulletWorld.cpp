#include "Engine/Animation/Bullet/BulletWorld.h"

namespace
{
constexpr double GravityCmPerSecond2 = -980;
constexpr int SolverIterations = 16;
constexpr btScalar SurroundingsFriction = 1;

// The default pools, of some megabytes, are meant for a whole level.
btDefaultCollisionConstructionInfo SmallPools()
{
    btDefaultCollisionConstructionInfo Info;
    Info.m_defaultMaxPersistentManifoldPoolSize = 64;
    Info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return Info;
}
} // namespace

btTransform FBulletSpace::ToFrame(const FTransform& Frame)
{
    const FQuat& Q = Frame.Rotation;
    return btTransform(btQuaternion(Q.X, Q.Y, Q.Z, Q.W), ToOffset(Frame.Location));
}

FTransform FBulletSpace::FromPlace(const btTransform& Place) const
{
    const btQuaternion Q = Place.getRotation();
    return {FQuat(Q.x(), Q.y(), Q.z(), Q.w()).GetNormalized(), FromPoint(Place.getOrigin())};
}

FBulletWorld::FBulletWorld(const FBulletSpace& InSpace, double MaxDepenetrationSpeed)
    : Space(InSpace), Configuration(SmallPools())
{
    World.MaxDepenetrationSpeed = Space.ToLength(MaxDepenetrationSpeed);
    World.setGravity(Space.ToOffset({0, 0, GravityCmPerSecond2}));
    World.getSolverInfo().m_numIterations = SolverIterations;
    Surroundings.setFriction(SurroundingsFriction);
}

FBulletWorld::~FBulletWorld()
{
    RemoveSurroundings();
}

// The solver removes a share of an overlap in every step, so the push is bounded by telling it of less overlap.
void FBulletWorld::FWorld::solveConstraints(btContactSolverInfo& Info)
{
    const btScalar MaxOverlap = MaxDepenetrationSpeed * Info.m_timeStep / Info.m_erp2;
    for (int Pair = 0; Pair < getDispatcher()->getNumManifolds(); ++Pair)
    {
        btPersistentManifold& Contacts = *getDispatcher()->getManifoldByIndexInternal(Pair);
        for (int Index = 0; Index < Contacts.getNumContacts(); ++Index)
            btSetMax(Contacts.getContactPoint(Index).m_distance1, -MaxOverlap);
    }
    btDiscreteDynamicsWorld::solveConstraints(Info);
}

void FBulletWorld::RemoveSurroundings()
{
    if (MeshShape)
        World.removeCollisionObject(&Surroundings);
    MeshShape.reset();
}

bool FBulletWorld::SetSurroundings(const FTriangleList& Triangles)
{
    if (Triangles == KnownTriangles)
        return false;
    KnownTriangles = Triangles;
    RemoveSurroundings();
    if (Triangles.empty())
        return true;

    Mesh = std::make_unique<btTriangleMesh>();
    for (size_t First = 0; First + 2 < Triangles.size(); First += 3)
        Mesh->addTriangle(Space.ToPoint(Triangles[First]), Space.ToPoint(Triangles[First + 1]),
                          Space.ToPoint(Triangles[First + 2]));
    MeshShape = std::make_unique<btBvhTriangleMeshShape>(Mesh.get(), /*useQuantizedAabbCompression=*/true);
    Surroundings.setCollisionShape(MeshShape.get());
    World.addCollisionObject(&Surroundings);
    return true;
}

bool FBulletWorld::CrossesSurroundings(const btVector3& From, const btVector3& To)
{
    if (!MeshShape)
        return false;
    btCollisionWorld::ClosestRayResultCallback Result(From, To);
    const btQuaternion& Unturned = btQuaternion::getIdentity();
    World.rayTestSingle(btTransform(Unturned, From), btTransform(Unturned, To), &Surroundings, MeshShape.get(),
                        Surroundings.getWorldTransform(), Result);
    return Result.hasHit();
}
