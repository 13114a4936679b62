/*
 * Follows a corpse from the pose of the dying figure through its death clip to a limp body that
 * lies on the ground and is then removed. Kill spawns the corpse in the figure's own world, so
 * running the figure also moves the corpse on. The tests look at the chosen clip, at the moment
 * when physics takes over and at where the body ends up.
 */
#include "Figure.h"

#include "Animation/VornCorpse.h"
#include "Animation/VornCorpseAnimInstance.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Core/Random.h"
#include "Game/VornGameMode.h"

#include <gtest/gtest.h>

namespace
{
USkeletalMeshComponent& Kill(FFigure& Figure, FVornDyingBody Body)
{
    // The caller describes how the figure died; the mesh is filled in here, so that the corpse can
    // start from the pose which that figure has now.
    Body.Mesh = &Figure.Mesh;
    return *VornCorpse::Spawn(Figure.World, Figure.Subject.bZombieTeam, Figure.Mesh.GetComponentTransform(), Body)
                ->GetSkeletalMeshComponent();
}

const UAnimSequence* GetDeathClip(const USkeletalMeshComponent& Corpse)
{
    return Cast<UVornCorpseAnimInstance>(Corpse.GetAnimInstance())->Death;
}
} // namespace

TEST(Anim, ACorpseStartsInThePoseItDiedInAndGoesLimpSoonerTheLowerItWas)
{
    const struct
    {
        bool bCrouched, bProne;
        double LimpAfter;
    } Cases[] = {{false, false, 0.3}, {true, false, 0.18}, {true, true, 0.05}};
    for (const auto& Case : Cases)
    {
        FFigure Figure;
        Figure.Subject.bCrouched = Case.bCrouched;
        Figure.Subject.ProneAlpha = Case.bProne;
        Figure.Run(0.3);
        const USkeletalMeshComponent& Corpse = Kill(Figure, {.bCrouched = Case.bCrouched, .bProne = Case.bProne});
        // Compared before any time passes, since afterwards the corpse and the figure move apart.
        // A prone body has no death clip, as it has nowhere to fall.
        EXPECT_TRUE(Corpse.GetBoneLocation("hand_l").Equals(Figure.Bone("hand_l")));
        EXPECT_EQ(GetDeathClip(Corpse) == nullptr, Case.bProne);

        // Checks 0.02 seconds either side of the expected moment: a standing body still follows
        // its clip at 0.28 and is limp at 0.32.
        Figure.Run(Case.LimpAfter - 0.02);
        EXPECT_FALSE(Corpse.IsSimulatingPhysics());
        Figure.Run(0.04);
        EXPECT_TRUE(Corpse.IsSimulatingPhysics());
    }
}

TEST(Anim, ARunnerFallsForwardsAndAnArmedZombieDiesLikeAHunter)
{
    FFigure Zombie(FFigure::Zombie);
    for (const bool bArmed : {false, true})
    {
        // The forward velocity picks the fall to the front, and bArmed alone decides whether the
        // zombie's or the hunter's clip is used.
        const UAnimSequence* Clip = GetDeathClip(Kill(Zombie, {.Velocity = {480, 0, 0}, .bArmed = bArmed}));
        ASSERT_TRUE(Clip);
        EXPECT_EQ(Clip->GetName(), bArmed ? "A_Hunter_Death_F" : "A_Zombie_Death_F");
    }
}

TEST(Anim, ACorpseEndsUpLyingOnTheGroundAndIsThenClearedAway)
{
    // A fixed seed makes random choices repeat from run to run.
    FMath::RandInit(1);
    for (const FFigure::EKind Kind : {FFigure::Hunter, FFigure::Zombie})
    {
        FFigure Figure(Kind);
        Figure.AddBlock({{-2000, -2000, -100}, {2000, 2000, 0}});
        Figure.Run(0.1);
        // Held weakly, because the corpse is destroyed during the test and the last check has to
        // notice that.
        const TWeakObjectPtr Corpse = &Kill(Figure, {.Velocity = {300, 0, 0}});
        Figure.Run(5);
        for (const FBodySetup& Body : Corpse->GetPhysicsAsset()->Bodies)
        {
            // Puts the body's local offset on top of its bone to get its height in the world.
            // Above 0 it has not sunk into the block, and below 55 it is not left standing.
            const double Height = (Body.Local * Corpse->GetSocketTransform(Body.BoneName)).Location.Z;
            EXPECT_GT(Height, 0) << Body.BoneName.ToString();
            EXPECT_LT(Height, 55) << Body.BoneName.ToString();
        }
        Figure.Run(3.1);
        EXPECT_FALSE(Corpse);
    }
}

TEST(Anim, ADedicatedServerSpawnsNoCorpse)
{
    UWorld World(NM_DedicatedServer);
    AVornGameMode::SpawnCorpse(World, /*bZombie=*/true, {}, {});
    // Looks for actors of any kind, so the new world must have none of its own either.
    EXPECT_TRUE(World.GetActors<AActor>().empty());
}
