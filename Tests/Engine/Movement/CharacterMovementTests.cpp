/*
 * Runs a character, and at the end a projectile, through geometry built on the spot and checks
 * position, speed and footing. Each test is repeated at several frame rates with the same expected
 * numbers, so the movement may not depend on the length of a step. A test usually adds solids,
 * sets the input or places the character, and plays some seconds, often with a check after each
 * step.
 */
#include "Engine/Framework/ProjectileMovementComponent.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Support/Engine/MovementStage.h"

#include <gtest/gtest.h>

namespace
{
class CharacterMovement : public testing::TestWithParam<int32>, protected FMovementStage
{
protected:
    CharacterMovement() : FMovementStage(GetParam()) {}

    FVector Feet() const { return Character.GetFeetLocation(); }
    // Also stops the character, so that speed from an earlier case does not carry over.
    void PlaceAt(double X, double Y, double Z = 0)
    {
        ASSERT_TRUE(Character.TeleportTo(StandingAt(X, Y, Z), {}));
        Movement.StopMovementImmediately();
    }

    // Taken from the stage's world, which as a base is built before these members. Movement needs
    // Character and so comes second.
    ATestCharacter& Character = *World.SpawnActor<ATestCharacter>(StandingAt(0, 0));
    UCharacterMovementComponent& Movement = *Character.GetCharacterMovement();
};

INSTANTIATE_TEST_SUITE_P(AtRate, CharacterMovement, testing::ValuesIn(TestFrameRates),
                         testing::PrintToStringParamName());
} // namespace

TEST_P(CharacterMovement, RunsStopsAndJumpsTheSameAtEveryRate)
{
    Character.Input = {1, 0, 0};
    Play(1);
    EXPECT_NEAR(Movement.Velocity.X, 480, 0.1);
    // On the ground the feet hover between 1.9 and 2.4 above the floor, hence the 2.15 throughout
    // these tests.
    EXPECT_NEAR(Feet().Z, 2.15, 0.25);

    Character.Input = {};
    Play(0.2);
    EXPECT_TRUE(Movement.Velocity.IsZero());

    // The height of a jump at 640 against a gravity of 980 * 2.07, which is about 101.
    EXPECT_NEAR(JumpAndLand(Character), 640.0 * 640 / (2 * 980 * 2.07), 0.5);
}

TEST_P(CharacterMovement, TakesStepsUpToItsStepHeightAtAnySpeed)
{
    double Y = 0;
    for (const double Height : {10.0, 30.0, 44.0, 47.0, 70.0})
    {
        for (const double Push : {0.1, 1.0})
        {
            // Each case gets a strip of its own, far enough from the last box to leave it out of
            // play.
            Y += 1000;
            Solid.AddBox({50, Y - 200, 0}, {3000, Y + 200, Height});
            PlaceAt(0, Y);
            Character.Input = {Push, 0, 0};
            Play(2);
            // The limit is 45: at 44 the character ends up at 46.15, at 47 it stays on the floor.
            // The weak push shows that climbing needs no run-up.
            EXPECT_NEAR(Feet().Z, Height <= 45 ? Height + 2.15 : 2.15, 0.25) << Height << " at " << Push;
        }
    }
}

TEST_P(CharacterMovement, KeepsItsSpeedAndFootingOnStairsAndRamps)
{
    // Ten steps, 20 high and 30 deep, end at X 500 and height 200, where the box takes over. The
    // ramp then falls by 200 over 240, about 40 degrees.
    Solid.AddStairs({200, 0, 0}, 10, 20, 30);
    Solid.AddBox({500, -200, 0}, {700, 200, 200});
    Solid.AddQuad({700, -200, 200}, {700, 200, 200}, {940, 200, 0}, {940, -200, 0});
    for (const double Direction : {1, -1})
    {
        Character.Input = {Direction, 0, 0};
        // Time to get up to speed, or to turn round on the second pass, before the speed is
        // checked at each step.
        Play(0.6);
        double Highest = 0;
        Play(2.4, [&] {
            Highest = FMath::Max(Highest, Feet().Z);
            ASSERT_TRUE(Movement.IsMovingOnGround()) << Feet().X;
            ASSERT_NEAR(Movement.Velocity.X * Direction, 480, 1) << Feet().X;
        });
        EXPECT_NEAR(Highest, 202.15, 0.5);
    }
}

