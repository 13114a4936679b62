#include "Weather/VornWeatherComponent.h"

#include "Engine/Audio/SoundCue.h"
#include "Engine/Audio/SoundScene.h"
#include "Engine/Framework/PlayerController.h"
#include "Engine/Scene/CameraComponent.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/StaticMeshActor.h"
#include "Game/VornGameState.h"

#include <gtest/gtest.h>

namespace
{
constexpr float FrameSeconds = 0.1f;

class WeatherVisuals : public testing::Test
{
protected:
    WeatherVisuals()
    {
        World.BeginPlay();
        World.LocalPlayerController = Viewer;
        Viewer->SetViewTarget(Camera);
        Map->CreateComponent<UDirectionalLightComponent>();
        Map->CreateComponent<UExponentialHeightFogComponent>();
        VornStyle::ApplyPostProcessAndClouds(*Weather->Style, *Map);
        Weather->LoadMapWeather({"test", {{0, 0, 700}, {0, 0, 200}}, {}, {Ground}});
    }
    ~WeatherVisuals() override { VornWeather::BuildPresetTable(); }

    static void UseBuiltInPresets() { VornWeather::BuildPresetTable("/Game/Nowhere"); }
    void SetWeather(const char* Name) { State->WeatherFrom = State->WeatherTo = VornWeather::FindPreset(Name).value(); }

    FSceneFrame Run(double Seconds = FrameSeconds)
    {
        for (int32 Frame = 0; Frame < FMath::RoundToInt(Seconds / FrameSeconds); ++Frame)
        {
            World.Tick(FrameSeconds);
            Viewer->UpdateView();
            Weather->UpdateWeather(FrameSeconds);
        }
        return World.GetSubsystem<UScene>().CaptureFrame(Viewer->GetView(), Camera, 1);
    }

    int32 CountShown(const FName& Component) const
    {
        return static_cast<int32>(
            std::ranges::count_if(Map->GetComponents<UStaticMeshComponent>(),
                                  [&](const auto* Mesh) { return Mesh->GetName() == Component && Mesh->IsVisible(); }));
    }

    float VolumeOf(std::string_view Cue) const
    {
        for (const auto& Sound : World.GetSubsystem<USoundScene>().GetSounds())
            if (Sound->Cue.GetName().ends_with(Cue))
                return Sound->GetVolumeMultiplier();
        return -1;
    }

