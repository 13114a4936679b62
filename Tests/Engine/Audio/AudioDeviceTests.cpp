/*
 * Plays sounds through a device whose output is a fake with two voices, then reads from the fake
 * what would be heard. A test starts sounds on the scene and calls Run, which advances the world
 * and then the device in steps of a tenth of a second. Default view data is passed in, so the
 * tests expect offsets equal to world positions.
 */
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/World/ViewInfo.h"
#include "Support/Engine/TestSounds.h"

#include <gtest/gtest.h>

namespace
{
struct FTwoVoices : IAudioOutput
{
    int32 GetNumVoices() const override { return 2; }
    void Start(int32 Voice, const USoundWave&, bool, double FromSeconds, const FVoiceState& State) override
    {
        Playing[Voice] = State;
        StartedFrom.push_back(FromSeconds);
    }
    // Throws if the device updates a voice that is not playing, which fails the test.
    void Update(int32 Voice, const FVoiceState& State) override { Playing.at(Voice) = State; }
    void Stop(int32 Voice) override { Playing.erase(Voice); }

    std::map<int32, FVoiceState> Playing;
    std::vector<double> StartedFrom;
};

struct Audio : testing::Test
{
    Audio()
    {
        auto NewOutput = std::make_unique<FTwoVoices>();
        // Taken before the move; the device owns the output from the next line on, so the pointer
        // is good while Device lives.
        Output = NewOutput.get();
        Device.SetOutput(std::move(NewOutput));
        Shot.SoundClass = &Effects;
        Loop.bLooping = true;
    }

    void Run(int32 Tenths)
    {
        for (int32 I = 0; I < Tenths; ++I)
        {
            World.Tick(0.1f);
            World.EndFrame();
            Device.Update(&World, {}, 0.1f);
        }
    }

    USoundClass Effects;
    FToneCue Shot{440, 1}, Click{440, 0.02}, Loop{440, 0.2};
    UWorld World;
    USoundScene& Scene = World.GetSubsystem<USoundScene>();
    FAudioDevice Device;
    FTwoVoices* Output;
};
} // namespace

TEST_F(Audio, SoundsEndByTheirLengthAndPitchAndAreFreedUnlessKept)
{
    // Twice the pitch halves the one second, so this ends within the first six steps. Weak
    // pointers show when the component is freed without keeping it alive.
    const TWeakObjectPtr Fast = Scene.Play2D(Shot, {.Pitch = 2});
    const TWeakObjectPtr Kept = Scene.Play2D(Shot, {.bAutoDestroy = false});
    Run(6);
    EXPECT_FALSE(Fast->IsPlaying());
    EXPECT_TRUE(Kept->IsPlaying());
    Run(10);
    EXPECT_FALSE(Fast.IsValid());
    EXPECT_FALSE(Kept->IsPlaying());
    EXPECT_TRUE(Output->Playing.empty());
}

TEST_F(Audio, AClickShorterThanAFrameIsHeardOnceFromItsStart)
{
    // The click lasts 0.02 seconds and a step 0.1, so it would be over before the device first
    // sees it if its time simply ran on.
    Scene.Play2D(Click);
    Run(10);
    EXPECT_EQ(Output->StartedFrom, std::vector<double>{0});
}

TEST_F(Audio, AnAttachedSoundFollowsItsComponentAndEndsWithIt)
{
    AActor* Actor = World.SpawnActor<AActor>();
    Actor->RootComponent = Actor->CreateComponent<USceneComponent>();
    Scene.PlayAttached(Loop, *Actor->RootComponent);
    Actor->SetActorLocation({0, 300, 0});
    Run(1);
    EXPECT_EQ(Output->Playing.at(0).Offset, FVector(0, 300, 0));
    Actor->Destroy();
    Run(1);
    EXPECT_TRUE(Output->Playing.empty());
}

TEST_F(Audio, WhenVoicesRunOutTheFaintestGivesWayButNeverALoop)
{
    UAudioComponent* Rain = Scene.Play2D(Loop, {.Volume = 0.001f});
    Scene.PlayAtLocation(Shot, {3000, 0, 0});
    Run(1);
    // Both voices are taken. The distant shot loses its voice although the rain is far quieter,
    // because the rain loops.
    Scene.PlayAtLocation(Shot, {100, 0, 0});
    Rain->SetVolumeMultiplier(0.002f);
    Run(1);
    EXPECT_FLOAT_EQ(Output->Playing.at(0).Gain, 0.002f);
    EXPECT_EQ(Output->Playing.at(1).Offset, FVector(100, 0, 0));

    Device.Update(nullptr, {}, 0.1f);
    EXPECT_TRUE(Output->Playing.empty());
}

TEST_F(Audio, MixesStackFadeAndAreKnownByName)
{
    Device.SetMasterVolume(0.5f);
    Device.PushSoundMix({"Volumes", 0, 0, {{&Effects, 0.9f}}});
    // Replaces the mix of the same name: 0.5 counts and not 0.9 * 0.5. With the master volume that
    // makes 0.25.
    Device.PushSoundMix({"Volumes", 0, 0, {{&Effects, 0.5f}}});
    Device.PushSoundMix({"Shock", 0.2f, 1, {{&Effects, 0.4f, 1200}}});
    Scene.Play2D(Shot);
    Run(1);
    // Halfway through the fade of 0.2 seconds, 0.4 has reached 1 - 0.6 / 2 = 0.7.
    EXPECT_FLOAT_EQ(Output->Playing.at(0).Gain, 0.25f * 0.7f);
    Run(1);
    EXPECT_FLOAT_EQ(Output->Playing.at(0).Gain, 0.25f * 0.4f);
    EXPECT_FLOAT_EQ(Output->Playing.at(0).LowPassHz, 1200);

    Device.PopSoundMix("Shock");
    Run(5);
    // Half of the one second fade out leaves 0.7 again. The master volume is not part of a class
    // adjustment.
    EXPECT_NEAR(Device.GetClassAdjustment(&Effects).Volume, 0.5 * 0.7, 1e-4);
    Run(6);
    EXPECT_EQ(Device.GetClassAdjustment(&Effects).LowPassHz, OpenLowPassHz);
}
