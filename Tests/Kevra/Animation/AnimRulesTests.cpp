/*
 * Checks the animation rules that can be tried without a figure or a world: blend arithmetic, the
 * settings asset, the action player, zombie variety and the launch of a ragdoll. The tests feed in
 * plain numbers and compare the results with hand-worked values or with the default settings. The
 * action player gets bare clips that are given nothing but a length, and its time moves on through
 * Advance, so a test decides exactly how much time passes between two checks.
 */
#include "Animation/VornActionPlayer.h"
#include "Animation/VornAnimClips.h"
#include "Animation/VornAnimMath.h"
#include "Animation/VornAnimSettings.h"
#include "Animation/VornCorpse.h"
#include "Engine/Core/Json.h"

#include <gtest/gtest.h>

namespace
{
UAnimSequence MakeClip(float Seconds)
{
    UAnimSequence Clip;
    Clip.LengthSeconds = Seconds;
    return Clip;
}
} // namespace

TEST(Anim, DirectionsShareTheirWeightBetweenNeighbours)
{
    // The four weights stand for 0, 90, 180 and -90 degrees, in that order. An angle between two
    // of them splits by distance: -22.5 is a quarter of the way from 0 to -90, so the first gets
    // 0.75 and the last 0.25.
    const std::pair<double, std::array<double, 4>> Cases[] = {{0, {1, 0, 0, 0}},        {45, {0.5, 0.5, 0, 0}},
                                                              {-180, {0, 0, 1, 0}},     {-90, {0, 0, 0, 1}},
                                                              {-135, {0, 0, 0.5, 0.5}}, {-22.5, {0.75, 0, 0, 0.25}}};
    for (const auto& [Degrees, Weights] : Cases)
        EXPECT_EQ(VornAnim::DirectionWeights(Degrees), Weights) << Degrees;
}

TEST(Anim, AnAngleStepsTheShortWayAndNotPastItsTarget)
{
    // From 170 to -170 the short way is 20 degrees up through 180, so a step of 5 gives 175. From
    // 178 the same step reaches 183, which wraps to -177. From 10 to 12 less than a step is left,
    // so it lands on the target.
    EXPECT_DOUBLE_EQ(VornAnim::StepAngle(170, -170, 5), 175);
    EXPECT_DOUBLE_EQ(VornAnim::StepAngle(178, -170, 5), -177);
    EXPECT_DOUBLE_EQ(VornAnim::StepAngle(10, 12, 5), 12);
}

TEST(Anim, TheRecoilSpringSettlesWithLittleOvershoot)
{
    const UVornAnimSettings Settings;
    double Value = 1, Velocity = 0;
    for (int32 Frame = 0; Frame < 24; ++Frame)
    {
        VornAnim::SpringStep(Value, Velocity, Settings.FPRecoilStiffness, Settings.FPRecoilDamping, 1.0 / 60);
        EXPECT_GT(Value, -0.35);
    }
    EXPECT_LT(FMath::Abs(Value), 0.15);
}

TEST(Anim, TheSettingsAssetOverridesOnlyWhatItNames)
{
    // A value of the wrong type, such as the text for LandSeconds, leaves the default in place.
    // Clip speeds are found whatever the case of the name, and an entry of 1 gives way to the
    // caller's fallback of 480.
    const auto Settings = UVornAnimSettings::FromJson(FJson::Parse(R"({"TurnSeconds": 1, "bRagdoll": false,
        "FPHipOffset": [1, 2, 3], "LandSeconds": "long", "ClipSpeed": {"Fast": 300, "Unset": 1}})"));
    EXPECT_EQ(Settings.TurnSeconds, 1);
    EXPECT_FALSE(Settings.bRagdoll);
    EXPECT_EQ(Settings.FPHipOffset, FVector(1, 2, 3));
    EXPECT_EQ(Settings.LandSeconds, UVornAnimSettings().LandSeconds);
    EXPECT_EQ(Settings.GetClipSpeed("fast", 480), 300);
    EXPECT_EQ(Settings.GetClipSpeed("Unset", 480), 480);
    EXPECT_EQ(Settings.GetFPRecoilScale("BAR"), 1);
}

