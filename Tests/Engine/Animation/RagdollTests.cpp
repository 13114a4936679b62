/*
 * Lets a ragdoll, a single ball and a thin prop fall, and checks where they end up and how they
 * get there. The ragdoll falls on stairs given as triangles by AddStairs, and GroundHeight must
 * describe the same stairs, since the expected heights come from it. The prop test alone needs a
 * world, in which it moves a platform under the prop. The tests pass in the frame times
 * themselves, so the speed of the machine plays no part.
 */
#include "Mannequin.h"

#include "Engine/Animation/PhysicsProp.h"
#include "Engine/Animation/Ragdoll.h"
#include "Engine/Core/Random.h"
#include "Engine/World/World.h"

#include <gtest/gtest.h>

namespace
{
constexpr double TreadCm = 30, RiserCm = 18;
constexpr int32 StepCount = 12;

// Level ground at 0, with stairs that rise along X from the origin.
double GroundHeight(double X)
{
    // Rounds up to the step that X is on: 45 gives ceil(1.5) = 2 steps, or 36 cm. The clamp keeps
    // the ground at 0 before the stairs and at 216 beyond them.
    return FMath::Clamp(std::ceil(X / TreadCm), 0, StepCount) * RiserCm;
}

// The box is ignored, and all the stairs are handed over whatever part is asked for.
void AddStairs(const FBox&, FTriangleList& Triangles)
{
    const auto AddStrip = [&](double X0, double Z0, double X1, double Z1) {
        const FVector A(X0, -2000, Z0), B(X0, 2000, Z0), C(X1, 2000, Z1), D(X1, -2000, Z1);
        Triangles.insert(Triangles.end(), {A, B, C, A, C, D});
    };
    AddStrip(-2000, 0, 0, 0);
    for (int32 Step = 0; Step < StepCount; ++Step)
    {
        const double X = Step * TreadCm, Top = (Step + 1) * RiserCm;
        // The riser: both ends have the same X, so the strip stands upright.
        AddStrip(X, Top - RiserCm, X, Top);
        // The last tread runs on to 2000 as a landing, so that a doll that reaches the top does
        // not fall off behind.
        AddStrip(X, Top, Step + 1 < StepCount ? X + TreadCm : 2000, Top);
    }
}

struct FFall
{
    // Returns the seconds until it lay still, or the limit.
    double Run(const FTransform& InPlace, const FVector& Velocity, float FrameSeconds, double LimitSeconds = 8)
    {
        Place = InPlace;
        // Step writes into Pose, so a second Run goes on from the pose in which the first one
        // ended.
        FRagdoll Doll(Figure.Mesh.Skeleton, Figure.Physics, Pose, Place, {.Velocity = Velocity}, AddStairs);
        double Seconds = 0;
        while (Seconds < LimitSeconds && Doll.Step(FrameSeconds, Pose))
            Seconds += FrameSeconds;
        return Seconds;
    }

    FVector GetCenter(const FBodySetup& Body)
    {
        // Reads from left to right: the body within its bone, the bone within the figure, the
        // figure within the world.
        return (Body.Local * Editor.Get(Figure.Find(Body.BoneName)) * Place).Location;
    }

    const FMannequin Figure;
    FPose Pose = Figure.Mesh.Skeleton.ReferencePose;
    // Works on the Pose above, which therefore has to be declared first.
    FComponentSpaceEditor Editor{Figure.Mesh.Skeleton, Pose};
    FTransform Place;
};
} // namespace

TEST(Ragdoll, DroppedOnStairsItComesToRestInOnePieceAboveThem)
{
    FRandomStream Random(1);
    for (const float FramesPerSecond : {20, 30, 60, 144, 240})
        for (const double DropCm : {10, 60, 1500})
        {
            SCOPED_TRACE(testing::Message() << FramesPerSecond << " fps from " << DropCm);
            FFall Fall;
            // 200 is on the seventh step, at 126 cm, and the drop is counted from there.
            const FTransform Place(FRotator(0, Random.FRandRange(0, 360), 0), {200, 0, GroundHeight(200) + DropCm});
            // Less than the limit means that the doll itself came to rest, and was not cut off.
            EXPECT_LT(Fall.Run(Place, Random.VRand().GetSafeNormal2D() * 250, 1 / FramesPerSecond), 8);

            // The pose hangs every bone from its parent, so a joint that had come apart would put a limb off the
            // ground.
            for (const FBodySetup& Body : Fall.Figure.Physics.Bodies)
            {
                const FVector Center = Fall.GetCenter(Body);
                EXPECT_GT(Center.Z, GroundHeight(Center.X)) << Body.BoneName.ToString();
                EXPECT_LT(Center.Z, GroundHeight(Center.X) + 75) << Body.BoneName.ToString();
            }
            for (const char* Knee : {"calf_l", "calf_r"})
            {
                // The shin's direction as the thigh sees it: a straight knee gives 0 for Y, and
                // one bent the right way a negative Y, as the figure faces +Y.
                const FVector Shin = Fall.Pose[Fall.Figure.Find(Knee)].Rotation.RotateVector(FVector::DownVector);
                EXPECT_LT(Shin.Y, 0.2) << "bent forwards";
                EXPECT_LT(FMath::Abs(Shin.X), 0.35) << "bent sideways";
            }
        }
}

