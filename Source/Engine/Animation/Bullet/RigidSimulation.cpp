#include "Engine/Animation/Bullet/ConeJoint.h"
#include "Engine/Assets/PhysicsAsset.h"

#include <utility>

namespace
{
constexpr double MaxStepSeconds = 1.0 / 120;
// About the radius of a wrist: a fast fall takes shorter steps, or the limbs that land first are driven into the floor.
constexpr double MaxStepCm = 4;
// A slower frame is played in slow motion rather than making the next one slower still.
constexpr double MaxFrameSeconds = 0.1;

// Triangles are gathered this far beyond what the bodies can reach, so that the same ones serve for many frames.
constexpr double SurroundingsSlackCm = 100;
constexpr double ReachMarginCm = 20;
constexpr double MaxSpeedCmPerSecond = 2000;

// At rest when no body has strayed further than this for so long. With age it takes more, so that creeping ends too.
constexpr double RestDistanceCm = 1;
constexpr double RestRadians = 0.1;
constexpr double RestSeconds = 0.5;
constexpr double MaxRestLeniency = 4;

constexpr btScalar LinearDamping = 0.05f, AngularDamping = 0.8f, Friction = 0.8f;
// A slender body spins too easily about its length for a chain of joints to settle.
constexpr double MinGyrationRadiusCm = 8;

double GetThinnestRadius(const FBodySetup& Setup)
{
    return Setup.Shape == EBodyShape::Box ? Setup.HalfExtents.GetMin() : Setup.Radius;
}

std::unique_ptr<btConvexShape> MakeShape(const FBodySetup& Setup)
{
    const btScalar Radius = FBulletSpace::ToLength(GetThinnestRadius(Setup));
    if (Setup.Shape == EBodyShape::Sphere)
        return std::make_unique<btSphereShape>(Radius);
    if (Setup.Shape == EBodyShape::Capsule)
        return std::make_unique<btCapsuleShapeZ>(Radius, FBulletSpace::ToLength(2 * Setup.HalfLength));
    auto Box = std::make_unique<btBoxShape>(FBulletSpace::ToOffset(Setup.HalfExtents));
    // A box's margin lies inside it and rounds its edges.
    Box->setMargin(Radius / 2);
    return Box;
}

btRigidBody::btRigidBodyConstructionInfo DescribeBody(const FBodySetup& Setup, btConvexShape& Shape)
{
    btVector3 Inertia;
    Shape.calculateLocalInertia(Setup.MassKg, Inertia);
    Inertia.setMax(btVector3(1, 1, 1) * Setup.MassKg * FMath::Square(FBulletSpace::ToLength(MinGyrationRadiusCm)));
    btRigidBody::btRigidBodyConstructionInfo Info(Setup.MassKg, nullptr, &Shape, Inertia);
    Info.m_linearDamping = LinearDamping;
    Info.m_angularDamping = AngularDamping;
    Info.m_friction = Friction;
    return Info;
}

struct FBody
{
    explicit FBody(const FBodySetup& Setup) : Shape(MakeShape(Setup)), Rigid(DescribeBody(Setup, *Shape)) {}

    std::unique_ptr<btConvexShape> Shape;
    btRigidBody Rigid;
    // Where it stood when the wait for rest began.
    FTransform RestPlace;
    // It started on the far side of a wall or floor from its parent, and passes through until it is pulled back.
    bool bBuried = false;
};

struct FOverlapFinder : btCollisionWorld::ContactResultCallback
{
    btScalar addSingleResult(btManifoldPoint& Point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        bFound |= Point.getDistance() < 0;
        return 0;
    }

    bool bFound = false;
};
} // namespace

class FRigidSimulation::FImpl
{
public:
    FImpl(FSurroundingsQuery InQuery, const FVector& Near, double MaxDepenetrationSpeed)
        : Space{Near}, Query(std::move(InQuery)), World(Space, MaxDepenetrationSpeed)
    {
    }

    ~FImpl()
    {
        for (const auto& Joint : Joints)
            World.Get().removeConstraint(Joint.get());
        for (const auto& Body : Bodies)
            World.Get().removeRigidBody(&Body->Rigid);
    }

    int32 AddBody(const FBodySetup& Setup, const FTransform& Place, const FVector& Velocity, const FVector& Spin)
    {
        btRigidBody& Rigid = Bodies.emplace_back(std::make_unique<FBody>(Setup))->Rigid;
        Rigid.setLinearVelocity(Space.ToOffset(Velocity));
        Rigid.setAngularVelocity(Space.ToDirection(Spin));
        Rigid.setCenterOfMassTransform(Space.ToPlace(Place));
        Rigid.setActivationState(DISABLE_DEACTIVATION);
        // Walls have no thickness: a fast body sweeps a ball inside itself so as not to jump through one.
        const btScalar Core = Space.ToLength(GetThinnestRadius(Setup) / 2);
        Rigid.setCcdMotionThreshold(Core);
        Rigid.setCcdSweptSphereRadius(Core);
        IgnoreOverlappingBodies(Rigid);
        World.Get().addRigidBody(&Rigid);
        return Num(Bodies) - 1;
    }

