/*
 * Checks sweeps, overlaps and filters against shapes whose answers can be worked out by hand, and
 * against random hulls where sweep and overlap must agree. A sweep without a shape is a ray, and
 * one that starts where it ends is an overlap test. Bodies refer to a shared mesh, so later
 * changes to its sections reach them, while a scene has to be told through Update when a body
 * moves.
 */
#include "Engine/Collision/CollisionScene.h"
#include "Engine/Collision/RayTests.h"
#include "Engine/Core/Random.h"

#include <gtest/gtest.h>

namespace
{
// The half height of 90 includes the round ends, so the inner segment reaches 60 up and down from
// the centre.
const FCollisionShape Capsule = FCollisionShape::MakeCapsule(30, 90);
const uint32 QuadIndices[] = {0, 1, 2, 0, 2, 3};

std::vector<FVector3f> SquareAt(float Z)
{
    return {{-100, -100, Z}, {100, -100, Z}, {100, 100, Z}, {-100, 100, Z}};
}

FCollisionBody HullBody(const FConvexHull& Hull, const FTransform& Transform = {})
{
    auto Mesh = std::make_shared<FCollisionMesh>();
    Mesh->SetHulls({Hull});
    return {.Mesh = Mesh, .Transform = Transform};
}

const FConvexHull Cube = FConvexHull::FromPoints(FBox(FVector(-100), FVector(100)).GetCorners());
} // namespace