TEST_P(CharacterMovement, SlidesAlongWallsAndSteepSlopesWithoutShaking)
{
    double Y = 0;
    for (const double Degrees : {50.0, 70.0, 89.0, 90.0, 110.0})
    {
        SCOPED_TRACE(Degrees);
        Y += 3000;
        // At 90 degrees the quad stands upright. Below that it leans away from the character, and
        // at 110 it hangs over it.
        const FVector Up = FRotator(Degrees, 0, 0).Vector() * 800;
        const FVector Near(150, Y - 200, 0), Far(150, Y + 2000, 0);
        Solid.AddQuad(Near, Far, Far + Up, Near + Up);
        PlaceAt(0, Y);
        Character.Input = FVector(1, 1, 0).GetSafeNormal();
        Play(1);

        const FVector Start = Feet();
        Play(1, [&] {
            ASSERT_TRUE(Movement.IsMovingOnGround());
            ASSERT_NEAR(Feet().Z, 2, 2);
        });
        EXPECT_NEAR(Feet().X, Start.X, 0.5);
        // The diagonal input leaves about 339 of the 480 along the wall, so 200 allows for some
        // loss.
        EXPECT_GT(Feet().Y - Start.Y, 200);
    }
}

TEST_P(CharacterMovement, CannotJumpUpASteepSlope)
{
    Solid.AddRamp({100, 0, 0}, 55, 1000);
    Character.Input = {1, 0, 0};
    Play(6, [&] {
        Character.Jump();
        // Jumping from the floor brings the feet to about 103. Anything above 110 would mean that
        // a jump had started from the slope.
        ASSERT_LT(Feet().Z, 110);
    });
}

TEST_P(CharacterMovement, StandsInAGutterAndWalksAlongIt)
{
    // Two planes meet in a V, each rising 600 over 300, about 63 degrees. Neither could be stood
    // on alone, but the character has to find its footing between them.
    for (const double Side : {-1, 1})
        Solid.AddQuad({-2000, 0, 100}, {2000, 0, 100}, {2000, Side * 300, 700}, {-2000, Side * 300, 700});
    PlaceAt(0, 60, 500);
    Play(2);
    ASSERT_TRUE(Movement.IsMovingOnGround());

    Character.Input = {1, 0, 0};
    Play(1);
    EXPECT_GT(Feet().X, 400);
    EXPECT_TRUE(Character.CanJump());
}

TEST_P(CharacterMovement, CrouchesAboutItsFeetOrItsCentreAndNeedsRoomToStand)
{
    Solid.AddBox({200, -200, 140}, {600, 200, 200});
    Character.Crouch();
    Character.Input = {1, 0, 0};
    // At the crouched speed of 312 this ends under the slab, which spans X 200 to 600.
    Play(1.3);
    EXPECT_NEAR(Feet().Z, 2.15, 0.25);
    EXPECT_NEAR(Movement.Velocity.X, 312, 0.1);

    Character.UnCrouch();
    Play(0.3);
    // There is no room to stand yet, but the wish is remembered: the character rises by itself
    // once it is past the slab.
    EXPECT_TRUE(Character.bIsCrouched);
    Play(1);
    EXPECT_FALSE(Character.bIsCrouched);
    EXPECT_NEAR(Feet().Z, 2.15, 0.25);

    double Apex = 0;
    Character.Jump();
    // The step takes the character off the ground, so that the crouch below happens in the air.
    Step();
    Character.Crouch();
    Play(0.4, [&] { Apex = FMath::Max(Apex, Feet().Z); });
    // In the air the capsule shrinks about its centre, which lifts the feet by 26.5 on top of the
    // jump's 101.
    EXPECT_NEAR(Apex, 2.15 + 101 + 26.5, 0.5);
}

