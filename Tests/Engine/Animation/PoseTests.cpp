/*
 * Checks how a pose is made and how it is read back: from clips, from two-bone IK, from a
 * snapshot, and through a skeletal mesh component with its sockets and bodies. The first kind
 * needs no more than a mannequin, the second a world that has begun play. Small anim instances
 * count their evaluations, which shows when the component works out a pose and when it reuses one.
 * The expected places are sums of the mannequin's bone offsets, so a change to the figure moves
 * them.
 */
#include "Mannequin.h"

#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/Assets/AnimSequence.h"
#include "Engine/World/World.h"

#include <gtest/gtest.h>

namespace
{
// Raises the pelvis by 100 cm a second.
struct FRising : UAnimInstance
{
    void NativeUpdateAnimation(float DeltaSeconds) override { Seconds += DeltaSeconds; }
    void Evaluate(FClipSampler& Sampler, FPose& OutPose) override
    {
        // Without a clip this gives the reference pose, so the rise below is added to a fresh pose
        // each time and does not pile up.
        Sampler.Sample(nullptr, 0, OutPose);
        // Bone 1 is the pelvis, the first one added after the root.
        OutPose[1].Location.Z += 100 * Seconds;
        ++Evaluations;
    }

    double Seconds = 0;
    int32 Evaluations = 0;
};

struct SkeletalMesh : testing::Test
{
    SkeletalMesh()
    {
        World.BeginPlay();
        Mesh.SetSkeletalMesh(&Figure.Mesh);
    }

    // The order matters: Actor comes out of World and Mesh out of Actor, and Figure, whose mesh
    // the component uses, has to outlive them.
    const FMannequin Figure;
    UWorld World;
    ASkeletalMeshActor& Actor = *World.SpawnActor<ASkeletalMeshActor>(FVector(1000, 0, 0));
    USkeletalMeshComponent& Mesh = *Actor.GetSkeletalMeshComponent();
};
} // namespace

TEST(Pose, AClipIsSampledBetweenUnevenKeysAndLeavesTheRestAtTheReferencePose)
{
    const FMannequin Figure;
    UAnimSequence Clip;
    Clip.LengthSeconds = 2;
    // The skeleton has no bone "tail", so that track must do nothing, while "HEAD" must find the
    // bone "head" in spite of its case.
    Clip.Tracks = {{"tail", {{0}, {{9, 9, 9}}}},
                   {"HEAD",
                    {{0, 0.1f, 0.2f, 2}, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {38, 0, 0}}},
                    {},
                    {{0, 1}, {FVector(1), FVector(0)}, /*bStepped=*/true}}};
    FClipSampler Sampler(Figure.Mesh.Skeleton);
    FPose Pose;

    // 0.15 lies midway between the keys at 0.1 and 0.2, which gives 15; 1.1 lies midway in the
    // last gap of 1.8 seconds, which gives 20 + 18 / 2 = 29. A time before the start, or NAN,
    // gives the first key, and one past the end the last. The stepped scale stays at 1 until its
    // key at 1 second and then jumps to 0.
    const struct
    {
        double Seconds, X, Scale;
    } Cases[] = {{-1, 0, 1}, {0.15, 15, 1}, {0.3, 21, 1}, {1.1, 29, 0}, {5, 38, 0}, {NAN, 0, 1}};
    for (const auto& Case : Cases)
    {
        Sampler.Sample(&Clip, Case.Seconds, Pose);
        EXPECT_NEAR(Pose[Figure.Find("head")].Location.X, Case.X, 1e-4) << Case.Seconds;
        EXPECT_EQ(Pose[Figure.Find("head")].Scale.X, Case.Scale) << Case.Seconds;
        // The clip has no track for the pelvis.
        EXPECT_EQ(Pose[1], Figure.Mesh.Skeleton.ReferencePose[1]);
    }
    // Two rounds of 2 seconds are taken off, which leaves 0.15 and so the same 15 as above.
    Sampler.SampleLooping(&Clip, 4.15, Pose);
    EXPECT_NEAR(Pose[Figure.Find("head")].Location.X, 15, 1e-4);
}

