#include "Engine/Animation/Bullet/BulletWorld.h"

namespace
{
constexpr double GravityCmPerSecond2 = -980;
constexpr int SolverIterations = 24;
constexpr btScalar SurroundingsFriction = 1;
// How far under a body its ground may lie, and how far that ground may move in a frame and still be known again.
constexpr double GroundReachCm = 15;
constexpr double MaxGroundShiftCm = 50;

struct FTriangleFinder : btCollisionWorld::RayResultCallback
{
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& Result, bool) override
    {
        Triangle = Result.m_localShapeInfo->m_triangleIndex;
        return m_closestHitFraction = Result.m_hitFraction;
    }

    int32 Triangle = INDEX_NONE;
};

// The part of a convex polygon on one side of a plane square to an axis.
std::vector<FVector> Clip(const std::vector<FVector>& Polygon, int32 Axis, double Limit, double Side)
{
    std::vector<FVector> Kept;
    for (size_t Index = 0; Index < Polygon.size(); ++Index)
    {
        const FVector &From = Polygon[Index], &To = Polygon[(Index + 1) % Polygon.size()];
        const double FromInside = (From[Axis] - Limit) * Side, ToInside = (To[Axis] - Limit) * Side;
        if (FromInside >= 0)
            Kept.push_back(From);
        if (FromInside * ToInside < 0)
            Kept.push_back(FMath::Lerp(From, To, FromInside / (FromInside - ToInside)));
    }
    return Kept;
}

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

FQuat FBulletSpace::GetRotation(const btTransform& Place)
{
    const btQuaternion Q = Place.getRotation();
    return FQuat(Q.x(), Q.y(), Q.z(), Q.w()).GetNormalized();
}

FBulletWorld::FBulletWorld(FBulletSpace& InSpace, double MaxDepenetrationSpeed)
    : Space(InSpace), Configuration(SmallPools())
{
    World.MaxDepenetrationSpeed = Space.ToLength(MaxDepenetrationSpeed);
    World.setGravity(Space.ToOffset({0, 0, GravityCmPerSecond2}));
    World.getSolverInfo().m_numIterations = SolverIterations;
    World.getSolverInfo().m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Contacts are kept within a fixed distance: one scaled to the body is too small for a hand to keep any.
    Dispatcher.setDispatcherFlags(0);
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

std::optional<FVector> FBulletWorld::FindGroundShift(const FTriangleList& Triangles, const btCollisionObject& Rider)
{
    btVector3 Low, High;
    Rider.getCollisionShape()->getAabb(Rider.getWorldTransform(), Low, High);
    const btVector3& Center = Rider.getWorldTransform().getOrigin();
    const int32 Ground = TraceSurroundings(Center, {Center.x(), Center.y(), Low.z() - Space.ToLength(GroundReachCm)});
    if (Ground == INDEX_NONE)
        return {};

    const FVector* Old = &KnownTriangles[Ground * 3];
    std::optional<FVector> Nearest;
    for (size_t First = 0; First < Triangles.size(); First += 3)
    {
        const FVector Shift = Triangles[First] - Old[0];
        if (Shift.Size() < (Nearest ? Nearest->Size() : MaxGroundShiftCm) &&
            Triangles[First + 1].Equals(Old[1] + Shift) && Triangles[First + 2].Equals(Old[2] + Shift))
            Nearest = Shift;
    }
    return Nearest;
}

bool FBulletWorld::SetSurroundings(const FTriangleList& Triangles, const FBox& Box, const btCollisionObject& Rider)
{
    if (Triangles == KnownTriangles && Box.Min == KnownBox.Min && Box.Max == KnownBox.Max)
        return false;
    // Taking the body out of the world forgets its contacts, which hold only for as long as the ground is the same.
    if (const std::optional<FVector> Shift = FindGroundShift(Triangles, Rider))
        Space.Origin += *Shift;
    else
        RemoveSurroundings();
    KnownTriangles = Triangles;
    KnownBox = Box;
    BuildSurroundings();
    return true;
}

// In single precision, contacts with a triangle many metres long are noisy enough to keep a body shaking. So each is
// cut down to the box.
void FBulletWorld::BuildSurroundings()
{
    auto Pieces = std::make_unique<btTriangleMesh>();
    Sources.clear();
    for (int32 First = 0; First < Num(KnownTriangles); First += 3)
    {
        std::vector<FVector> Polygon(&KnownTriangles[First], &KnownTriangles[First] + 3);
        for (int32 Axis = 0; Axis < 3; ++Axis)
            Polygon = Clip(Clip(Polygon, Axis, KnownBox.Min[Axis], 1), Axis, KnownBox.Max[Axis], -1);
        for (size_t Last = 2; Last < Polygon.size(); ++Last)
        {
            Pieces->addTriangle(Space.ToPoint(Polygon[0]), Space.ToPoint(Polygon[Last - 1]),
                                Space.ToPoint(Polygon[Last]));
            Sources.push_back(First / 3);
        }
    }
    if (Sources.empty())
        return RemoveSurroundings();

    MeshShape = std::make_unique<btBvhTriangleMeshShape>(Pieces.get(), /*useQuantizedAabbCompression=*/true);
    Mesh = std::move(Pieces);
    Surroundings.setCollisionShape(MeshShape.get());
    if (!Surroundings.getBroadphaseHandle())
        World.addCollisionObject(&Surroundings);
}

int32 FBulletWorld::TraceSurroundings(const btVector3& From, const btVector3& To)
{
    FTriangleFinder Finder;
    const btQuaternion& Unturned = btQuaternion::getIdentity();
    if (MeshShape)
        World.rayTestSingle(btTransform(Unturned, From), btTransform(Unturned, To), &Surroundings, MeshShape.get(),
                            Surroundings.getWorldTransform(), Finder);
    return Finder.Triangle == INDEX_NONE ? INDEX_NONE : Sources[Finder.Triangle];
}