TEST_P(CharacterMovement, DoesNotCrouchOffALedge)
{
    Solid.AddBox({-200, -200, 0}, {200, 200, 300});
    PlaceAt(0, 0, 300);
    Character.Crouch();
    Character.Input = {1, 0, 0};
    Play(2);
    // Crouched, it stops at the edge of the block. Standing up again, the same input carries it
    // over.
    EXPECT_GT(Feet().Z, 250);
    Character.UnCrouch();
    Play(2);
    EXPECT_LT(Feet().Z, 3);
}

TEST_P(CharacterMovement, CharactersBlockEachOtherAndNobodyStandsOnAHead)
{
    ATestCharacter& Other = *World.SpawnActor<ATestCharacter>(StandingAt(200, 0));
    Character.Input = {1, 0, 0};
    Play(1);
    EXPECT_NEAR(Feet().X, 200 - 76.2, 0.5);

    Character.Input = {};
    // First dropped onto the other's head, then placed right inside it. Both times it has to end
    // on the floor, two radii of 38.1 away.
    for (const double Height : {300.0, 0.0})
    {
        Character.SetActorLocation(Other.GetActorLocation() + FVector(0, 0, Height));
        Play(2);
        EXPECT_LT(Feet().Z, 3);
        EXPECT_GE(FVector::Dist2D(Feet(), Other.GetActorLocation()), 76.1);
    }
}

TEST_P(CharacterMovement, RidesABaseThatRisesTurnsAndVanishes)
{
    ATestSolid& Lift = *World.SpawnActor<ATestSolid>(FVector(0, 0, 100));
    Lift.AddBox({-300, -300, -20}, {300, 300, 0});
    PlaceAt(200, 0, 100);
    for (int32 Frame = 1; Frame <= FrameRate; ++Frame)
    {
        // Reaches exactly 1 on the last frame, so the lift ends in the same place at every rate.
        const double Part = static_cast<double>(Frame) / FrameRate;
        Lift.SetActorLocationAndRotation({500 * Part, 0, 100 + 900 * Part}, {0, 90 * Part, 0});
        Step();
    }
    // The character stood 200 from the lift's centre along X. The quarter turn makes that 200
    // along Y, added to the lift's final place at X 500 and height 1000.
    EXPECT_TRUE(Feet().Equals({500, 200, 1002.15}, 0.3));
    EXPECT_EQ(Character.GetMovementBase(), Lift.Mesh);

    Lift.SetActorEnableCollision(false);
    Step();
    EXPECT_TRUE(Movement.IsFalling());
}

TEST_P(CharacterMovement, AMovingWallPushesItButNotThroughAnother)
{
    Solid.AddQuad({200, -500, 0}, {200, 500, 0}, {200, 500, 500}, {200, -500, 500});
    ATestSolid& Door = *World.SpawnActor<ATestSolid>();
    Door.AddBox({-300, -500, 0}, {-100, 500, 500});
    // The door's front moves from -100 to 100 and pushes the character to about 138. In the next
    // second it passes the wall at 200, where the character must stop at 200 - 38.1 = 161.9.
    Play(1, [&] { Door.SetActorLocation(Door.GetActorLocation() + FVector(200.0 / FrameRate, 0, 0)); });
    EXPECT_GT(Feet().X, 130);
    Play(1, [&] {
        Door.SetActorLocation(Door.GetActorLocation() + FVector(200.0 / FrameRate, 0, 0));
        ASSERT_LT(Feet().X, 162);
    });
}

