/*
 * Checks the whole body of hunters and zombies: stance, gait, aim, turning on the spot, jumps,
 * ladders, footing, hit reactions and the choice of clips. Each test describes a state through the
 * Subject of a figure, lets time pass with Run and then measures bones or reads Inputs. The figure
 * is animated on the spot: a velocity in Subject drives the clips but does not carry the mesh
 * along. Many checks compare with an earlier reading or a second figure, so the order of readings
 * and runs matters.
 */
#include "Figure.h"

#include <gtest/gtest.h>

TEST(Anim, EachStanceHasTheHeadAtItsHeight)
{
    const struct
    {
        FFigure::EKind Kind;
        bool bCrouched;
        float ProneAlpha;
        double Low, High;
    } Cases[] = {{FFigure::Hunter, false, 0, 145, 185}, {FFigure::Hunter, true, 0, 85, 135},
                 {FFigure::Hunter, true, 1, 5, 60},     {FFigure::Zombie, false, 0, 135, 185},
                 {FFigure::Zombie, true, 0, 75, 135},   {FFigure::Zombie, true, 1, 5, 60}};
    for (const auto& Case : Cases)
        for (const double Speed : {0, 100})
        {
            SCOPED_TRACE(testing::Message()
                         << Case.Kind << " " << Case.bCrouched << " " << Case.ProneAlpha << " " << Speed);
            FFigure Figure(Case.Kind);
            Figure.Subject.bCrouched = Case.bCrouched;
            Figure.Subject.ProneAlpha = Case.ProneAlpha;
            Figure.Subject.Velocity = {Speed, 0, 0};
            Figure.Run(0.3);
            EXPECT_GT(Figure.Bone("head").Z, Case.Low);
            EXPECT_LT(Figure.Bone("head").Z, Case.High);
        }
}

TEST(Anim, TheFootOnTheGroundMovesAgainstTheWayThatTheFigureGoes)
{
    for (const FVector& Velocity : {FVector(480, 0, 0), {290, 0, 0}, {0, 384, 0}, {-336, 0, 0}, {0, -384, 0}})
    {
        FFigure Figure;
        Figure.Subject.Velocity = Velocity;
        Figure.Run(0.5);
        // The first reading is taken after half a second, when the blend from standing to moving
        // should no longer disturb the stride.
        FVector Before = Figure.Bone("ball_l"), AtLowest;
        double Lowest = INFINITY;
        for (int32 Frame = 0; Frame < 120; ++Frame)
        {
            Figure.Run(FFigure::FrameSeconds);
            const FVector Now = Figure.Bone("ball_l");
            // The frame where the ball of the foot is lowest is taken as the one where it bears
            // the weight, and its speed there comes from the step since the frame before.
            if (Now.Z < Lowest)
                std::tie(Lowest, AtLowest) = std::pair(Now.Z, (Now - Before) / FFigure::FrameSeconds);
            Before = Now;
        }
        // A planted foot must go backwards as fast as the figure goes forwards, so the two
        // velocities should cancel out. What remains is sliding, and up to 35 percent is allowed:
        // 168 at a speed of 480.
        EXPECT_LT((AtLowest + Velocity).Size2D(), 0.35 * Velocity.Size()) << Velocity.X << " " << Velocity.Y;
    }
}

TEST(Anim, TheWeaponFollowsTheAimAndTheHeadTheLean)
{
    FFigure Figure;
    Figure.Run(0.1);
    const double Level = Figure.Barrel().Rotation().Pitch, Upright = Figure.Bone("head").Y;
    // 320 is 40 degrees down, written in the range from 0 to 360. Three quarters of it should
    // reach the barrel, so it drops by about 30; without unwinding the angle it would swing up.
    Figure.Subject.AimPitch = 320;
    Figure.Run(0.1);
    EXPECT_NEAR(Figure.Barrel().Rotation().Pitch - Level, -40 * 0.75, 3);

    // The aim goes back to level first, so that the sideways shift of the head comes from the lean
    // alone.
    Figure.Subject.AimPitch = 0;
    Figure.Subject.LeanAlpha = 1;
    Figure.Run(0.1);
    EXPECT_GT(Figure.Bone("head").Y - Upright, 8);
}

