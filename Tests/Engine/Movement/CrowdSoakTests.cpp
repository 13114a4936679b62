/*
 * Runs 24 characters on random input through a walled arena with stairs, ramps, tight corners and
 * a turning lift, and tests each of them after every step. BuildArena and Choose draw from one
 * random stream, so the order of the draws decides both the ground and the choices. Each pass of
 * the loop moves the lift, renews the choices that are due, steps the world and only then calls
 * IsSound, which also updates the runner's record for the next pass.
 */
#include "Engine/Core/MathText.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/ProceduralMeshComponent.h"
#include "Support/Engine/MovementStage.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
constexpr double ArenaHalfSize = 1500;

void AddWall(ATestSolid& Solid, const FVector& From, const FVector& To, double Height, const FVector& Lean = {})
{
    const FVector Up = FVector(0, 0, Height) + Lean;
    Solid.AddQuad(From, To, To + Up, From + Up);
}

// A grid of 14 by 14 cells towards negative X and Y. The rim lies at -1, and the heights inside
// grow with the row, from at most 29 in row 1 to at most 137 in row 13.
void AddUnevenGround(ATestSolid& Solid, FRandomStream& Random)
{
    constexpr int32 Cells = 14;
    std::vector<FVector3f> Points;
    std::vector<uint32> Indices;
    for (int32 Row = 0; Row <= Cells; ++Row)
    {
        for (int32 Column = 0; Column <= Cells; ++Column)
        {
            const bool bRim = Row % Cells == 0 || Column % Cells == 0;
            const double Height = bRim ? -1 : Random.FRandRange(1, 20 + Row * 9);
            Points.emplace_back(FVector(-Row * 100, -Column * 100, Height));
            // Each row has 15 points, so row 2, column 3 is point 33, and its cell's triangles are
            // 33, 34, 48 and 34, 49, 48. The last row and column start no cell.
            const uint32 At = Row * (Cells + 1) + Column;
            if (Row < Cells && Column < Cells)
                Indices.insert(Indices.end(), {At, At + 1, At + Cells + 1, At + 1, At + Cells + 2, At + Cells + 1});
        }
    }
    Solid.Mesh->CreateMeshSection(Solid.Mesh->GetNumSections(), Points, Indices, {}, true);
}

void BuildArena(ATestSolid& Solid, FRandomStream& Random)
{
    const double Edge = ArenaHalfSize;
    const FVector Corners[] = {{-Edge, -Edge, 0}, {Edge, -Edge, 0}, {Edge, Edge, 0}, {-Edge, Edge, 0}};
    for (int32 Side = 0; Side < 4; ++Side)
        AddWall(Solid, Corners[Side], Corners[(Side + 1) % 4], 3000);
    AddUnevenGround(Solid, Random);

    Solid.AddStairs({100, -1200, 0}, 12, 18, 28);
    Solid.AddStairs({100, -700, 0}, 5, 42, 45);
    Solid.AddRamp({700, -1200, 0}, 30, 500);
    Solid.AddRamp({700, -700, 0}, 44, 300);
    Solid.AddRamp({700, -200, 0}, 60, 200);

    // Acute corners, one of them with leaning walls; a low thin wall; a roof to crouch under, and one that slopes down.
    AddWall(Solid, {300, 500, 0}, {1300, 400, 0}, 400);
    AddWall(Solid, {300, 700, 0}, {1300, 400, 0}, 400);
    // These two lean away from each other: at the open end they are 400 apart on the ground and
    // 700 apart at the top.
    AddWall(Solid, {300, 900, 0}, {1300, 1100, 0}, 400, {0, -150, 0});
    AddWall(Solid, {300, 1300, 0}, {1300, 1100, 0}, 400, {0, 150, 0});
    AddWall(Solid, {0, 200, 0}, {0, 900, 0}, 70);
    Solid.AddBox({-600, 200, 140}, {-200, 600, 160});
    Solid.AddQuad({-600, 900, 250}, {-600, 1400, 250}, {-100, 1400, 0}, {-100, 900, 0});
}

struct FRunner
{
    ATestCharacter* Character;
    FVector LastLocation;
    FVector Anchor;
    double AnchorSeconds = 0;
    double GroundSeconds = 0;
    double NextChoiceSeconds = 0;
};