TEST_P(CharacterMovement, OneSetDownSunkIntoTheFloorUnderAShellStandsOnTheShell)
{
    // A table top, then the thin lid of a well with a post through it: the floor's way out is up into the lid.
    Solid.AddBox({-60, -60, 70}, {60, 60, 75});
    Solid.AddQuad({940, -100, 30}, {1060, -100, 30}, {1060, 100, 30}, {940, 100, 30});
    Solid.AddBox({990, -10, 0}, {1010, 10, 400});
    const struct
    {
        // The second case may end further aside, because the post stands in the middle of the lid
        // and the character has to find a place beside it.
        double X, WantedZ, MaxAsideCm;
    } Cases[] = {{0, 75, 1}, {1000, 30, 160}};
    for (const auto& Case : Cases)
    {
        Character.SetActorLocation({Case.X, 0, 25.4});
        Movement.OnTeleported();
        Play(0.5);
        EXPECT_NEAR(Feet().Z, Case.WantedZ + 2.15, 0.5) << Case.X;
        EXPECT_LT((Feet() - FVector(Case.X, 0, 0)).Size2D(), Case.MaxAsideCm) << Case.X;
    }
}

TEST_P(CharacterMovement, LaunchesAddUpAndTheFastestPassesNoThinWall)
{
    Solid.AddQuad({900, -500, 0}, {900, 500, 0}, {900, 500, 900}, {900, -500, 900});
    Character.LaunchCharacter({20000, 0, 0}, false, false);
    // Both launches come before the step, and the second leaves X alone, so the two add up.
    Character.LaunchCharacter({0, 0, 500}, false, true);
    Step();
    EXPECT_GT(Movement.Velocity.X, 19000);
    EXPECT_GT(Movement.Velocity.Z, 400);
    Play(1);
    // At 60 steps a second the launch covers over 300 in one step, and the wall has no thickness.
    // The character stops one radius and a gap of 0.2 before it.
    EXPECT_NEAR(Feet().X, 900 - 38.3, 0.2);
}

TEST_P(CharacterMovement, TeleportsLookForRoom)
{
    Solid.AddBox({1000, -500, 0}, {1100, 500, 400});
    Solid.AddBox({1150, -500, 0}, {1300, 500, 400});
    EXPECT_TRUE(Character.TeleportTo({980, 0, 60}, {}));
    // At X 980 the capsule would reach 18 into the wall, so it is moved back to 1000 - 38.3.
    EXPECT_TRUE(Feet().Equals({961.7, 0, 0.2}, 0.5));
    // The gap between the walls is 50 wide and the capsule 76.2. The teleport fails and leaves the
    // character where it was.
    EXPECT_FALSE(Character.TeleportTo(StandingAt(1125, 0), {}));
    EXPECT_LT(Feet().X, 1000);
}

TEST_P(CharacterMovement, ProjectilesBounceToRestOrStopAtOnce)
{
    Solid.AddQuad({1000, -500, 0}, {1000, 500, 0}, {1000, 500, 900}, {1000, -500, 900});
    for (const bool bBounces : {true, false})
    {
        ATestSolid& Shell = *World.SpawnActor<ATestSolid>(FVector(0, 200, 150));
        Shell.AddBox(FVector(-5), FVector(5));
        UProjectileMovementComponent& Flight = *Shell.CreateComponent<UProjectileMovementComponent>();
        int32 Stops = 0;
        // Counts only stops against the stage's own solid, and expects exactly one for each
        // flight.
        Flight.OnProjectileStop = [&](const FHitResult& Hit) { Stops += Hit.GetActor() == &Solid; };
        Flight.bShouldBounce = bBounces;
        Flight.Bounciness = 0.35f;
        Flight.Friction = 0.4f;
        Flight.Velocity = {2400, 0, 300};
        Flight.Activate();
        Play(4);

        EXPECT_EQ(Stops, 1);
        // Without bouncing, the cube's half width of 5 meets the wall at X 995 after about 0.41
        // seconds, at a height of 150 + 124 - 84 = 190. With bouncing it comes to rest on the
        // floor, its centre 5 above it.
        const FVector Expected = bBounces ? FVector(230, 200, 5) : FVector(995, 200, 190);
        EXPECT_NEAR(Shell.GetActorLocation().X, Expected.X, bBounces ? 10 : 0.5);
        EXPECT_NEAR(Shell.GetActorLocation().Z, Expected.Z, 0.5);
        // Removes the shell before the next one flies the same course, and before the counter its
        // callback refers to is gone.
        Shell.Destroy();
    }
}
