/*
 * Builds small levels out of boxes, slopes and quads, hands their triangles to FNavMesh and judges
 * the paths that come back by length, end point, links used and the bPartial flag. A goal that
 * cannot be reached still gives a path, marked partial. Reading a result with value() throws when
 * there is none, so a missing answer fails the test too. Links are added after the mesh is built
 * and need ground at both ends.
 */
#include "Engine/Core/Random.h"
#include "Engine/Navigation/NavMesh.h"
#include "Support/Engine/Blockout.h"

#include <gtest/gtest.h>

namespace
{
FBlockout Yard()
{
    return FBlockout::Ground(1000);
}

// A wall along Y through the yard's middle, with a door 5 m off centre.
FBlockout YardWithDoor(double WidthCm, double HeightCm)
{
    // The third box is the lintel. A width and height of 0 shrink it to nothing along Y and bring
    // the other two together at 500, which closes the wall.
    return Yard()
        .Box({-10, -1000, 0}, {10, 500, 400})
        .Box({-10, 500 + WidthCm, 0}, {10, 1000, 400})
        .Box({-10, 500, HeightCm}, {10, 500 + WidthCm, 400});
}

double GetLength(const FNavPath& Path)
{
    double Length = 0;
    for (size_t I = 1; I < Path.Points.size(); ++I)
        Length += FVector::Dist(Path.Points[I - 1], Path.Points[I]);
    return Length;
}

// The two points must be neighbours on the path and in this order, so the same link taken
// backwards does not count.
bool UsesLink(const FNavPath& Path, const FVector& From, const FVector& To)
{
    for (size_t I = 1; I < Path.Points.size(); ++I)
        if (Path.Points[I - 1].Equals(From, 15) && Path.Points[I].Equals(To, 15))
            return true;
    return false;
}
} // namespace

TEST(NavMesh, PathsLeadThroughDoorsThatTheAgentFits)
{
    // Each door that fails does so in one measure alone: 70 is too narrow though 220 is high
    // enough, and 160 is too low though 130 is wide enough.
    const struct
    {
        double WidthCm, HeightCm;
        bool bFits;
    } Doors[] = {{130, 220, true}, {110, 200, true}, {70, 220, false}, {130, 160, false}};
    for (const auto& Door : Doors)
    {
        SCOPED_TRACE(testing::Message() << Door.WidthCm << " x " << Door.HeightCm);
        const auto Path =
            FNavMesh(YardWithDoor(Door.WidthCm, Door.HeightCm).Triangles).FindPath({-500, 0, 0}, {500, 0, 0});
        ASSERT_TRUE(Path);
        EXPECT_EQ(Path->bPartial, !Door.bFits);
        EXPECT_LT(FVector::Dist(Path->Points.back(), {Door.bFits ? 500.0 : -50.0, 0, 0}), 25);
        // Through the middle of the widest door the way is twice the root of 500² + 565², about
        // 1509, so little detour is allowed.
        EXPECT_LT(GetLength(*Path), 1560);
    }
}

TEST(NavMesh, StepsAndRampsAreWalkedButLedgesAndSteepSlopesAreNot)
{
    const struct
    {
        double RunCm, RiseCm;
        bool bWalkable;
    } Rises[] = {{0, 40, true}, {0, 60, false}, {400, 340, true}, {400, 480, false}};
    for (const auto& Rise : Rises)
    {
        // A run of 0 makes a plain step, and the slope is then just its upright face. Over a run
        // of 400, a rise of 340 is about 40 degrees and 480 about 50.
        FBlockout Level = Yard().Box({Rise.RunCm, -1000, 0}, {1000, 1000, Rise.RiseCm});
        Level.Slope({0, -1000, 0}, {Rise.RunCm, 1000, Rise.RiseCm});
        const auto Path = FNavMesh(Level.Triangles).FindPath({-500, 0, 0}, {800, 0, Rise.RiseCm});
        ASSERT_TRUE(Path);
        EXPECT_EQ(Path->bPartial, !Rise.bWalkable) << Rise.RunCm << " by " << Rise.RiseCm;
    }
}

TEST(NavMesh, OpenGroundIsCrossedNearlyStraight)
{
    const FNavMesh Mesh(FBlockout::Ground(4000).Triangles);
    FRandomStream Random(1);
    for (int32 I = 0; I < 50; ++I)
    {
        const FVector Start = Random.VRand().Horizontal() * 3800, Goal = Random.VRand().Horizontal() * 3800;
        EXPECT_LT(GetLength(Mesh.FindPath(Start, Goal).value()), FVector::Dist(Start, Goal) * 1.02 + 1);
    }
}

TEST(NavMesh, LinksJoinFarPlacesInTheirDirection)
{
    const FVector LadderFoot(400, 0, 0), LadderTop(600, 0, 500), Gate(800, 300, 500), Island(9000, 0, 0);
    FNavMesh Mesh(Yard().Box({500, -500, 480}, {1000, 500, 500}).Box({8500, -500, -20}, {9500, 500, 0}).Triangles);
    ASSERT_TRUE(Mesh.AddLink({LadderFoot, LadderTop, true}));
    ASSERT_TRUE(Mesh.AddLink({Gate, Island}));
    // Nothing lies under X 5000: the yard ends at 1000 and the island begins at 8500, so the link
    // is refused.
    EXPECT_FALSE(Mesh.AddLink({LadderFoot, {5000, 0, 0}}));

    const FNavPath Out = Mesh.FindPath({-500, 0, 0}, {9300, 200, 0}).value();
    EXPECT_FALSE(Out.bPartial);
    EXPECT_TRUE(UsesLink(Out, LadderFoot, LadderTop));
    EXPECT_TRUE(UsesLink(Out, Gate, Island));
    EXPECT_TRUE(UsesLink(Mesh.FindPath(LadderTop, {-500, 0, 0}).value(), LadderTop, LadderFoot));
    // The link from Gate to Island lacks the third value that makes the ladder two-way, so there
    // is no way back.
    EXPECT_TRUE(Mesh.FindPath(Island, Gate).value().bPartial);
}

