/*
 * Plays tones through a loopback output and measures the mix instead of sending it to a sound
 * card. Hear starts a sound in the scene, Listen has the device pass the world and listener on to
 * the output and renders samples, and the level of each ear comes back. The tests compare levels
 * with each other more than with fixed numbers.
 */
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Devices/OpenAlOutput.h"
#include "Engine/World/ViewInfo.h"
#include "Support/Engine/TestSounds.h"

#include <gtest/gtest.h>

namespace
{
struct FLevels
{
    double Left = 0, Right = 0;
};

struct SoundOutput : testing::Test
{
    void SetUp() override
    {
        auto Loopback = FOpenAlOutput::OpenLoopback();
        ASSERT_TRUE(Loopback);
        // The device takes ownership in the next line; this plain pointer stays for Render and is
        // good only while the device keeps that output.
        Output = Loopback.get();
        Device.SetOutput(std::move(Loopback));
    }

    // The RMS of a tenth of a second, after one more in which the mixer settles.
    FLevels Listen()
    {
        constexpr int32 Frames = FOpenAlOutput::LoopbackRateHz / 10;
        Device.Update(&World, Listener, 0.2f);
        // The first rendering is thrown away: levels still gliding from the previous sound or
        // setting would blur the measure.
        Output->Render(Frames);
        const std::vector<float> Samples = Output->Render(Frames);
        FLevels Power;
        // Samples are interleaved, left then right, so there are twice as many as Frames.
        for (size_t I = 0; I < Samples.size(); I += 2)
            Power = {Power.Left + FMath::Square(Samples[I]), Power.Right + FMath::Square(Samples[I + 1])};
        return {std::sqrt(Power.Left / Frames), std::sqrt(Power.Right / Frames)};
    }

    FLevels Hear(const USoundCue& Cue, const FVector& Location)
    {
        UAudioComponent* Sound = Scene.PlayAtLocation(Cue, Location);
        const FLevels Levels = Listen();
        // Stopped so that it doesn't sound into the next measurement.
        Sound->Stop();
        return Levels;
    }

    USoundClass Effects;
    FToneCue Low{200, 0.5}, High{6000, 0.5};
    UWorld World;
    // Refers into World, which must therefore be declared before it.
    USoundScene& Scene = World.GetSubsystem<USoundScene>();
    FViewInfo Listener;
    FAudioDevice Device;
    FOpenAlOutput* Output = nullptr;
};
} // namespace

TEST_F(SoundOutput, ASoundIsLouderOnItsSideAndQuieterFarAway)
{
    // Negative Y is to the left of a listener looking along X.
    const FLevels Near = Hear(Low, {0, -300, 0});
    EXPECT_GT(Near.Left, 0.05);
    EXPECT_GT(Near.Left, 3 * Near.Right);

    const FLevels Far = Hear(Low, {0, -2500, 0});
    EXPECT_GT(Far.Left, 0.005);
    EXPECT_LT(Far.Left, Near.Left / 4);
    // At twice the far distance the tone is as good as silent, so it fades to nothing rather than
    // just thinning out.
    EXPECT_LT(Hear(Low, {0, -5000, 0}).Left, 1e-4);

    // Facing the other way, the same place is on the right.
    Listener.Rotation.Yaw = 180;
    const FLevels Turned = Hear(Low, {0, -300, 0});
    EXPECT_GT(Turned.Right, 3 * Turned.Left);
}

TEST_F(SoundOutput, ALowPassTakesTheTrebleAndLeavesTheBass)
{
    Low.SoundClass = High.SoundClass = &Effects;
    // Both open levels have to be measured before the mix is pushed. The mix reaches sounds by
    // their class, hence the line above.
    const double OpenBass = Hear(Low, {}).Left, OpenTreble = Hear(High, {}).Left;
    // The filter's 1200 lies between the two tones of 200 and 6000.
    Device.PushSoundMix({"Muffled", 0, 0, {{&Effects, 1, 1200}}});
    EXPECT_GT(Hear(Low, {}).Left, OpenBass * 0.8);
    EXPECT_LT(Hear(High, {}).Left, OpenTreble * 0.15);
}

TEST_F(SoundOutput, ANearlySilentLoopPlaysOnUntilItIsTurnedUp)
{
    Low.bLooping = true;
    // Almost inaudible, but the loop must not be dropped over these five updates, or turning it up
    // would bring nothing back.
    UAudioComponent* Loop = Scene.Play2D(Low, {.Volume = 0.001f});
    for (int32 I = 0; I < 5; ++I)
        EXPECT_LT(Listen().Left, 0.001);
    Loop->SetVolumeMultiplier(1);
    const FLevels Levels = Listen();
    EXPECT_GT(Levels.Left, 0.05);
    // A 2D sound has no side.
    EXPECT_NEAR(Levels.Left, Levels.Right, 0.001);
}