TEST(Ragdoll, ItStartsFromItsPoseWithoutAJoltEvenOutsideItsLimits)
{
    FFall Fall;
    const int32 Arm = Fall.Figure.Find("upperarm_l");
    // Well beyond what the joint allows, as the last check of this test shows.
    Fall.Editor.Rotate(Arm, FQuat(FVector::ForwardVector, FMath::DegreesToRadians(120)));
    const FPose Start = Fall.Pose;
    const FTransform MidAir(FVector(-500, 0, 2000));

    // Two steps of a 60th: the second begins at 0.017, just within the limit.
    Fall.Run(MidAir, {}, 1.f / 60, /*LimitSeconds=*/0.02);
    for (size_t Bone = 0; Bone < Start.size(); ++Bone)
        EXPECT_LT(Fall.Pose[Bone].Rotation.AngularDistance(Start[Bone].Rotation), 0.1) << Bone;

    // Still high in the air, so it is the joint and not the ground that brings the arm back within
    // its limit.
    Fall.Run(MidAir, {}, 1.f / 60, /*LimitSeconds=*/0.8);
    EXPECT_LT(FMath::RadiansToDegrees(Fall.Pose[Arm].Rotation.AngularDistance(FQuat::Identity)), 55);
}

TEST(Ragdoll, AnOverlapIsLeftNoFasterThanAllowed)
{
    for (const double Speed : {10, 100})
    {
        FRigidSimulation Simulation(AddStairs, {}, Speed);
        // A ball of radius 50 with its centre at 20 is 30 deep in the ground. In a tenth of a
        // second at 100 cm a second it may rise by 10, to 30, and not jump out at once.
        Simulation.AddBody({.Radius = 50}, FTransform(FVector(-500, 0, 20)), {});
        Simulation.Step(0.1f);
        EXPECT_NEAR(Simulation.GetBodyTransform(0).Location.Z, 20 + Speed / 10, Speed / 50);
    }
}

TEST(PhysicsProp, AThinPropLandsOnAPlatformRidesItAndFallsWhenItGoes)
{
    UWorld World;
    World.BeginPlay();
    const auto Run = [&](
                         int32 Frames, const std::function<void()>& EachFrame = [] {}) {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            EachFrame();
            World.Tick(1.f / 60);
        }
    };
    const UStaticMesh* Cube = LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube");
    auto* Platform = World.SpawnActor<AStaticMeshActor>(FTransform(FQuat(), {0, 0, -50}, {20, 20, 1}));
    Platform->GetStaticMeshComponent()->SetStaticMesh(Cube);
    // The prop is 2 cm thick. After a fall of 8 m it covers some 20 cm in a frame, so it could
    // pass the surface between two steps.
    auto* Prop = World.SpawnActor<APhysicsProp>(FTransform(FQuat(), {0, 0, 800}, {0.2, 0.1, 0.02}));
    Prop->Launch(*Cube, {100, 0, 0}, {1, 2, 0});

    Run(240);
    // The platform's top is at 0, so a prop that lies flat has its centre 1 cm above it.
    EXPECT_NEAR(Prop->GetActorLocation().Z, 1, 0.5);
    EXPECT_GT(Prop->GetActorLocation().X, 80);

    // 60 frames of 4 cm lift the platform by 240, and the prop with it.
    Run(60, [&] { Platform->SetActorLocation(Platform->GetActorLocation() + FVector(0, 0, 4)); });
    EXPECT_NEAR(Prop->GetActorLocation().Z, 241, 1);

    // A second of quiet, after which the vanishing platform has to set a resting prop moving
    // again.
    Run(60);
    Platform->Destroy();
    Run(30);
    // Half a second of free fall is about 122 cm, which would bring it from 241 to about 119.
    EXPECT_LT(Prop->GetActorLocation().Z, 150);
}