TEST(Pose, TwoBoneIKReachesWithoutStretchingAndBendsTowardsThePole)
{
    const FMannequin Figure;
    const int32 Thigh = Figure.Find("thigh_l"), Calf = Figure.Find("calf_l"), Foot = Figure.Find("foot_l");
    // The hip is at a height of 96 - 4 = 92 and the leg is 43 + 43 = 86 long. The last target lies
    // 142 below the hip, out of reach, so the foot stops at 92 - 86 = 6.
    const struct
    {
        FVector Target, Reached;
    } Cases[] = {{{10, 15, 40}, {10, 15, 40}}, {{30, -20, 30}, {30, -20, 30}}, {{10, 0, -50}, {10, 0, 6}}};
    for (const auto& Case : Cases)
    {
        FPose Pose = Figure.Mesh.Skeleton.ReferencePose;
        FComponentSpaceEditor Editor(Figure.Mesh.Skeleton, Pose);
        Editor.SolveTwoBoneIK(Thigh, Calf, Foot, Case.Target, {10, 100, 50});
        EXPECT_TRUE(Editor.GetLocation(Foot).Equals(Case.Reached, 0.01));
        // Thigh and calf are equally long, so a knee that bends towards the pole, which is in
        // front, lies no further back than the middle between hip and foot.
        EXPECT_GE(Editor.GetLocation(Calf).Y, Case.Reached.Y / 2 - 0.01);
        // The foot keeps its direction though the bones above it have turned.
        EXPECT_LT(Editor.GetRotation(Foot).AngularDistance(FQuat::Identity), 1e-4);
    }
}

TEST(Pose, ASnapshotFitsAnotherSkeletonByName)
{
    const FMannequin Figure;
    // One bone that the skeleton has and one that it lacks: the latter is dropped, and bones that
    // the snapshot does not name stay at the reference pose.
    const FPose Pose = FPoseSnapshot{{"head", "tail"}, {FTransform(FVector(7)), FTransform(FVector(9))}}.ToSkeleton(
        Figure.Mesh.Skeleton);
    EXPECT_EQ(Pose[Figure.Find("head")].Location, FVector(7));
    EXPECT_EQ(Pose[1], Figure.Mesh.Skeleton.ReferencePose[1]);
}

TEST_F(SkeletalMesh, WhatHangsFromASocketFollowsThePoseWhichIsWorkedOutOnlyWhenAskedFor)
{
    const FRising* Anim = Mesh.SetAnimInstanceClass<FRising>();
    const auto* Hat = Actor.CreateComponent<USceneComponent>("Hat", &Mesh, "hat");
    // The height is the sum down the chain: pelvis 96, spine 18, head 44 and socket 20.
    EXPECT_TRUE(Hat->GetComponentLocation().Equals({1000, 0, 178}));

    // Nothing asks for the pose between the ticks. After 0.25 seconds the pelvis has risen by 25,
    // and everything above it too. The query before the ticks cost one evaluation, and the two
    // after them share the second.
    World.Tick(0.125f);
    World.Tick(0.125f);
    EXPECT_TRUE(Hat->GetComponentLocation().Equals({1000, 0, 203}));
    EXPECT_TRUE(Mesh.GetSocketLocation("pelvis").Equals({1000, 0, 121}));
    EXPECT_EQ(Anim->Evaluations, 2);

    // Nothing draws the mesh here, so the next tick must leave the instance's time alone.
    Mesh.VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
    World.Tick(0.125f);
    EXPECT_EQ(Anim->Seconds, 0.25);
}