TEST(Anim, AStandingFigureKeepsItsLegsStillUntilItHasTurnedFarAndThenSteps)
{
    FFigure Figure;
    Figure.Run(0.1);
    Figure.Subject.Yaw = 59;
    Figure.Run(0.5);
    // Below the limit, which lies between 59 and 61 degrees, the offset cancels the turn of the
    // body and the legs keep facing the old way.
    EXPECT_NEAR(Figure.Inputs().BodyYawOffset, -59, 1e-6);

    const double LeftZ = Figure.Bone("foot_l").Z, RightZ = Figure.Bone("foot_r").Z;
    Figure.Subject.Yaw = 61;
    // At 0.09 seconds into the turn the left foot is at the top of its step and the right one
    // still stands. At 0.25 it is the right foot's turn, and by 0.35 the legs have caught up with
    // the body.
    Figure.Run(0.09);
    EXPECT_NEAR(Figure.Bone("foot_l").Z - LeftZ, 7, 0.5);
    EXPECT_NEAR(Figure.Bone("foot_r").Z - RightZ, 0, 0.5);
    Figure.Run(0.16);
    EXPECT_NEAR(Figure.Bone("foot_r").Z - RightZ, 7, 0.5);
    Figure.Run(0.1);
    EXPECT_NEAR(Figure.Inputs().BodyYawOffset, 0, 1e-6);
}

TEST(Anim, OnlyAJumpPlaysTheTakeOffAndAHarderFallLandsHarder)
{
    const struct
    {
        double SpeedZ;
        bool bTakeOff;
        double LandWeight;
    } Cases[] = {{600, true, 0.25}, {-450, false, 0.5}, {-2000, false, 1}};
    for (const auto& Case : Cases)
    {
        FFigure Figure;
        Figure.Subject.bInAir = true;
        Figure.Subject.Velocity.Z = Case.SpeedZ;
        Figure.Run(0.05);
        // A jump counts its time from the start of the take-off clip, while a fall begins beyond
        // the end of it and so goes straight to the falling pose.
        EXPECT_EQ(Figure.Inputs().JumpTime < UVornAnimSettings().JumpStartSeconds, Case.bTakeOff);
        Figure.Subject.bInAir = false;
        Figure.Run(0.05);
        EXPECT_DOUBLE_EQ(Figure.Inputs().LandWeight, Case.LandWeight);
    }
}

TEST(Anim, AClimberFacesTheLadderWhereverHeLooks)
{
    for (const FFigure::EKind Kind : {FFigure::Hunter, FFigure::Zombie})
    {
        FFigure Facing(Kind), LookingBack(Kind);
        // The actor and the view are turned by different amounts, so the pose can match only if
        // both are taken out and the yaw of the ladder is used instead.
        LookingBack.Mesh.GetOwner()->SetActorRotation({0, 90, 0});
        LookingBack.Subject.Yaw = 180;
        for (FFigure* Figure : {&Facing, &LookingBack})
        {
            Figure->Subject.bClimbing = Figure->Subject.bLadder = true;
            Figure->Subject.ClimbProgress = 0.3f;
            Figure->Subject.LadderYaw = 0;
            Figure->Run(1);
        }
        // Without a climbing clip the comparison of bones would say nothing about climbing.
        ASSERT_NE(Facing.Inputs().ClimbClip, nullptr) << Kind;
        for (const char* Bone : {"head", "hand_l", "hand_r", "foot_l", "foot_r"})
            EXPECT_LT(FVector::Dist(LookingBack.Bone(Bone), Facing.Bone(Bone)), 3) << Kind << " " << Bone;
    }
}

