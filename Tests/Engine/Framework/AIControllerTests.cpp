/*
 * Walks an AI-controlled character through small levels built from boxes and checks its arrival,
 * its time and where it looks. Start must come first, as it spawns the level, the walker and the
 * controller that the other helpers use. Walk then steps the world by hand until the move ends, so
 * times are simulated seconds and do not depend on the speed of the machine.
 */
#include "Engine/Framework/AIController.h"

#include "Engine/Framework/Character.h"
#include "Engine/Framework/CharacterMovementComponent.h"
#include "Engine/Framework/NavigationSystem.h"
#include "Engine/World/CapsuleComponent.h"
#include "Support/Engine/Blockout.h"

#include <gtest/gtest.h>

namespace
{
constexpr double WalkSpeed = 480;

// Thin walls with narrow doors, scattered pillars, and an upper floor at the head of a flight of stairs.
FBlockout MakeHouse()
{
    FBlockout House = FBlockout::Ground(1500);
    // Each wall is two boxes with a gap of 110 between them. The first one leaves Y 403 to 513
    // open, which gives a capsule 76.2 wide about 34 to spare.
    for (const auto& [X, DoorY] : {std::pair(-700.0, 403.0), std::pair(-293.0, -811.0)})
        House.Box({X, -1500, 0}, {X + 8, DoorY, 300}).Box({X, DoorY + 110, 0}, {X + 8, 1500, 300});
    // Each step begins 30 further on and is 20 higher, and all reach to X 650. The last one is 20
    // + 20 * 14 = 300 high, level with the upper floor.
    for (int32 Step = 0; Step < 15; ++Step)
        House.Box({200.0 + 30 * Step, 1300, 0}, {650, 1440, 20.0 + 20 * Step});
    House.Box({650, 0, 280}, {1500, 1500, 300});

    FRandomStream Random(5);
    for (int32 I = 0; I < 25; ++I)
    {
        const FVector Corner(Random.FRandRange(-100, 1300), Random.FRandRange(-1400, 1000), 0);
        House.Box(Corner, Corner + FVector(Random.FRandRange(10, 150), Random.FRandRange(10, 150), 150));
    }
    return House;
}

struct AIController : testing::Test
{
    void Start(const FBlockout& Level, const FVector& Feet)
    {
        Level.Spawn(World);
        World.BeginPlay();
        // An actor's location is the centre of its capsule: the half height of 90 plus 3 of
        // clearance above the floor.
        Walker = World.SpawnActor<ACharacter>(Feet + FVector(0, 0, 93));
        Walker->GetCapsuleComponent()->SetCapsuleSize(38.1f, 90);
        Walker->GetCharacterMovement()->MaxWalkSpeed = WalkSpeed;
        Controller = World.SpawnActor<AAIController>();
        Controller->Possess(Walker);
    }

    // The seconds that the move took. A chaser asks for its path anew five times a second.
    double Walk(const FVector& Goal, int32 StepsPerSecond = 60, bool bChase = false)
    {
        int32 Steps = 0;
        EXPECT_TRUE(Controller->MoveToLocation(Goal));
        // Gives up after 40 simulated seconds, so that a walker that is stuck fails the test and
        // does not hang it.
        while (Controller->GetMoveStatus() == EPathFollowingStatus::Moving && ++Steps < 40 * StepsPerSecond)
        {
            // At 30 steps a second this is every 6th step, at 120 every 24th. A rate below 5 would
            // divide by zero.
            if (bChase && Steps % (StepsPerSecond / 5) == 0)
                Controller->MoveToLocation(Goal);
            World.Tick(1.0f / StepsPerSecond);
        }
        return static_cast<double>(Steps) / StepsPerSecond;
    }

    double GetWalkingSeconds(const FVector& Goal)
    {
        // Adds up the path from where the walker stands now, so it must be called before the walk.
        // Without a path, value() throws.
        const std::vector<FVector> Points = Navigation.FindPath(Walker->GetFeetLocation(), Goal).value().Points;
        double LengthCm = 0;
        for (size_t I = 1; I < Points.size(); ++I)
            LengthCm += FVector::Dist(Points[I - 1], Points[I]);
        return LengthCm / WalkSpeed;
    }

    // The world has to be declared before the navigation system, which is fetched from it.
    UWorld World;
    UNavigationSystem& Navigation = World.GetSubsystem<UNavigationSystem>();
    ACharacter* Walker = nullptr;
    AAIController* Controller = nullptr;
};
} // namespace