TEST(Anim, AShellReloadFillsItsDurationWithABoundedNumberOfShells)
{
    const UAnimSequence Start = MakeClip(0.5f), Shell = MakeClip(0.3f), End = MakeClip(0.5f);
    const struct
    {
        // In 2 seconds the start and end clips take 1, and the second that is left holds three
        // shells of 0.3. Half a second has no room for a shell but still gets one, and a huge
        // duration stops at MaxShells.
        double Duration;
        int32 Shells;
    } Cases[] = {{2, 3}, {0.5, 1}, {1e30, FVornActionPlayer::MaxShells}};
    for (const auto& Case : Cases)
    {
        constexpr int32 Frames = 10000;
        FVornActionPlayer Player;
        Player.PlayShellReload(Start, Shell, End, Case.Duration);
        int32 Shells = 0, Frame = 0;
        // The step scales with the duration, so each case should end after about 10000 frames; the
        // limit of twice that ends the loop if the reload never does.
        for (; Player.GetClip() && Frame < 2 * Frames; ++Frame)
        {
            Player.Advance(Case.Duration / Frames);
            // A shell is counted on the frame where its clip stands at exactly zero, so this
            // relies on the player starting each clip from zero and not carrying over the rest of
            // the step.
            Shells += Player.GetClip() == &Shell && Player.GetTime() == 0;
        }
        EXPECT_EQ(Shells, Case.Shells);
        EXPECT_NEAR(Frame, Frames, Frames / 100);
    }
}

TEST(Anim, TheNextRoundOfABurstDoesNotBlendInAgain)
{
    const UAnimSequence Fire = MakeClip(0.4f);
    FVornActionPlayer Player;
    Player.PlayFire(Fire, -1, false);
    Player.Advance(0.005);
    // A quarter of the weight after 0.005 seconds means a blend of 0.02. The second shot comes
    // while the 0.4 second clip still plays at full weight, and must stay there.
    EXPECT_NEAR(Player.GetWeight(), 0.25, 1e-6);
    Player.Advance(0.1);
    Player.PlayFire(Fire, -1, false);
    Player.Advance(0.005);
    EXPECT_EQ(Player.GetWeight(), 1);
}

TEST(Anim, AZombiesLookFollowsFromItsSeed)
{
    const UVornAnimSettings Settings;
    // The first fraction of the stream that starts at 3 x 7919 + 17, and of the one at 3 x 31 + 5.
    const auto First = [](uint32 Seed) { return ((Seed * 196314165u + 907633515u) >> 9) / 8388608.0; };
    const FVornZombieVariety Look = FVornZombieVariety::Draw(3, Settings);
    // The fraction from 0 to 1 is spread over -1 to 1, then scaled to at most 7 either way for the
    // lean and 0.12 around 1 for the rate.
    EXPECT_NEAR(Look.ZombieLean, (2 * First(23774) - 1) * 7, 1e-4);
    EXPECT_NEAR(Look.PlayRate, 1 + (2 * First(98) - 1) * 0.12, 1e-4);
}

TEST(MoveFix, ARagdollsLaunchIsTamed)
{
    const UVornAnimSettings Settings;
    const FVector Flung = VornRagdollLaunchVelocity({3000, 0, 800}, {1, 0, 0}, Settings);
    EXPECT_LE(Flung.Size(), Settings.RagdollMaxSpeed + 0.1);
    EXPECT_NEAR(VornRagdollLaunchVelocity({0, 0, 800}, {1, 0, 0}, Settings).Z, Settings.RagdollMaxUpSpeed, 0.1);
    EXPECT_TRUE(VornRagdollLaunchVelocity({NAN, 0, 0}, {1, 0, 0}, Settings).IsFinite());
    // For a body at rest the push is flattened and normalised first: {0, 3, 4} becomes {0, 1, 0},
    // then 120 along it. At 200 the result is 260, not 320, so the push is not simply added to the
    // full velocity.
    EXPECT_TRUE(VornRagdollLaunchVelocity({}, {0, 3, 4}, Settings).Equals({0, 120, 0}, 0.1));
    EXPECT_TRUE(VornRagdollLaunchVelocity({200, 0, 0}, {1, 0, 0}, Settings).Equals({260, 0, 0}, 0.1));
}
