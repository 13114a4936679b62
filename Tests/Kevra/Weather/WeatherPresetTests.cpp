/*
 * Checks the table of weather presets: its built-in rows, the rows that JSON assets replace or
 * add, blending and the random pick. The table is shared by the whole program, so a test works in
 * a temporary project, writes its general assets and only then calls Build. Afterwards the
 * destructor brings back the real project and its table.
 */
#include "Weather/VornWeather.h"

#include "Engine/Core/Files.h"
#include "Engine/Core/Printf.h"
#include "Engine/Core/Random.h"
#include "Support/Engine/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace VornWeather;

namespace
{
// A project of the test's own. Assets are remembered by their path, so each test has its own root too.
class WeatherPresets : public testing::Test
{
protected:
    WeatherPresets() { Paths::SetProjectDir(Project.Path); }
    ~WeatherPresets() override
    {
        // The folder has to be put back first, because the rebuilt table is read from the current
        // project.
        Paths::SetProjectDir(RealProjectDir);
        BuildPresetTable();
    }

    void WriteAsset(const std::string& Name, const std::string& Json)
    {
        // A failed ASSERT leaves only this helper; the test is marked as failed but runs on.
        ASSERT_TRUE(Files::SaveText(Printf("%s/%s/%s.json", Paths::ContentDir(), Root, Name), Json));
    }
    void Build() { BuildPresetTable("/Game/" + Root); }

    // Initialised before the constructor's body changes the folder, so this is still the real one.
    const std::string RealProjectDir = Paths::ProjectDir();
    const FTemporaryFolder Project;
    const std::string Root = testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(WeatherPresets, FiveAreBuiltIn)
{
    Build();
    EXPECT_EQ(ListPresetNames(), "clear, overcast, fog, rain, storm");
    EXPECT_EQ(FindPreset("STORM"), StormIndex);
    EXPECT_EQ(FindPreset("snow"), std::nullopt);
    // An index past the end gives the last row.
    EXPECT_EQ(GetPresetName(200), "storm");
    EXPECT_TRUE(IsDryPreset(0));
    EXPECT_FALSE(IsDryPreset(OvercastIndex));

    // Numbers are mixed but a name cannot be: at one half it is already that of the second preset.
    const FVornWeatherPreset Halfway = BlendPresets(0, 3, 0.5f);
    EXPECT_EQ(Halfway.Name, "rain");
    EXPECT_FLOAT_EQ(Halfway.Rain, 0.4f);
    EXPECT_FLOAT_EQ(Halfway.FogTint.R, 0.61f);
    EXPECT_FALSE(Halfway.bFromAsset);
    EXPECT_FLOAT_EQ(BlendPresets(0, StormIndex, 0.4f).Weight, 0.2f);
}

TEST_F(WeatherPresets, AssetsReplaceAndAddRowsAndAMapsOwnLastOnlyWhileItIsLoaded)
{
    // Wet is a word where a number belongs, which counts as not given.
    WriteAsset("Presets/DA_Atmo_Rain", R"({"Rain": 0.5, "Gain": [1, 2, 3], "Wet": "soaked"})");
    WriteAsset("Presets/DA_Atmo_golden", "{}");
    WriteAsset("Presets/DA_Atmo_Afterrain", "{}");
    WriteAsset("Presets/Notes", "{}");
    WriteAsset("harbour/DA_Atmo_Fog", R"({"Fog": 0.5})");
    Build();

    // Replaced rows keep their place and new ones follow by name, so afterrain precedes golden
    // although it was written later. Notes lacks the prefix and is passed over.
    EXPECT_EQ(ListPresetNames(), "clear, overcast, fog, rain, storm, afterrain, golden");
    EXPECT_FLOAT_EQ(GetPreset(3).Rain, 0.5f);
    EXPECT_EQ(GetPreset(3).Gain, FLinearColor(1, 2, 3));
    EXPECT_EQ(GetPreset(3).Wet, 0) << "what an asset does not give is the default, not the built-in value";
    // Both ends have to come from assets. Rows 3 and 4 do not qualify even at 0, where the blend
    // is all row 3, because storm is built in.
    EXPECT_TRUE(BlendPresets(3, 5, 0.5f).bFromAsset);
    EXPECT_FALSE(BlendPresets(3, 4, 0).bFromAsset);

    LoadMapPresets("harbour");
    EXPECT_FLOAT_EQ(GetPreset(2).Fog, 0.5f);
    EXPECT_EQ(GetPresetName(2), "fog");
    // The second map has no presets of its own, so loading it undoes what harbour put in row 2.
    LoadMapPresets("village");
    EXPECT_FLOAT_EQ(GetPreset(2).Fog, 0.08f);
}

TEST_F(WeatherPresets, ThePickKeepsToTheHoursAndAvoidsTheCurrentOne)
{
    // The built-in rows take 0 to 4, so the only one added gets 5.
    constexpr uint8 Nightly = 5;
    WriteAsset("Presets/DA_Atmo_Nightly", R"({"Weight": 1, "MinHour": 20, "MaxHour": 6})");
    Build();
    FMath::RandInit(1);

    // MinHour lies above MaxHour, so the span runs past midnight: 22 and 3 are inside, 12 is not.
    // An hour of -1 sets no limit; in the last case Nightly is missing only because it is the
    // current one.
    const struct
    {
        uint8 Current;
        float Hour;
        bool bPicked;
    } Cases[] = {{0, 22, true}, {0, 3, true}, {0, 12, false}, {0, -1, true}, {Nightly, -1, false}};
    for (const auto& Case : Cases)
    {
        std::set<uint8> Picks;
        // With 500 draws a row that is allowed is practically sure to turn up, and the fixed seed
        // makes the outcome repeatable.
        for (int32 Draw = 0; Draw < 500; ++Draw)
            Picks.insert(PickRandomPreset(Case.Current, Case.Hour));
        EXPECT_EQ(Picks.contains(Nightly), Case.bPicked) << Case.Hour;
        EXPECT_FALSE(Picks.contains(Case.Current));
        EXPECT_TRUE(Picks.contains(StormIndex));
    }
}

TEST_F(WeatherPresets, WithoutAnyWeightThePickIsOvercast)
{
    // All five must be replaced, since a single row that kept its weight would still be there to
    // pick.
    for (const char* Name : {"Clear", "Overcast", "Fog", "Rain", "Storm"})
        WriteAsset(Printf("Presets/DA_Atmo_%s", Name), R"({"Weight": 0})");
    Build();
    EXPECT_EQ(PickRandomPreset(3, 12), OvercastIndex);
}
} // namespace