TEST(NavMesh, RandomPointsAreReachableAndWithinTheRadius)
{
    FNavMesh Mesh(YardWithDoor(0, 0).Box({-900, -300, 480}, {-300, 300, 500}).Triangles);
    const FVector Origin(-200, 0, 90);
    FRandomStream Random(2);
    // The roof is reached only by the link, which comes after the first strolls.
    for (int32 I = 0; I < 20; ++I)
        EXPECT_LT(Mesh.GetRandomReachablePoint(Origin, 700, Random).value().Z, 400);
    Mesh.AddLink({{-200, 0, 0}, {-400, 0, 500}});
    int32 OnRoof = 0;
    for (int32 I = 0; I < 100; ++I)
    {
        const FVector Point = Mesh.GetRandomReachablePoint(Origin, 700, Random).value();
        EXPECT_LE(FVector::Dist2D(Point, Origin), 700.1);
        // The radius of 700 around X -200 reaches to 500, past the closed wall, so this shows that
        // points behind it are left out.
        EXPECT_LT(Point.X, 0);
        OnRoof += Point.Z > 400;
    }
    EXPECT_GT(OnRoof, 10);
}

TEST(NavMesh, ProjectionKeepsToItsExtent)
{
    const FNavMesh Mesh(Yard().Triangles);
    EXPECT_TRUE(Mesh.ProjectPoint({100, 200, 80}, {60, 60, 100}).value().Equals({100, 200, 0}, 11));
    // In turn: 130 above the ground with a reach of 100, 100 past the edge with a reach of 60, not
    // a number, and far outside everything.
    for (const FVector& Point : {FVector(0, 0, 130), FVector(1100, 0, 0), FVector(NAN, 0, 0), FVector(1e30)})
        EXPECT_FALSE(Mesh.ProjectPoint(Point, {60, 60, 100}));
}

TEST(NavMesh, EveryBuildGivesTheSamePaths)
{
    FBlockout Level = FBlockout::Ground(3000);
    FRandomStream Random(3);
    for (int32 I = 0; I < 80; ++I)
    {
        const FVector Corner = Random.VRand().Horizontal() * 2500;
        Level.Box(Corner, Corner + FVector(200, 200, 150));
    }
    // No box can cover either end: the corners lie within 2500 of the centre and the boxes reach
    // 200 further.
    const FVector Start(-2800, -2800, 0), Goal(2800, 2800, 0);
    EXPECT_EQ(FNavMesh(Level.Triangles).FindPath(Start, Goal).value().Points,
              FNavMesh(Level.Triangles).FindPath(Start, Goal).value().Points);
}

TEST(NavMesh, BrokenOrMissingGeometryDoesNoHarm)
{
    EXPECT_FALSE(FNavMesh({}).FindPath({}, {100, 0, 0}));

    FBlockout Level = Yard();
    Level.Quad({NAN, 0, 0}, {0, INFINITY, 0}, {}, {});
    Level.Quad(FVector(1e12), {1e12, 2e12, 1e12}, {2e12, 2e12, 1e12}, {2e12, 1e12, 1e12});
    EXPECT_FALSE(FNavMesh(Level.Triangles).FindPath({-500, 0, 0}, {500, 0, 0}).value().bPartial);
}

TEST(NavMesh, AnswersDoNotDependOnEarlierQueriesOrWhenALinkWasAdded)
{
    const FBlockout Level = YardWithDoor(0, 0).Box({-900, -300, 480}, {-300, 300, 500});
    const FNavLink Ladder{{-200, 0, 0}, {-400, 0, 500}, true};
    const FVector Ends[][2] = {
        {{-500, 0, 0}, {-600, 0, 500}}, {{-500, 0, 0}, {500, 0, 0}}, {{-800, 800, 0}, {-200, 0, 0}}};

    FNavMesh Fresh(Level.Triangles);
    Fresh.AddLink(Ladder);
    FNavMesh Used(Level.Triangles);
    FRandomStream Random(4);
    for (const auto& [Start, Goal] : Ends)
    {
        // The answers are thrown away; the queries are there to disturb whatever the mesh keeps
        // between calls before the link arrives.
        Used.FindPath(Start, Goal);
        Used.GetRandomReachablePoint(Start, 900, Random);
    }
    Used.AddLink(Ladder);

    for (const auto& [Start, Goal] : Ends)
    {
        const FNavPath Expected = Fresh.FindPath(Start, Goal).value();
        const FNavPath Got = Used.FindPath(Start, Goal).value();
        EXPECT_EQ(Got.Points, Expected.Points);
        EXPECT_EQ(Got.bPartial, Expected.bPartial);
        Used.GetRandomReachablePoint(Goal, 900, Random);
    }
    // Two streams from one seed, so that both meshes draw the same numbers.
    FRandomStream FreshRandom(5), UsedRandom(5);
    for (int32 I = 0; I < 20; ++I)
        EXPECT_EQ(Fresh.GetRandomReachablePoint({-200, 0, 0}, 700, FreshRandom),
                  Used.GetRandomReachablePoint({-200, 0, 0}, 700, UsedRandom));
}
