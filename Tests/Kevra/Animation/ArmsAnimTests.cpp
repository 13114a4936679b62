/*
 * Checks the arms seen in first person: how they lag behind the view, line up the sights, kick
 * with recoil, and which clips they play. A test sets the Subject of a figure, runs it for some
 * time and reads the computed Inputs or a bone. What happens depends on the frames before, so the
 * first Run after construction sets the starting point from which later changes of view or weapon
 * are judged. One test also puts a content folder of its own in place of the shipped one to show
 * that a new clip is picked up by its name.
 */
#include "Engine/Core/Files.h"
#include "Figure.h"
#include "Support/Engine/Sandbox.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Where the right hand of a hunter's arms is after he has run with the Kar98k for a while.
FVector GetHandOfRunner(double Speed)
{
    FFigure Arms(FFigure::HunterArms);
    Arms.Subject.WeaponArtName = "Kar98k";
    Arms.Subject.Velocity = {Speed, 0, 0};
    Arms.Run(0.5);
    return Arms.Bone("hand_r");
}

// The shipped content, and one arm clip more, made of another under a new name.
void AddArmClip(const FSandbox& Sandbox, const std::string& Name, const std::string& MadeOf)
{
    namespace fs = std::filesystem;
    const fs::path Shipped = Paths::ContentDir(), Own = Sandbox.GetPath() + "/Content";
    const fs::path Anims = "Art/FP/Anims";
    // Walks down from the content root through Art and FP. At each level the folder on the path
    // becomes a real directory and its siblings are linked. Linking a folder on the path itself
    // would make the new clip land in the shipped content.
    for (fs::path Folder; const fs::path& Part : Anims)
    {
        fs::create_directories(Own / Folder);
        for (const fs::directory_entry& Entry : fs::directory_iterator(Shipped / Folder))
            if (Entry.path().filename() != Part)
                fs::create_symlink(Entry.path(), Own / Folder / Entry.path().filename());
        Folder /= Part;
    }
    fs::create_directories(Own / Anims);
    for (const fs::directory_entry& Entry : fs::directory_iterator(Shipped / Anims))
        fs::create_symlink(Entry.path(), Own / Anims / Entry.path().filename());
    // Name must not be that of a shipped clip: its link would already be there, and copy_file
    // fails on an existing target.
    fs::copy_file(Shipped / Anims / (MadeOf + ".glb"), Own / Anims / (Name + ".glb"));
    Sandbox.UseAsProject();
}
} // namespace

TEST(Anim, TheArmsTrailATurningViewButNotTheFirstFrame)
{
    for (const float Aim : {0, 1})
    {
        FFigure Arms(FFigure::HunterArms);
        Arms.Subject.AimAlpha = Aim;
        Arms.Subject.ViewRotation.Yaw = 170;
        Arms.Run(FFigure::FrameSeconds);
        // The view starts at a yaw of 170, yet the first frame must not count that as a turn from
        // zero.
        EXPECT_EQ(Arms.Inputs().ArmRotation, FRotator());

        for (int32 Frame = 0; Frame < 120; ++Frame)
        {
            // Turning up from 170, the view soon passes 180 and wraps to -180. The lag must take
            // the short way across that seam, or the arms would swing round the wrong way.
            Arms.Subject.ViewRotation.Yaw =
                FMath::UnwindDegrees(Arms.Subject.ViewRotation.Yaw + 200 * FFigure::FrameSeconds);
            Arms.Run(FFigure::FrameSeconds);
        }
        // After a long steady turn the lag has settled: 2 degrees and an offset of 6 from the hip,
        // but just 0.3 degrees and no offset when aiming.
        EXPECT_NEAR(Arms.Inputs().ArmRotation.Yaw, Aim ? -0.3 : -2, 0.01);
        EXPECT_NEAR(Arms.Inputs().ArmOffset.X, Aim ? 0 : 6, 0.01);
    }
}

TEST(Anim, TheSightsStayOnTheLineOfFireCrouchedAndProne)
{
    for (const float Prone : {0, 1})
    {
        FFigure Arms(FFigure::HunterArms);
        Arms.Subject.AimAlpha = 1;
        Arms.Subject.bCrouched = true;
        Arms.Subject.ProneAlpha = Prone;
        Arms.Run(1);
        // Crouching or lying down may shift the arms at the hip, but with full aim any offset
        // would move the sights off the line of fire.
        EXPECT_NEAR(Arms.Inputs().ArmOffset.Size(), 0, 0.01) << Prone;
    }
}

