#include "Figure.h"

#include <gtest/gtest.h>

TEST(Anim, TheArmsTrailATurningViewButNotTheFirstFrame)
{
    for (const float Aim : {0, 1})
    {
        FFigure Arms(FFigure::HunterArms);
        Arms.Subject.AimAlpha = Aim;
        Arms.Subject.ViewRotation.Yaw = 170;
        Arms.Run(FFigure::FrameSeconds);
        EXPECT_EQ(Arms.Inputs().ArmRotation, FRotator());

        for (int32 Frame = 0; Frame < 120; ++Frame)
        {
            Arms.Subject.ViewRotation.Yaw =
                FMath::UnwindDegrees(Arms.Subject.ViewRotation.Yaw + 200 * FFigure::FrameSeconds);
            Arms.Run(FFigure::FrameSeconds);
        }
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
        EXPECT_NEAR(Arms.Inputs().ArmOffset.Size(), 0, 0.01) << Prone;
    }
}

TEST(Anim, RecoilStacksToThreeKicksAndSparesZombies)
{
    const struct
    {
        FFigure::EKind Kind;
        float Aim;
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

    Arms.Subject.AimAlpha = 0;
    Arms.Anim->PlayAction(EVornAnimAction::Reload, 2);
    Arms.Run(1);
    EXPECT_FALSE(Arms.Inputs().Action.IsAimed());
    EXPECT_NEAR(Arms.Inputs().Action.GetTime(), Arms.Inputs().Clips.ReloadClip->GetPlayLength() / 2, 0.01);
}

TEST(Anim, EveryWeaponButTheFirstIsBroughtUpWithItsEquipClip)
{
    FFigure Arms(FFigure::HunterArms);
    Arms.Subject.WeaponArtName = "Kar98k";
    Arms.Run(0.05);
    EXPECT_FALSE(Arms.Inputs().Action.GetClip());

    Arms.Subject.WeaponArtName = "SMG";
    Arms.Run(FFigure::FrameSeconds);
    ASSERT_TRUE(Arms.Inputs().Action.GetClip());
    EXPECT_EQ(Arms.Inputs().Action.GetClip()->GetName(), "FP_Hunter_Equip");
    EXPECT_EQ(Arms.Inputs().Action.GetWeight(), 1);
}