TEST_F(AIController, ReachesEveryGoalThroughDoorsAndOverStairsWithoutDawdling)
{
    Start(MakeHouse(), {-1200, 0, 0});
    FRandomStream Random(1);
    int32 Upstairs = 0, InFarRoom = 0;
    for (int32 Trip = 0; Trip < 200; ++Trip)
    {
        // One trip in three aims at the height of the upper floor.
        const FVector Spot(Random.FRandRange(-1300, 1300), Random.FRandRange(-1300, 1300), Trip % 3 ? 0 : 300);
        const std::optional<FVector> Goal = Navigation.ProjectPoint(Spot, {50, 50, 50});
        if (!Goal || Navigation.FindPath(Walker->GetFeetLocation(), *Goal)->bPartial)
            continue;

        SCOPED_TRACE(Trip);
        const double ExpectedSeconds = GetWalkingSeconds(*Goal);
        // Four trips in a row cover both frame rates with and without chasing. A path of 960 takes
        // 2 seconds at full speed and may take 3.6.
        EXPECT_LT(Walk(*Goal, Trip % 4 < 2 ? 30 : 120, Trip % 2), ExpectedSeconds * 1.3 + 1);
        ASSERT_LT(FVector::Dist(Walker->GetFeetLocation(), *Goal), 80);
        Upstairs += Goal->Z > 200;
        InFarRoom += Goal->X < -700;
    }
    // Trips without a full path are skipped, so these counts prove that enough of the others used
    // the stairs and the doors.
    EXPECT_GT(Upstairs, 5);
    EXPECT_GT(InFarRoom, 5);
}

TEST_F(AIController, GoesAsNearAsItCanToAGoalOutOfReachAndRefusesOneOffTheMap)
{
    Start(FBlockout::Ground(1000).Box({500, -1000, 0}, {1000, 1000, 150}), {});
    // Nothing leads up to the block, which is 150 high. The move is accepted all the same and ends
    // at its foot, near X 450.
    Walk({700, 400, 150});
    EXPECT_LT(FVector::Dist(Walker->GetFeetLocation(), {450, 400, 0}), 40);

    EXPECT_TRUE(Controller->MoveToLocation({}));
    EXPECT_FALSE(Controller->MoveToLocation({5000, 0, 0}));
    // The refused move also ended the accepted one before it, or the status would still be Moving.
    EXPECT_EQ(Controller->GetMoveStatus(), EPathFollowingStatus::Idle);
}

TEST_F(AIController, GivesUpBeforeAnObstacleThatTheMeshDoesNotKnow)
{
    Start(FBlockout::Ground(1000), {});
    FBlockout().Box({200, -1000, 0}, {220, 1000, 300}).Spawn(World)->GetOwner()->bReplicates = true;
    // The walk of 800 would take 1.7 seconds if the way were free. Less than 4 means that the
    // walker noticed it was stuck, long before Walk's own limit of 40.
    EXPECT_LT(Walk({800, 0, 0}), 4);
    // The wall's face at 200 less the capsule's radius of 38.1 is 161.9.
    EXPECT_NEAR(Walker->GetActorLocation().X, 160, 5);
}

TEST_F(AIController, AMoverCountsWhereItRests)
{
    Start(FBlockout::Ground(1000), {});
    UPrimitiveComponent* Gate = FBlockout().Box({200, -1000, 0}, {220, 1000, 300}).Spawn(World);
    Navigation.UpdateComponent(Gate);
    // Lifted out of the way with no further update, the gate still blocks the path where it was
    // last reported.
    Gate->SetWorldLocation({0, 0, 1000});
    EXPECT_TRUE(Navigation.FindPath({}, {800, 0, 0})->bPartial);
}

TEST_F(AIController, LooksAtItsFocusOrElseWhereItWalks)
{
    Start(FBlockout::Ground(1000), {});
    Walk({0, 600, 0});
    EXPECT_NEAR(Controller->GetControlRotation().Yaw, 90, 2);

    // The walk back along Y would give a yaw of -90, so 180 shows that the focus wins. The point
    // lies about 17 degrees above the horizon, yet the expected pitch is 0: only the yaw follows
    // it.
    Controller->SetFocalPoint({-10000, 0, 3000});
    Walk({});
    EXPECT_TRUE(Controller->GetControlRotation().Equals({0, 180, 0}, 2));
}