TEST(Anim, RecoilStacksToThreeKicksAndSparesZombies)
{
    const struct
    {
        FFigure::EKind Kind;
        float Aim;
        // Five shots follow on successive frames, but the pitch stops at three kicks of 1.4
        // degrees: 4.2 from the hip, and 2.31 when aiming scales it by 0.55. The tolerance is a
        // share of the peak, so for the zombie it is zero and the pitch must be exactly zero.
        double PeakPitch;
    } Cases[] = {
        {FFigure::HunterArms, 0, 3 * 1.4}, {FFigure::HunterArms, 1, 3 * 1.4 * 0.55}, {FFigure::ZombieArms, 0, 0}};
    for (const auto& Case : Cases)
    {
        FFigure Arms(Case.Kind);
        Arms.Subject.AimAlpha = Case.Aim;
        Arms.Run(0.1);
        for (int32 Shot = 0; Shot < 5; ++Shot)
        {
            Arms.Anim->PlayAction(EVornAnimAction::Fire, -1);
            Arms.Run(FFigure::FrameSeconds);
        }
        EXPECT_NEAR(Arms.Inputs().ArmRotation.Pitch, Case.PeakPitch, Case.PeakPitch * 0.06);
    }
}

TEST(Anim, AReloadAfterAnAimedShotPlaysOnTheHipPose)
{
    FFigure Arms(FFigure::HunterArms);
    Arms.Subject.WeaponArtName = "Kar98k";
    Arms.Subject.AimAlpha = 1;
    Arms.Run(0.1);
    Arms.Anim->PlayAction(EVornAnimAction::Fire, -1);
    EXPECT_TRUE(Arms.Inputs().Action.IsAimed());

    // The shot was marked as aimed when it started. The reload has to decide afresh from the
    // lowered aim and not take over that mark.
    Arms.Subject.AimAlpha = 0;
    Arms.Anim->PlayAction(EVornAnimAction::Reload, 2);
    Arms.Run(1);
    EXPECT_FALSE(Arms.Inputs().Action.IsAimed());
    // The clip is stretched or squeezed to fill the 2 seconds asked for, so after 1 second it
    // stands at half its own length, whatever that is.
    EXPECT_NEAR(Arms.Inputs().Action.GetTime(), Arms.Inputs().Clips.ReloadClip->GetPlayLength() / 2, 0.01);
}

TEST(Anim, EveryWeaponButTheFirstIsBroughtUpWithItsEquipClip)
{
    FFigure Arms(FFigure::HunterArms);
    Arms.Subject.WeaponArtName = "Kar98k";
    Arms.Run(0.05);
    // The weapon a figure starts with counts as already in hand; it takes a change of name to
    // start the equip clip.
    EXPECT_FALSE(Arms.Inputs().Action.GetClip());

    Arms.Subject.WeaponArtName = "SMG";
    Arms.Run(FFigure::FrameSeconds);
    ASSERT_TRUE(Arms.Inputs().Action.GetClip());
    EXPECT_EQ(Arms.Inputs().Action.GetClip()->GetName(), "FP_Hunter_Equip");
    // Full weight on the very first frame: a blend would show the new weapon in the old pose for a
    // moment.
    EXPECT_EQ(Arms.Inputs().Action.GetWeight(), 1);
}

TEST(Anim, ASprintClipThatAnArtistAddsTakesOverTheArmsOfARunner)
{
    // Measured before the sandbox becomes the project, so both positions come from the shipped
    // clips.
    const FVector Running = GetHandOfRunner(480), Walking = GetHandOfRunner(250);
    const FSandbox Sandbox;
    AddArmClip(Sandbox, "FP_Hunter_Kar98k_Sprint", "FP_Hunter_Kar98k_Reload");
    // The reload clip serves as the sprint because it holds the hand somewhere clearly different.
    // At 250 the figure does not sprint, so the added clip must leave its hand where it was.
    EXPECT_GT(FVector::Dist(GetHandOfRunner(480), Running), 3);
    EXPECT_LT(FVector::Dist(GetHandOfRunner(250), Walking), 0.01);
}

TEST(Anim, AHunterSwingsTheGenericBashWhateverHeHolds)
{
    for (const FFigure::EKind Kind : {FFigure::Hunter, FFigure::HunterArms})
        for (const char* Weapon : {"Kar98k", "Knife"})
        {
            FFigure Figure(Kind);
            Figure.Subject.WeaponArtName = Weapon;
            Figure.Run(0.05);
            Figure.Anim->PlayAction(EVornAnimAction::Melee, -1);
            ASSERT_TRUE(Figure.Inputs().Action.GetClip()) << Weapon;
            // The body and the arms each have a bash of their own, but neither name contains the
            // weapon.
            EXPECT_EQ(Figure.Inputs().Action.GetClip()->GetName(),
                      Kind == FFigure::Hunter ? "A_Hunter_Melee" : "FP_Hunter_Melee")
                << Weapon;
        }
}