    UWorld World;
    AVornGameState* const State = World.SpawnActor<AVornGameState>();
    APlayerController* const Viewer = World.SpawnActor<APlayerController>();
    ACameraActor* const Camera = World.SpawnActor<ACameraActor>();
    AActor* const Map = World.SpawnActor<AActor>();
    UVornWeatherComponent* const Weather = Map->CreateComponent<UVornWeatherComponent>();
    const FVornSectionMaterial Ground = VornStyle::CreateSurfaceMaterial(*Weather->Style, "stone", {});
};

TEST_F(WeatherVisuals, TheSunCrossesTheSkyAndTheMoonTakesOver)
{
    UseBuiltInPresets();
    SetWeather("clear");
    const struct
    {
        float Hour;
        double Pitch, Yaw, Intensity, ExposureBias;
    } Cases[] = {{12, -70, -30, 8, 0}, {6, -2.1, -120, 8 * 0.352, -2 * 0.648}, {0, -55, 130, 0.7, -2}};
    for (const auto& Case : Cases)
    {
        State->TodBaseHour = Case.Hour;
        const FSceneFrame Frame = Run();
        EXPECT_TRUE((-Frame.TowardsSun).Rotation().Equals({Case.Pitch, Case.Yaw, 0}, 0.01)) << Case.Hour;
        EXPECT_NEAR(Frame.Sun.Intensity, Case.Intensity, 0.001) << Case.Hour;
        EXPECT_NEAR(Frame.PostProcess.AutoExposureBias, Case.ExposureBias, 0.001) << Case.Hour;
        EXPECT_EQ(Frame.Sun.bAtmosphereSunLight, Case.Hour > 0);
    }
}

TEST_F(WeatherVisuals, RainComesOnOverFortyFiveSecondsAndWetsTheWorld)
{
    UseBuiltInPresets();
    SetWeather("clear");
    Run();
    EXPECT_EQ(CountShown("RainDrops"), 0);
    EXPECT_FLOAT_EQ(VolumeOf("Amb_Rain_Light"), 0.001f);

    State->WeatherTo = VornWeather::FindPreset("rain").value();
    State->WeatherChangeTime = static_cast<float>(World.GetTimeSeconds());
    Run(22.5);
    EXPECT_EQ(CountShown("RainDrops") + CountShown("RainSplash"), 2);
    EXPECT_NEAR(VolumeOf("Amb_Rain_Light"), 0.8, 0.06);
    EXPECT_FLOAT_EQ(VolumeOf("Amb_Rain_Heavy"), 0.001f);

    SetWeather("storm");
    EXPECT_EQ(Run(10).Wetness, 1);
    EXPECT_FLOAT_EQ(Ground.Material->GetScalar("Roughness"), 0.45f * Ground.Roughness);
    EXPECT_NEAR(VolumeOf("Amb_Wind_Storm"), 1, 0.01);

    SetWeather("clear");
    Run();
    EXPECT_EQ(CountShown("RainDrops"), 0);
}

TEST_F(WeatherVisuals, RainLandsOnARoofAndIsMeasuredAgainOnlyAfterAStroll)
{
    UStaticMeshComponent* Roof =
        World.SpawnActor<AStaticMeshActor>(FVector(1958, -1958, 450))->GetStaticMeshComponent();
    Roof->SetStaticMesh(LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube"));
    const auto HeightsSeenFrom = [&](double X) -> std::shared_ptr<const FDataTexture> {
        Camera->SetActorLocation({X, 0, 0});
        for (const FMeshDraw& Draw : Run().Draws)
            if (Draw.Material->Shading == FName("RainDrops"))
                return Draw.Instance->GetTexture("RainOcclusion");
        return nullptr;
    };

    SetWeather("rain");
    const auto Heights = HeightsSeenFrom(0);
    ASSERT_TRUE(Heights);
    EXPECT_NEAR(Heights->Values.front(), 2500, 1);
    EXPECT_EQ(Heights->Values.back(), 100000);
    EXPECT_EQ(HeightsSeenFrom(400), Heights);
    EXPECT_NE(HeightsSeenFrom(600), Heights);
}

TEST_F(WeatherVisuals, StarsAndSmokeNeedAPresetAssetAndGoWithIt)
{
    State->TodBaseHour = 0;
    SetWeather("groundfog");
    EXPECT_EQ(Run().Fog.SecondLayer.HeightOffset, 200) << "it lies at the lowest spawn";
    SetWeather("moonlit");
    Run();
    EXPECT_EQ(CountShown("NightSky"), 1);
    EXPECT_EQ(CountShown("SmokeColumn"), 4);

    UseBuiltInPresets();
    Run();
    EXPECT_EQ(CountShown("NightSky") + CountShown("SmokeColumn"), 0);
}

TEST(Lightning, ALowRollStrikesNearAndAHigherOneFar)
{
    constexpr float Chance = 0.06f;
    const struct
    {
        float LeastRoll, MostRoll;
        std::string_view Thunder;
        float EarliestSeconds, LatestSeconds;
    } Cases[] = {
        {0, 0.02f, "Thunder_Near", 0.04f, 0.07f}, {0.022f, 0.059f, "Thunder_Far", 1, 4.02f}, {0.06f, 1, "", 5, 6}};
    for (const auto& Case : Cases)
    {
        float Slot = 1;
        while (FVornLightning::Roll(Slot) < Case.LeastRoll || FVornLightning::Roll(Slot) > Case.MostRoll)
            ++Slot;

        FVornLightning Lightning;
        const char* Thunder = Lightning.Update(Slot / 2, Chance);
        EXPECT_EQ(Lightning.GetFlash(Slot / 2), !Case.Thunder.empty());
        float Waited = 0;
        while (!Thunder && Waited < 5)
            Thunder = Lightning.Update(Slot / 2 + (Waited += 0.01f), 0);

        EXPECT_EQ(Thunder ? Thunder : "", Case.Thunder);
        EXPECT_GE(Waited, Case.EarliestSeconds);
        EXPECT_LE(Waited, Case.LatestSeconds);
        EXPECT_EQ(Lightning.GetFlash(Slot / 2 + 0.25f), 0);
    }
}
} // namespace