TEST(Collision, SweepsStopOnFacesAndEdges)
{
    const double Diagonal = std::sqrt(0.5);
    // Normal points from the contact to the capsule's axis, ImpactNormal is that of the face met.
    // In "edge from above" the axis is 18 outside the cube, so the lower ball rests sqrt(30² -
    // 18²) = 24 above the top: the centre stops at 100 + 24 + 60 = 184, after 216, with the normal
    // (18, 24) / 30. The 1e-6 in "corner" breaks the tie between two equal faces in favour of X.
    const struct
    {
        const char* What;
        FSweep Sweep;
        double Distance;
        FVector Normal, ImpactNormal;
    } Cases[] = {
        {"ray", {{-300, 20, 30}, {300, 20, 30}}, 200, {-1, 0, 0}, {-1, 0, 0}},
        {"long ray", {{0, 9000, 0}, {0, -9000, 0}}, 8900, {0, 1, 0}, {0, 1, 0}},
        {"side", {{-300, 0, 0}, {0, 0, 0}, Capsule}, 170, {-1, 0, 0}, {-1, 0, 0}},
        {"top", {{0, 0, 400}, {0, 0, 0}, Capsule}, 210, {0, 0, 1}, {0, 0, 1}},
        {"edge from above", {{118, 0, 400}, {118, 0, 0}, Capsule}, 216, {0.6, 0, 0.8}, {0, 0, 1}},
        {"edge from the front", {{300, 0, 184}, {0, 0, 184}, Capsule}, 182, {0.6, 0, 0.8}, {1, 0, 0}},
        {"corner", {{200, 200, 0}, {0, 1e-6, 0}, Capsule}, 100 / Diagonal - 30, {Diagonal, Diagonal, 0}, {1, 0, 0}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        const FSweepHit Hit = HullBody(Cube).Sweep(Case.Sweep);
        ASSERT_TRUE(Hit.bBlockingHit);
        EXPECT_FALSE(Hit.bStartPenetrating);
        EXPECT_NEAR(Hit.Distance, Case.Distance, 0.01);
        EXPECT_TRUE(Hit.Normal.Equals(Case.Normal, 1e-3));
        EXPECT_TRUE(Hit.ImpactNormal.Equals(Case.ImpactNormal, 1e-3));
    }
    // The capsule passes 0.1 beside the face, so a rounded-up radius would show.
    EXPECT_FALSE(HullBody(Cube).Sweep({{130.1, -300, 0}, {130.1, 300, 0}, Capsule}).bBlockingHit);
}

TEST(Collision, ASweepEndsExactlyWhereOverlapsBegin)
{
    FRandomStream Random(7);
    // The fixed seed repeats the same 300 rounds. Starts lie 500 from the origin, while a hull
    // reaches at most 150 * 2 + 20 = 320 and the capsule 90, so no sweep begins inside.
    for (int32 Round = 0; Round < 300; ++Round)
    {
        const std::vector<FVector> Points{Random.VRand() * 150, Random.VRand() * 150, Random.VRand() * 150,
                                          Random.VRand() * 150};
        // The uneven scale checks that the capsule stays round while the hull is stretched.
        const FTransform Placement(FQuat(Random.VRand(), 1), Random.VRand() * 20, {1, 2, 0.5});
        const FCollisionBody Body = HullBody(FConvexHull::FromPoints(Points), Placement);
        const FSweep Sweep(Random.VRand() * 500, Random.VRand() * 120, Capsule);
        const auto OverlapsAt = [&](const FVector& At) { return Body.Sweep({At, At, Capsule}).bBlockingHit; };

        const FSweepHit Hit = Body.Sweep(Sweep);
        // Samples run from the start to 95% of the way to the hit; the contact itself is left out,
        // where rounding could decide either way.
        for (int32 Sample = 0; Sample < 20; ++Sample)
            ASSERT_FALSE(OverlapsAt(Sweep.Start + Sweep.Delta * (Hit.Time * Sample / 20))) << Round;
        if (Hit.bBlockingHit)
        {
            EXPECT_FALSE(OverlapsAt(Hit.Location + Hit.Normal * 0.02)) << Round;
            EXPECT_TRUE(OverlapsAt(Hit.Location - Hit.Normal * 0.02)) << Round;
        }
    }
}

TEST(Collision, OverlapsGiveTheWayOut)
{
    // Depth is the shortest way out. At X 120 the capsule's side reaches 90, which is 10 inside
    // the face at 100; at Z 150 its lower end reaches 60, which is 40 inside.
    const struct
    {
        FVector Center, Normal;
        double Depth;
    } Cases[] = {{{120, 0, 0}, {1, 0, 0}, 10}, {{0, -95, 0}, {0, -1, 0}, 35}, {{0, 0, 150}, {0, 0, 1}, 40}};
    for (const auto& Case : Cases)
    {
        const FSweepHit Hit = HullBody(Cube).Sweep({Case.Center, Case.Center, Capsule});
        EXPECT_TRUE(Hit.bStartPenetrating);
        EXPECT_TRUE(Hit.Normal.Equals(Case.Normal));
        EXPECT_NEAR(Hit.PenetrationDepth, Case.Depth, 1e-6);

        FSweep Out(Case.Center, Case.Center + Case.Normal * 100, Capsule);
        // Without this flag the overlap at the start could block the very move that resolves it.
        Out.bMayLeaveOverlaps = true;
        EXPECT_FALSE(HullBody(Cube).Sweep(Out).bBlockingHit);
    }
}

// Faces are numbered across sections, and unusable ones keep their numbers: section 0 has faces 0
// and 1, section 1 has 2 and 3, section 2 has 4, section 3 was not set and has none, and section 4
// has 5 and 6. The ray at (-50, 50) meets the second triangle of a square, hence 1 and later 6.
TEST(Collision, FaceIndicesSurviveSectionsThatAreOffOrDamaged)
{
    auto Mesh = std::make_shared<FCollisionMesh>();
    const uint32 OutOfRange[] = {0, 1, 99};
    Mesh->SetSection(0, SquareAt(50), QuadIndices);
    Mesh->SetSection(1, SquareAt(NAN), QuadIndices);
    Mesh->SetSection(2, SquareAt(20), OutOfRange);
    Mesh->SetSection(4, SquareAt(0), QuadIndices);
    const FCollisionBody Body{.Mesh = Mesh};
    const FSweep Down({-50, 50, 100}, {-50, 50, -100});
    EXPECT_EQ(Body.Sweep(Down).FaceIndex, 1);

    Mesh->SetSectionSolid(0, false);
    EXPECT_EQ(Body.Sweep(Down).FaceIndex, 6);
    EXPECT_EQ(Mesh->GetSectionOfFace(6), 4);
    EXPECT_EQ(Mesh->GetSectionOfFace(7), -1);
    // A face blocks from behind too, and its normal is turned towards the side the ray came from.
    EXPECT_TRUE(Body.Sweep({{0, 0, -50}, {0, 0, 50}}).ImpactNormal.Equals(FVector::DownVector));
}

TEST(Collision, FlatHullsBlockAndDegenerateOnesDoNot)
{
    const FSweep Through({0, 0, 200}, {0, 0, -200}, Capsule);
    const std::vector<FVector> Flat{{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
    EXPECT_NEAR(HullBody(FConvexHull::FromPoints(Flat)).Sweep(Through).Distance, 110, 0.01);

    // Points on one line, a point at infinity and four equal points enclose nothing that could
    // block.
    const std::vector<FVector> Line{{-2, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    const std::vector<FVector> Damaged{{0, 0, 0}, {9, 0, 0}, {0, 9, 0}, {0, 0, INFINITY}};
    for (const std::vector<FVector>& Points : {Line, Damaged, std::vector<FVector>(4)})
        EXPECT_FALSE(HullBody(FConvexHull::FromPoints(Points)).Sweep(Through).bBlockingHit);
}

TEST(Collision, FiltersChooseTheBodies)
{
    int32 Rider = 0;
    FCollisionBody Clip = HullBody(Cube, FTransform(FVector(300, 0, 0)));
    Clip.ObjectType = ECC_Destructible;
    Clip.BlockedChannels = {ECC_Pawn};
    FCollisionBody Pawn{.Capsule = Capsule, .Transform = FTransform(FVector(600, 0, 0)), .ObjectType = ECC_Pawn};
    Pawn.Group = &Rider;
    const FCollisionBody Wall = HullBody(Cube, FTransform(FVector(900, 0, 0)));
    FCollisionScene Scene;
    // Added from far to near, so the nearest hit cannot come from the order. Hits return the
    // addresses of these bodies, which therefore have to stay in place while the scene is used.
    for (const FCollisionBody* Body : std::initializer_list<const FCollisionBody*>{&Wall, &Pawn, &Clip})
        Scene.Update(*Body);

    const FSweep Ray({}, {2000, 0, 0});
    const void* const Ignored[] = {&Rider};
    // The clip blocks pawns alone, so the visibility ray passes it and meets the pawn at 600 - 30
    // = 570. Ignoring the pawn's group leaves the wall.
    EXPECT_EQ(Scene.Sweep(Ray, {ECC_Pawn}).Body, &Clip);
    EXPECT_EQ(Scene.Sweep(Ray, {ECC_Visibility}).Body, &Pawn);
    EXPECT_NEAR(Scene.Sweep(Ray, {ECC_Visibility}).Distance, 570, 0.01);
    EXPECT_EQ(Scene.Sweep(Ray, {.Channel = ECC_Visibility, .Ignored = Ignored}).Body, &Wall);
    EXPECT_EQ(Scene.Sweep(Ray, {.ObjectTypes = {ECC_WorldStatic}}).Body, &Wall);
    EXPECT_FALSE(Scene.Sweep({{}, {NAN, 0, 0}}, {}).bBlockingHit);

    Scene.Remove(Clip);
    // One unit more than the radius, so the ray now passes beside the pawn.
    Pawn.Transform.Location.Y = 31;
    Scene.Update(Pawn);
    EXPECT_EQ(Scene.Sweep(Ray, {ECC_Pawn}).Body, &Wall);
}

// The results are fractions of the ray: -50 + 100 * 0.4 = -10 is the sphere's near side. The half
// length of 20 given to RayTests::Capsule leaves out the round ends, unlike MakeCapsule. At height
// 28 the ray is 8 into the end, where the half width is sqrt(10² - 8²) = 6, so it enters at 0.44.
// A start inside gives 0.
TEST(Collision, RaysEnterSingleShapes)
{
    const FVector Along(100, 0, 0);
    EXPECT_NEAR(*RayTests::Sphere({-50, 0, 0}, Along, 10), 0.4, 1e-9);
    EXPECT_NEAR(*RayTests::Box({-50, 4, 0}, Along, {20, 5, 5}), 0.3, 1e-9);
    EXPECT_NEAR(*RayTests::Capsule({-50, 0, 19}, Along, 20, 10), 0.4, 1e-9);
    EXPECT_NEAR(*RayTests::Capsule({-50, 0, 28}, Along, 20, 10), 0.44, 1e-9);
    EXPECT_NEAR(*RayTests::Capsule({0, 0, 80}, {0, 0, -100}, 20, 10), 0.5, 1e-9);
    EXPECT_EQ(RayTests::Capsule({1, 0, 5}, Along, 20, 10), 0);
    EXPECT_FALSE(RayTests::Capsule({-50, 0, 31}, Along, 20, 10));
    EXPECT_FALSE(RayTests::Box({-50, 6, 0}, Along, {20, 5, 5}));
    EXPECT_FALSE(RayTests::Sphere({-111, 0, 0}, Along, 10));
}
