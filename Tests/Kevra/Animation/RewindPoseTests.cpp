#include "Animation/VornAnimInstance.h"
#include "Engine/Animation/SkeletalMeshActor.h"
#include "Engine/World/World.h"
#include "LagComp/VornLagCompHistory.h"

#include <gtest/gtest.h>

namespace
{
struct FCountingAnimInstance : UVornAnimInstance
{
    void BuildPose(FVornAnimInstanceProxy& Builder, FPose& OutPose) const override
    {
        ++Evaluations;
        UVornAnimInstance::BuildPose(Builder, OutPose);
    }

    mutable int32 Evaluations = 0;
};

// A rewind blends two samples, which may move a bone by a rounding error even at either end.
void ExpectSameBones(const std::vector<FTransform>& Bones, const std::vector<FTransform>& Expected)
{
    ASSERT_EQ(Bones.size(), Expected.size());
    for (size_t Slot = 0; Slot < Bones.size(); ++Slot)
    {
        EXPECT_TRUE(Bones[Slot].Location.Equals(Expected[Slot].Location, 1e-9)) << Slot;
        EXPECT_LT(Bones[Slot].Rotation.AngularDistance(Expected[Slot].Rotation), 1e-7) << Slot;
    }
}

// A hunter running on a dedicated server.
struct FServerFigure
{
    FServerFigure()
    {
        World.BeginPlay();
        Mesh.SetSkeletalMesh(LoadAsset<USkeletalMesh>("/Game/Art/Hunter/SK_Hunter"));
        Anim = Mesh.SetAnimInstanceClass<FCountingAnimInstance>();
        Subject.Velocity = {400, 0, 0};
    }

    void Advance(double Seconds)
    {
        Anim->Advance(Subject, Seconds);
        Mesh.GetOwner()->SetActorLocation(Mesh.GetOwner()->GetActorLocation() + Subject.Velocity * Seconds);
        World.Tick(static_cast<float>(Seconds));
    }

    UWorld World{NM_DedicatedServer};
    USkeletalMeshComponent& Mesh = *World.SpawnActor<ASkeletalMeshActor>()->GetSkeletalMeshComponent();
    FCountingAnimInstance* Anim = nullptr;
    FVornAnimSubject Subject;
};
} // namespace

// One figure keeps its poses in the history; its twin, which lives the same frames, is asked for its bones at once.
TEST(Anim, TheHistoryWorksOutAPoseOnlyWhenAShotNeedsItAndAsItStoodThen)
{
    constexpr double FrameSeconds = 1.0 / 30;
    FServerFigure Kept, Asked;
    FVornLagCompHistory History;
    std::vector<std::vector<FTransform>> Seen;
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        for (FServerFigure* Figure : {&Kept, &Asked})
            Figure->Advance(FrameSeconds);
        History.AddSample(Frame * FrameSeconds, Kept.Mesh.GetComponentTransform(), 90);
        History.CaptureBones(Kept.Mesh);
        Seen.emplace_back();
        for (const FVornHitShape& Shape : History.GetShapes())
            Seen.back().push_back(Asked.Mesh.GetBoneTransform(Asked.Mesh.GetBoneIndex(Shape.Body.BoneName)));
        // A pose once worked out goes with its sample, and its memory serves a later one.
        if (Frame == 4)
            ExpectSameBones(History.GetBonesAt(3 * FrameSeconds), Seen[3]);
        // Other clips, for poses that fill the memory of earlier ones.
        if (Frame == 26)
            for (FServerFigure* Figure : {&Kept, &Asked})
                Figure->Subject = {.bZombieTeam = true, .bArmed = false, .Velocity = Figure->Subject.Velocity};
        // A shot after the bones were taken shows at the next frame, whenever the pose is worked out.
        if (Frame == 21 || Frame == 23 || Frame == 29)
            for (FServerFigure* Figure : {&Kept, &Asked})
                Figure->Anim->PlayAction(EVornAnimAction::Fire, 0.3f);
    }
    ASSERT_FALSE(History.GetShapes().empty());
    EXPECT_EQ(Kept.Anim->Evaluations, 2);

    // Each rewind works out the two samples around its time, the newest only itself.
    for (const int32 Frame : {20, 23, 29})
        ExpectSameBones(History.GetBonesAt(Frame * FrameSeconds), Seen[Frame]);
    EXPECT_EQ(Kept.Anim->Evaluations, 7);
    EXPECT_EQ(Kept.Mesh.GetBoneTransform(Kept.Mesh.GetBoneIndex("head")),
              Asked.Mesh.GetBoneTransform(Asked.Mesh.GetBoneIndex("head")));
    EXPECT_EQ(Kept.Anim->Evaluations, 7) << "the present pose was worked out for the shot already";
    EXPECT_GT(FVector::Dist(Seen[23][0].Location, Seen[24][0].Location), 1);

    // A new skin takes new shapes; what was kept is still placed as it stood.
    Kept.Mesh.SetSkeletalMesh(LoadAsset<USkeletalMesh>("/Game/Art/Zombie/SK_Zombie"));
    History.AddSample(30 * FrameSeconds, Kept.Mesh.GetComponentTransform(), 90);
    History.CaptureBones(Kept.Mesh);
    ExpectSameBones(History.GetBonesAt(22 * FrameSeconds), Seen[22]);
}

// Most of what a pose is made from holds for many frames together, and kept poses share it while it does; a lean, a
// change of that part alone, shows from its own frame on.
TEST(Anim, AKeptPoseShowsALeanFromTheFrameItCameIn)
{
    constexpr double FrameSeconds = 1.0 / 30;
    FServerFigure Kept, Asked;
    FVornLagCompHistory History;
    std::vector<std::vector<FTransform>> Seen;
    for (int32 Frame = 0; Frame < 12; ++Frame)
        for (FServerFigure* Figure : {&Kept, &Asked})
        {
            Figure->Subject.Velocity = FVector::ZeroVector;
            Figure->Subject.LeanAlpha = Frame < 6 ? 0 : 1;
            Figure->Advance(FrameSeconds);
            if (Figure == &Kept)
            {
                History.AddSample(Frame * FrameSeconds, Kept.Mesh.GetComponentTransform(), 90);
                History.CaptureBones(Kept.Mesh);
                continue;
            }
            Seen.emplace_back();
            for (const FVornHitShape& Shape : History.GetShapes())
                Seen.back().push_back(Asked.Mesh.GetBoneTransform(Asked.Mesh.GetBoneIndex(Shape.Body.BoneName)));
        }
    ASSERT_FALSE(History.GetShapes().empty());
    for (const int32 Frame : {4, 5, 6, 7, 11})
        ExpectSameBones(History.GetBonesAt(Frame * FrameSeconds), Seen[Frame]);
    const auto Moved = [&](int32 Frame) {
        double Most = 0;
        for (size_t Slot = 0; Slot < Seen[Frame].size(); ++Slot)
            Most = FMath::Max(Most, FVector::Dist(Seen[Frame][Slot].Location, Seen[Frame - 1][Slot].Location));
        return Most;
    };
    EXPECT_GT(Moved(6), 1 + Moved(5)) << "the lean moves the body";
}
