/*
 * Checks what a style turns into: options read from the command line, the look of a captured
 * frame, and the materials of map surfaces. Parse sets the command line for a single call, and
 * Apply gives a small map the style and captures the frame that results. The tests of surfaces
 * need no world, as kind and material follow from the names and the style alone.
 */
#include "Weather/VornArtStyle.h"

#include "Engine/Core/CommandLine.h"
#include "Engine/Scene/EnvironmentComponents.h"
#include "Engine/Scene/Scene.h"
#include "Engine/World/ViewInfo.h"

#include <gtest/gtest.h>

namespace
{
FVornStyle Parse(std::vector<std::string> Arguments)
{
    CommandLine::Set(std::move(Arguments));
    const FVornStyle Style = VornStyle::ParseStyleOptions();
    // The command line is shared by the whole program, so it is emptied again to keep these
    // options out of later tests.
    CommandLine::Set({});
    return Style;
}

// The map has a sun and fog, but no atmosphere or sky light.
FSceneFrame Apply(const FVornStyle& Style, UWorld& World)
{
    AActor* Map = World.SpawnActor<AActor>();
    Map->CreateComponent<UDirectionalLightComponent>();
    Map->CreateComponent<UExponentialHeightFogComponent>();
    VornStyle::ApplyPostProcessAndClouds(Style, *Map);
    return World.GetSubsystem<UScene>().CaptureFrame({}, nullptr, 1);
}

TEST(ArtStyle, TheCommandLineChoosesAndAdjustsTheStyle)
{
    // A missing option and one without a value both give the default style. None and a word that
    // is no style both give a style without a name, and capitals make no difference.
    const std::pair<const char*, const char*> Names[] = {
        {"-Other", "real_overcast"}, {"-VornStyle=", "real_overcast"}, {"-VornStyle=TOON", "toon"},
        {"-VornStyle=None", ""},     {"-VornStyle=oil", ""},
    };
    for (const auto& [Argument, Name] : Names)
        EXPECT_EQ(Parse({Argument}).Name, Name) << Argument;

    UWorld World;
    // One exposure value sets both the lower and the upper limit, so at 4 and 4 the automatic
    // exposure has no room to adapt. The bias is passed on separately.
    const FSceneFrame Frame = Apply(Parse({"-VornStyle=gritty", "-VornEV=4", "-VornBias=-1", "-VornSun=3"}), World);
    EXPECT_EQ(Frame.PostProcess.AutoExposureMinBrightness, 4);
    EXPECT_EQ(Frame.PostProcess.AutoExposureMaxBrightness, 4);
    EXPECT_EQ(Frame.PostProcess.AutoExposureBias, -1);
    EXPECT_EQ(Frame.Sun.Intensity, 3);
    EXPECT_FLOAT_EQ(Frame.Fog.MaxOpacity, 0.92f);
}

TEST(ArtStyle, OnlySomeStylesHaveCloudsOrAStylisingPass)
{
    const struct
    {
        const char* Name;
        bool bClouds;
        const char* Effect;
    } Cases[] = {
        {"real_overcast", true, "Grime"}, {"real_golden", true},      {"real_night", false}, {"lowpoly", false},
        {"toon", false, "Bands"},         {"blocky", false, "Pixel"}, {"none", false}};
    for (const auto& Case : Cases)
    {
        UWorld World;
        const FSceneFrame Frame = Apply(VornStyle::BuildPreset(Case.Name), World);
        const auto& Stylize = Frame.PostProcess.StylizeMaterial;
        EXPECT_EQ(Frame.Clouds != nullptr, Case.bClouds) << Case.Name;
        // Rows that leave out Effect have a null there, and their frame must carry no stylising
        // material at all. For the others the named parameter must exist and be above 0.
        EXPECT_TRUE(Case.Effect ? Stylize && Stylize->GetScalar(Case.Effect) > 0 : !Stylize) << Case.Name;
    }
}

TEST(ArtStyle, ASurfacesKindFollowsFromTheFirstWordThatFits)
{
    using enum EVornSurfaceKind;
    // Several names contain more than one known word, so the order of the checks decides:
    // roof_underside is Wood despite its roof, skylight_metal is Sky despite its metal, and a red
    // roof is told apart before a plain one.
    const std::pair<const char*, EVornSurfaceKind> Cases[] = {
        {"roof_underside", Wood}, {"roof_red_tiles", RoofRed}, {"RoofClay", RoofRed}, {"roof", Roof},
        {"ground_hay", Dirt},     {"marble", Stone},           {"red_brick", Brick},  {"skylight_metal", Sky},
    };
    for (const auto& [Name, Kind] : Cases)
        EXPECT_EQ(VornStyle::GetSurfaceKind(Name), Kind) << Name;
}

TEST(ArtStyle, ASurfaceTakesItsKindsColourSlightlyVariedOrItsOwnWithoutAStyle)
{
    constexpr FLinearColor Own{0.1, 0.2, 0.3};
    const auto Make = [&](const char* Style, const char* Name) {
        return VornStyle::CreateSurfaceMaterial(VornStyle::BuildPreset(Style), Name, Own);
    };
    const auto ColorOf = [&](const char* Style, const char* Name) {
        return Make(Style, Name).Material->GetVector("Color", {});
    };

    EXPECT_EQ(ColorOf("none", "brick"), Own);
    // Compares green as a ratio, since the variation may make the colour of the kind up to about 8
    // % lighter or darker.
    EXPECT_NEAR(ColorOf("toon", "brick_a").G / FLinearColor::FromHex(0xD0613F).G, 1, 0.081);
    // The variation comes from the name and not from chance: another name gives another shade, and
    // the same name in capitals the same one.
    EXPECT_NE(ColorOf("toon", "brick_a"), ColorOf("toon", "brick_b"));
    EXPECT_EQ(ColorOf("toon", "brick_a"), ColorOf("toon", "BRICK_A"));

    // Roughness depends on both name and style: a pipe has 0.45 in real_golden, where black has
    // 0.8, but 0.9 in lowpoly.
    EXPECT_FLOAT_EQ(Make("real_golden", "pipe").Roughness, 0.45f);
    EXPECT_FLOAT_EQ(Make("real_golden", "pipe").Material->GetScalar("Metallic"), 0.7f);
    EXPECT_FLOAT_EQ(Make("real_golden", "black").Roughness, 0.8f);
    EXPECT_FLOAT_EQ(Make("lowpoly", "pipe").Roughness, 0.9f);
}
} // namespace