TEST(Pose, ADedicatedServerWorksOutTheBodiesBonesAloneUntilAnotherIsAskedFor)
{
    // A clip that lifts the head, which bears a body, and bends a finger, which bears none.
    FMannequin Figure;
    const int32 Finger =
        Figure.Mesh.Skeleton.AddBone("finger_l", Figure.Find("lowerarm_l"), FTransform(FVector(0, 0, -32)));
    // The mannequin sized this for its own bones, and the finger makes one more.
    Figure.Mesh.InverseBindPose.resize(Figure.Mesh.Skeleton.Num());
    UAnimSequence Clip;
    Clip.LengthSeconds = 1;
    const FQuat Bend(FVector::ForwardVector, 0.5);
    Clip.Tracks = {{"head", {{0, 1}, {{0, 0, 44}, {0, 0, 54}}}}, {"finger_l", {}, {{0, 1}, {FQuat::Identity, Bend}}}};
    struct FPlaying : UAnimInstance
    {
        void NativeUpdateAnimation(float DeltaSeconds) override { Seconds += DeltaSeconds; }
        void Evaluate(FClipSampler& Sampler, FPose& OutPose) override
        {
            Sampler.Sample(Clip, Seconds, OutPose);
            ++Evaluations;
        }
        const UAnimSequence* Clip = nullptr;
        double Seconds = 0;
        int32 Evaluations = 0;
    };

    std::vector<FTransform> Seen[2];
    for (const ENetMode Mode : {NM_Standalone, NM_DedicatedServer})
    {
        UWorld World(Mode);
        World.BeginPlay();
        USkeletalMeshComponent& Mesh = *World.SpawnActor<ASkeletalMeshActor>()->GetSkeletalMeshComponent();
        Mesh.SetSkeletalMesh(&Figure.Mesh);
        FPlaying* Anim = Mesh.SetAnimInstanceClass<FPlaying>();
        Anim->Clip = &Clip;
        World.Tick(0.5f);

        const FTransform Head = Mesh.GetBoneTransform(Figure.Find("head"));
        EXPECT_EQ(Anim->Evaluations, 1);
        EXPECT_EQ(Mesh.GetBoneTransform(Figure.Find("head")), Head);
        Seen[Mode == NM_DedicatedServer] = {Head, Mesh.GetBoneTransform(Finger), Mesh.GetSocketTransform("hat")};
        // On the server the first evaluation covered the bones that the bodies need, so the finger
        // takes a second one. Standalone had the whole pose from the start.
        EXPECT_EQ(Anim->Evaluations, Mode == NM_DedicatedServer ? 2 : 1) << "the finger needs the whole pose";
        EXPECT_EQ(Mesh.GetBoneTransform(Figure.Find("head")), Head);
        EXPECT_EQ(Anim->Evaluations, Mode == NM_DedicatedServer ? 2 : 1);
    }
    // The shortcut on the server must not change where anything is.
    EXPECT_EQ(Seen[0], Seen[1]);
    // Halfway through the clip the head is at 49, midway between 44 and 54; the finger likewise
    // has half of its 0.5 radians.
    EXPECT_NEAR(Seen[1][0].Location.Z, 96 + 18 + 49, 1e-9);
    EXPECT_NEAR(Seen[1][1].Rotation.AngularDistance(FQuat::Identity), 0.25, 0.01)
        << "the finger bends on the server too";
}

TEST_F(SkeletalMesh, ALineHitsTheNearestBodyAndNamesItsBone)
{
    // The head's capsule has a radius of 10, so a line from 100 away meets it after 90. The calves
    // stand 10 to either side with a radius of 6: from 100 away the nearer one is met at 16 from
    // the middle, after 84. The last line passes through the gap between them.
    const struct
    {
        FVector Start, End;
        FName Bone;
        double Distance;
    } Cases[] = {
        {{1000, 100, 165}, {1000, -100, 165}, "head", 90},
        {{1100, 0, 30}, {900, 0, 30}, "calf_l", 84},
        {{900, 0, 30}, {1100, 0, 30}, "calf_r", 84},
        {{1000, 100, 30}, {1000, -100, 30}, NAME_None, 0},
    };
    for (const auto& Case : Cases)
    {
        FHitResult Hit;
        EXPECT_EQ(Mesh.LineTraceComponent(Hit, Case.Start, Case.End), !Case.Bone.IsNone());
        // A miss must leave the result without a bone and with a distance of 0.
        EXPECT_EQ(Hit.BoneName.ToString(), Case.Bone.ToString());
        EXPECT_NEAR(Hit.Distance, Case.Distance, 0.01);
    }
}