    void AddJoint(const FRigidJoint& Setup)
    {
        Joints.push_back(std::make_unique<FConeJoint>(Setup, Bodies[Setup.Parent]->Rigid, Bodies[Setup.Child]->Rigid));
        World.Get().addConstraint(Joints.back().get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    }

    bool Step(float DeltaSeconds)
    {
        const double Seconds = FMath::Clamp(DeltaSeconds, 0, MaxFrameSeconds);
        if (RefreshSurroundings(Seconds))
            StillSeconds = 0;
        if (StillSeconds >= RestSeconds || Seconds <= 0)
            return false;

        UpdateBuriedBodies();
        const double Needed = FMath::Max(Seconds / MaxStepSeconds, Seconds * GetTopSpeed() / MaxStepCm);
        const int32 Steps = FMath::Max(FMath::CeilToInt(Needed - KindaSmallNumber), 1);
        for (int32 Index = 0; Index < Steps; ++Index)
            Advance(Seconds / Steps);
        WatchForRest(Seconds);
        return true;
    }

    FTransform GetPlace(const FBody& Body) const { return Space.FromPlace(Body.Rigid.getWorldTransform()); }

    std::vector<std::unique_ptr<FBody>> Bodies;

private:
    // Shapes that overlap from the start, such as a thigh and the other thigh, would fight their joints for ever.
    void IgnoreOverlappingBodies(btRigidBody& Newest)
    {
        for (const auto& Other : Bodies)
        {
            if (&Other->Rigid == &Newest)
                continue;
            FOverlapFinder Overlap;
            World.Get().contactPairTest(&Newest, &Other->Rigid, Overlap);
            if (Overlap.bFound)
                Newest.setIgnoreCollisionCheck(&Other->Rigid, true);
        }
    }

    // Asked every frame, so that a lift carries what lies on it and an opening hatch drops it.
    bool RefreshSurroundings(double Seconds)
    {
        FBox Reach;
        for (const auto& Body : Bodies)
        {
            btVector3 Low, High;
            Body->Rigid.getAabb(Low, High);
            Reach += FBox(Space.FromPoint(Low), Space.FromPoint(High));
        }
        Reach = Reach.ExpandBy(GetTopSpeed() * Seconds + ReachMarginCm);
        if (!GatheredBox.IsInsideOrOn(Reach.Min) || !GatheredBox.IsInsideOrOn(Reach.Max))
            GatheredBox = Reach.ExpandBy(SurroundingsSlackCm);
        Triangles.clear();
        Query(GatheredBox, Triangles);
        return World.SetSurroundings(Triangles, GatheredBox, Bodies.front()->Rigid);
    }

    double GetTopSpeed() const
    {
        double Top = 0;
        for (const auto& Body : Bodies)
            Top = FMath::Max(Top, Body->Rigid.getLinearVelocity().length() * Space.CmPerUnit);
        return FMath::Min(Top, MaxSpeedCmPerSecond);
    }

    void UpdateBuriedBodies()
    {
        for (const auto& Joint : Joints)
        {
            const FBody& Parent = *Bodies[Joint->Setup.Parent];
            FBody& Child = *Bodies[Joint->Setup.Child];
            if (Age > 0 && !Child.bBuried)
                continue;
            const bool bBuried =
                Parent.bBuried || World.TraceSurroundings(Parent.Rigid.getCenterOfMassPosition(),
                                                          Child.Rigid.getCenterOfMassPosition()) != INDEX_NONE;
            if (bBuried != std::exchange(Child.bBuried, bBuried))
                Child.Rigid.setIgnoreCollisionCheck(&World.GetSurroundings(), bBuried);
        }
    }

    void Advance(double Seconds)
    {
        for (const auto& Joint : Joints)
            Joint->Age = Age;
        for (const auto& Body : Bodies)
        {
            const btVector3& Velocity = Body->Rigid.getLinearVelocity();
            if (const btScalar Excess = Velocity.length() / Space.ToLength(MaxSpeedCmPerSecond); Excess > 1)
                Body->Rigid.setLinearVelocity(Velocity / Excess);
        }
        World.Get().stepSimulation(static_cast<btScalar>(Seconds), /*maxSubSteps=*/0);
        Age += Seconds;
    }

    void WatchForRest(double Seconds)
    {
        const double Leniency = FMath::Clamp(Age - 1, 1, MaxRestLeniency);
        StillSeconds += Seconds;
        for (const auto& Body : Bodies)
        {
            const FTransform Place = GetPlace(*Body);
            if (FVector::Dist(Place.Location, Body->RestPlace.Location) > RestDistanceCm * Leniency ||
                Place.Rotation.AngularDistance(Body->RestPlace.Rotation) > RestRadians * Leniency)
            {
                Body->RestPlace = Place;
                StillSeconds = 0;
            }
        }
    }

    FBulletSpace Space;
    const FSurroundingsQuery Query;
    FBulletWorld World;
    std::vector<std::unique_ptr<FConeJoint>> Joints;
    FBox GatheredBox;
    FTriangleList Triangles;
    double Age = 0;
    double StillSeconds = 0;
};

FRigidSimulation::FRigidSimulation(FSurroundingsQuery Surroundings, const FVector& Near, double MaxDepenetrationSpeed)
    : Impl(std::make_unique<FImpl>(std::move(Surroundings), Near, MaxDepenetrationSpeed))
{
}

FRigidSimulation::~FRigidSimulation() = default;

int32 FRigidSimulation::AddBody(const FBodySetup& Shape, const FTransform& Transform, const FVector& Velocity,
                                const FVector& AngularVelocity)
{
    return Impl->AddBody(Shape, Transform, Velocity, AngularVelocity);
}

void FRigidSimulation::AddJoint(const FRigidJoint& Joint)
{
    Impl->AddJoint(Joint);
}

bool FRigidSimulation::Step(float DeltaSeconds)
{
    return Impl->Step(DeltaSeconds);
}

FTransform FRigidSimulation::GetBodyTransform(int32 Body) const
{
    return Impl->GetPlace(*Impl->Bodies[Body]);
}