void Choose(FRunner& Runner, FRandomStream& Random, double Now)
{
    ATestCharacter& Character = *Runner.Character;
    Runner.NextChoiceSeconds = Now + Random.FRandRange(0.1, 1.5);
    Character.Input = FRotator(0, Random.FRandRange(0, 360), 0).Vector();
    Character.GetCharacterMovement()->bWantsToCrouch = Random.FRand() < 0.2;
    Character.bPressedJump = Random.FRand() < 0.4;
}

// Must run once after each step, because the path it tests starts where the previous call left
// off.
testing::AssertionResult IsSound(FRunner& Runner, const UWorld& World)
{
    const ATestCharacter& Character = *Runner.Character;
    const FVector At = Character.GetActorLocation();
    const double Now = World.GetTimeSeconds();
    const auto Failure = [&](const char* What) {
        return testing::AssertionFailure() << What << " at " << ToString(At) << " after " << Now << " s";
    };

    const FCollisionScene& Scene = World.GetCollisionScene();
    const FCollisionFilter Scenery{.ObjectTypes = {ECC_WorldStatic}};
    // std::exchange hands over the old place and stores the new one, so the tested paths join up
    // without a gap.
    if (Scene.Sweep({std::exchange(Runner.LastLocation, At), At}, Scenery).bBlockingHit)
        return Failure("passed through");
    // Start and end are the same, so this measures how deep the capsule rests in the scenery; 0.1
    // is allowed for contact.
    if (Scene.Sweep({At, At, Character.GetCapsuleComponent()->GetCollisionShape()}, Scenery).PenetrationDepth > 0.1)
        return Failure("sank in");

    if (Character.GetCharacterMovement()->IsMovingOnGround())
        Runner.GroundSeconds = Now;
    // Only getting more than 20 away from the anchor counts as progress; pacing to and fro within
    // that distance lets the 20 seconds run out.
    if (FVector::Dist(At, Runner.Anchor) > 20)
    {
        Runner.Anchor = At;
        Runner.AnchorSeconds = Now;
    }
    if (Now - Runner.GroundSeconds > 8)
        return Failure("hangs in the air");
    // Random turns can take long to find the way out of a narrow corner.
    if (Now - Runner.AnchorSeconds > 20)
        return Failure("is stuck");
    return testing::AssertionSuccess();
}

class CrowdSoak : public testing::TestWithParam<int32>
{
};

INSTANTIATE_TEST_SUITE_P(AtRate, CrowdSoak, testing::ValuesIn(TestFrameRates), testing::PrintToStringParamName());
} // namespace

// Set KEVRA_SOAK_SECONDS for a longer run.
TEST_P(CrowdSoak, NobodyPassesThroughSinksInOrSticks)
{
    const char* Wanted = std::getenv("KEVRA_SOAK_SECONDS");
    const double Seconds = Wanted ? std::atof(Wanted) : 30;

    FMovementStage Stage(GetParam());
    // The parameter is the seed as well, so each rate has its own ground and choices and repeats
    // them on the next run.
    FRandomStream Random(GetParam());
    BuildArena(Stage.Solid, Random);
    ATestSolid& Lift = *Stage.World.SpawnActor<ATestSolid>(FVector(-1050, 700, -5));
    Lift.AddBox({-200, -200, -500}, {200, 200, 0});

    std::vector<FRunner> Runners;
    for (int32 Index = 0; Index < 24; ++Index)
    {
        const FVector Start(-1250 + Index % 6 * 500, -1150 + Index / 6 * 620, 700);
        Runners.push_back({Stage.World.SpawnActor<ATestCharacter>(Start), Start});
    }

    for (double Now = 0; Now < Seconds; Now = Stage.World.GetTimeSeconds())
    {
        // Starts at -5, where the lift was spawned, and peaks at 295. The box is 500 deep, so its
        // underside stays below zero throughout.
        Lift.SetActorLocationAndRotation({-1050, 700, 145 - 150 * std::cos(Now)}, {0, Now * 20, 0});
        for (FRunner& Runner : Runners)
            if (Now >= Runner.NextChoiceSeconds)
                Choose(Runner, Random, Now);
        Stage.Step();
        for (FRunner& Runner : Runners)
            ASSERT_TRUE(IsSound(Runner, Stage.World));
    }
}