TEST(Anim, EachFootFindsTheGroundUnderIt)
{
    const struct
    {
        // On a block of 30 the left foot rises and the pelvis stays, as the right foot still needs
        // to reach the floor. Where the ground is lower the pelvis sinks with the lowest foot, by
        // 6 for a drop of 6, but by no more than 15 for a drop of 20.
        double LeftGround, RightGround, LeftRise, RightRise, Pelvis;
    } Cases[] = {{0, 0, 0, 0, 0}, {30, 0, 30, 0, 0}, {-20, -20, -15, -15, -15}, {0, -6, 0, -6, -6}};
    for (const auto& Case : Cases)
    {
        FFigure Figure, OnTheLevel;
        // The blocks meet halfway between the feet, so that each foot has a block of its own under
        // it, with its top at the height from the table.
        const double Between = (Figure.Bone("foot_l").Y + Figure.Bone("foot_r").Y) / 2;
        Figure.AddBlock({{-200, -200, -100}, {200, Between, Case.LeftGround}});
        Figure.AddBlock({{-200, Between, -100}, {200, 200, Case.RightGround}});
        Figure.Run(1);
        // This figure gets no blocks, so its feet show where the clip alone puts them, and the
        // difference is what the ground adds.
        OnTheLevel.Run(1);
        EXPECT_NEAR(Figure.Bone("foot_l").Z - OnTheLevel.Bone("foot_l").Z, Case.LeftRise, 0.2);
        EXPECT_NEAR(Figure.Bone("foot_r").Z - OnTheLevel.Bone("foot_r").Z, Case.RightRise, 0.2);
        EXPECT_NEAR(Figure.Anim->GetPelvisOffset(), Case.Pelvis, 0.2);

        Figure.Subject.bInAir = true;
        Figure.Run(0.8);
        // In the air there is no ground to follow, so the pelvis must come back to exactly zero
        // and not merely close to it.
        EXPECT_EQ(Figure.Anim->GetPelvisOffset(), 0);
    }
}

TEST(Anim, BeingHurtShowsExceptOnADedicatedServer)
{
    for (const bool bDedicated : {false, true})
    {
        FFigure Figure;
        Figure.Subject.bDedicatedServer = bDedicated;
        Figure.Subject.Health = 100;
        Figure.Run(0.05);
        // The first health seen is a starting value and not a wound.
        EXPECT_EQ(Figure.Inputs().HitReactAngle, 0);
        Figure.Subject.Health = 60;
        Figure.Run(0.06);
        // The loss of 40 tilts the body by about 9 degrees shortly after the hit. On a dedicated
        // server the same loss must leave the angle at zero.
        EXPECT_NEAR(Figure.Inputs().HitReactAngle, bDedicated ? 0 : 9, 0.5);
    }
}

TEST(Anim, WhoeverHasNoClipsOfTheirOwnBorrowsTheGenericOnes)
{
    const UVornAnimSettings Settings;
    const FVornClipSet Generic = FVornClipSet::ForBody({false, VornAnim::GetAnimWeaponName("smg", false)}, Settings);
    const FVornClipSet Unknown = FVornClipSet::ForBody({false, "Blunderbuss"}, Settings);
    const FVornClipSet Zombie = FVornClipSet::ForBody({true, VornAnim::GenericWeapon}, Settings);
    for (const FVornClipSet* Set : {&Generic, &Unknown})
    {
        // Stops the test before a missing clip is asked for its name.
        ASSERT_TRUE(Set->FireClip && Set->WeaponHoldClip && Set->ProneCrawlSet.GetForward());
        EXPECT_EQ(Set->FireClip->GetName(), "A_Hunter_Fire");
    }
    EXPECT_TRUE(Zombie.ProneIdleClip && Zombie.CrouchIdleClip && Zombie.ProneCrawlSet.GetForward());
    EXPECT_FALSE(Zombie.WeaponHoldClip);

    FFigure Armed(FFigure::Zombie);
    Armed.Subject.bArmed = true;
    Armed.Run(0.01);
    // An armed zombie takes the idle clip of the generic hunter, and both sets must refer to the
    // same loaded clip for this to hold.
    EXPECT_EQ(Armed.Inputs().Clips.IdleClip, Generic.IdleClip);
}
