/*
 * Renders small scenes to a hidden window and compares the colours at places in the world, then
 * tests the coarse meshes used for detail levels without drawing. The Picture tests fill Frame
 * with draws, lights and settings, call Draw, and read Shot through ColorAt; Frame persists
 * between drawings, so a test changes one thing and draws again to see its effect. They compare
 * with other places or earlier pictures, not with stored images, and run at both values of
 * r.Quality.
 */
#include "Engine/Assets/SkeletalMesh.h"
#include "Engine/Core/ConsoleVariable.h"
#include "Engine/Core/Log.h"
#include "Engine/Devices/Renderer/CoarseMesh.h"
#include "Engine/Devices/Renderer/GpuMesh.h"
#include "Engine/Devices/Renderer/Renderer.h"
#include "Engine/Devices/Window.h"
#include "Engine/Scene/MaterialInstance.h"
#include "Engine/Scene/SceneFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr FPixelSize PictureSize{192, 128};
constexpr FLinearColor Grey{0.3, 0.3, 0.3}, Red{0.6, 0.02, 0.02}, Green{0.02, 0.6, 0.02};

// Grey ground under a high sun, seen along X from 3 m up. The exposure is fixed, so pictures can be compared.
class Picture : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string Error;
        Window = FWindow::Open("Test", PictureSize, Error);
        ASSERT_TRUE(Window) << Error;
        // Set before the first Draw. GetParam is false for the cheap picture and true for the full
        // one.
        FConsoleVariable::Find("r.Quality")->Set(GetParam());

        Frame.Camera.Location = {0, 0, 300};
        Frame.Sun.Intensity = 8;
        Frame.SkyLight.Intensity = 2;
        Frame.Atmosphere.emplace();
        Frame.PostProcess.AutoExposureMinBrightness = Frame.PostProcess.AutoExposureMaxBrightness = 0.5f;
        // A vignette darkens the edges, which would make places at the side look different from
        // those in the middle.
        Frame.PostProcess.VignetteIntensity = 0;
        // The ground's top is at height 0, as -50 plus half of 100. It is the first draw and the
        // first material, and later tests count on that through Draws.resize(1) and Materials[0].
        AddBox({0, 0, -50}, {40000, 40000, 100}, Grey);
    }

    FMaterialInstancePtr MakeMaterial(const FName& Shading)
    {
        // Draws hold a plain pointer to their material, so this list has to keep each one alive as
        // long as the frame is used.
        Materials.push_back(std::make_shared<UMaterialInstanceDynamic>());
        Materials.back()->Shading = Shading;
        return Materials.back();
    }

    // The reference points into Frame.Draws and may dangle once another shape is added, so use it
    // at once.
    FMeshDraw& AddShape(const char* Shape, const FVector& Center, const FVector& Size,
                        const FMaterialInstancePtr& Material)
    {
        // The basic shapes measure 100 across, so a Size of 400 becomes a scale of 4, while the
        // bounds take half the Size to each side.
        return Frame.Draws.emplace_back(
            FMeshDraw{.Mesh = ReferToAsset(LoadAsset<UStaticMesh>(Printf("/Engine/BasicShapes/%s", Shape))),
                      .Material = Material.get(),
                      .Transform = {FQuat(), Center, Size / 100},
                      .Bounds = FBox::FromCenter(Center, Size / 2),
                      .bStill = true});
    }

    FMeshDraw& AddBox(const FVector& Center, const FVector& Size, const FLinearColor& Color)
    {
        MakeMaterial("Lit")->SetVectorParameterValue("Color", Color);
        return AddShape("Cube", Center, Size, Materials.back());
    }

    void Draw()
    {
        Renderer.Draw(Frame, PictureSize);
        Shot = Window->Capture();
    }

    // Red, green and blue from 0 to 255, where a place in the world shows.
    FVector ColorAt(const FVector& Place) const
    {
        // Projects the place as a camera looking along X with a 90 degree horizontal view does.
        // From (0, 0, 300), the place (900, -500, 0) is seen at (900, -500, -300), which gives X
        // 42 and Y 96 of 192 by 128. The place must be in front of the camera and inside the
        // picture; at() only catches offsets beyond the whole buffer.
        const FVector Seen = Place - Frame.Camera.Location;
        const int32 X = FMath::FloorToInt((PictureSize.Width + PictureSize.Width * Seen.Y / Seen.X) / 2);
        const int32 Y = FMath::FloorToInt((PictureSize.Height - PictureSize.Width * Seen.Z / Seen.X) / 2);
        const uint8* Pixel = &Shot.Pixels.at((Y * PictureSize.Width + X) * 3);
        return FVector(Pixel[0], Pixel[1], Pixel[2]);
    }
    double BrightnessAt(const FVector& Place) const { return ColorAt(Place).Dot(FVector(1.0 / 3)); }
    // About 0 for grey, positive where red shows and clearly negative where green does.
    double RednessAt(const FVector& Place) const { return ColorAt(Place).X - ColorAt(Place).Y; }

    // Fails the test on any line logged as an error. It comes before the window and the renderer,
    // so it also listens while they are destroyed.
    const Log::FListener NoErrors{
        [](ELogLevel Level, const std::string& Line) { EXPECT_NE(Level, ELogLevel::Error) << Line; }};
    std::unique_ptr<FWindow> Window;
    // A plain member, so it is constructed before SetUp opens the window and destroyed before the
    // window closes.
    FRenderer Renderer;
    FSceneFrame Frame;
    std::vector<FMaterialInstancePtr> Materials;
    FScreenshot Shot;
};

TEST_P(Picture, LightAndShadeFollowTheWorld)
{
    // The two shaded places mirror each other about the view axis, so distance and angle don't
    // favour either.
    const FVector Open(900, 0, 0), UnderStill(900, -500, 0), UnderMoving(900, 500, 0), Above(0, 0, 500);
    AddBox(UnderStill + Above, {400, 400, 20}, Grey);
    // One roof is still and one may move, so both kinds of shadow caster are covered.
    AddBox(UnderMoving + Above, {400, 400, 20}, Grey).bStill = false;
    Draw();
    EXPECT_LT(BrightnessAt(UnderStill), BrightnessAt(Open) * 0.7);
    EXPECT_LT(BrightnessAt(UnderMoving), BrightnessAt(Open) * 0.7);
    EXPECT_GT(ColorAt({100, 0, 360}).Z, ColorAt({100, 0, 360}).X + 15) << "the sky is blue";

    // The kept shadows follow the sun, and go with what cast them.
    Frame.TowardsSun = FVector(0, -1, 1).GetSafeNormal();
    Draw();
    // The sun now stands at 45 degrees towards negative Y, so shadows from height 500 shift by 500
    // in Y. The roof over -500 shades the open place at 0, and the roof over 500 no longer shades
    // what is below it.
    EXPECT_LT(BrightnessAt(Open), BrightnessAt(UnderMoving) * 0.75);
    // Keeps the ground only; the roofs' shadows have to vanish with them.
    Frame.Draws.resize(1);
    Draw();
    EXPECT_NEAR(BrightnessAt(Open), BrightnessAt(UnderMoving), 8);

    // With the sun out, the red lamp 150 above one place is what sets the two apart.
    Frame.Sun.Intensity = 0;
    Frame.PointLights.push_back({UnderMoving + FVector(0, 0, 150), {.Intensity = 25, .LightColor = Red}});
    Draw();
    EXPECT_GT(RednessAt(UnderMoving), RednessAt(UnderStill) + 50);
}

TEST_P(Picture, FogHidesTheFarWallAndSmokeWhatIsBehindIt)
{
    const FVector Near(600, -300, 300), Far(15000, 0, 900);
    AddBox(Near, {50, 200, 200}, Red);
    AddBox(Far, {50, 5000, 1800}, Red);
    // The sun stands behind the camera and lights the sides of the walls that face it.
    Frame.TowardsSun = FVector(-1, 0, 1).GetSafeNormal();
    Draw();
    EXPECT_GT(RednessAt(Far), 100);

    Frame.Fog = {.Haze = {.Density = 0.3}, .InscatteringColor = {0.6, 0.6, 0.6}, .StartDistance = 500};
    // The near wall is less than 700 away, so little of its path lies beyond the start distance of
    // 500, while the far wall has over 14,000 of fog before it.
    Draw();
    EXPECT_LT(RednessAt(Far), 10);
    EXPECT_GT(RednessAt(Near), 80);

    Frame.Fog = {};
    // The puff spans 750 to 1650 along X: behind the near wall, in front of the far one.
    AddShape("Sphere", {1200, -200, 300}, FVector(900), MakeMaterial("SmokePuff"));
    Draw();
    EXPECT_LT(RednessAt(Far), 20);
    EXPECT_GT(RednessAt(Near), 80);
}

TEST_P(Picture, FirstPersonMeshesShowThroughAWallAndLinesDoNot)
{
    // This wall fills the middle of the view at 50 to 70 from the camera. The red cube and the
    // second line are behind it, the first line is in front.
    AddBox({60, 0, 300}, {20, 400, 400}, Green);
    AddBox({200, 0, 300}, FVector(40), Red.Scaled(2)).bFirstPerson = true;
    Frame.TowardsSun = -FVector::ForwardVector;
    Frame.Lines = {{{30, -20, 290}, {30, -10, 290}, Red, 2}, {{300, 100, 200}, {300, 200, 200}, Red, 20}};
    Draw();
    EXPECT_GT(RednessAt({200, 0, 300}), 50);
    EXPECT_GT(RednessAt({30, -15, 290}), 50);
    // Below -50 the green wall is what shows, so it hides the line behind it.
    EXPECT_LT(RednessAt({300, 150, 200}), -50);

    // The cube reaches only 20 to each side, so at 50 the wall shows until the first-person view
    // is narrowed.
    EXPECT_LT(RednessAt({200, 50, 300}), -50);
    Frame.Camera.FirstPersonFieldOfView = 30;
    Draw();
    EXPECT_GT(RednessAt({200, 50, 300}), 50) << "a narrower first-person view enlarges the mesh";
}

TEST_P(Picture, BonesMoveASkin)
{
    auto Body = std::make_shared<USkeletalMesh>();
    // Copies just the geometry that both kinds of mesh share, so the cube can be given bones.
    static_cast<UMeshAsset&>(*Body) = *LoadAsset<UStaticMesh>("/Engine/BasicShapes/Cube");
    // All vertices follow bone 1, while bone 0 stays in place: a renderer that took the wrong bone
    // would leave the cube in the middle.
    Body->Skin.assign(Body->Vertices.size(), {.Bones = {1}});
    for (const double Sideways : {-300, 300})
    {
        FMeshDraw& Figure = AddBox({600, 0, 300}, FVector(100), Red);
        Figure.Mesh = Body;
        // Taken before the figure's two transforms are appended, so the figures start at 0 and 2.
        // Both share one mesh and one place, and only their own transforms part them.
        Figure.FirstBone = Num(Frame.SkinTransforms);
        Figure.BoneCount = 2;
        Frame.SkinTransforms.insert(Frame.SkinTransforms.end(), {FTransform(), FTransform(FVector(0, Sideways, 0))});
    }
    Draw();
    EXPECT_GT(RednessAt({600, -300, 300}), 40);
    EXPECT_GT(RednessAt({600, 300, 300}), 40);
    // Neither figure is left where the draw itself puts it.
    EXPECT_LT(RednessAt({600, 0, 300}), 10);
}

TEST_P(Picture, WetGroundChangesExceptUnderARoof)
{
    const FVector Open(700, 400, 0), Roofed(700, -400, 0);
    AddBox(Roofed + FVector(0, 0, 600), {600, 600, 20}, Grey);
    Draw();
    // The roofed place is in shade, so each place is compared with its own dry picture and not
    // with the other.
    const double DryOpen = BrightnessAt(Open), DryRoofed = BrightnessAt(Roofed);

    Frame.Wetness = 1;
    Draw();
    EXPECT_LT(BrightnessAt(Open), DryOpen - 10);
    EXPECT_NEAR(BrightnessAt(Roofed), DryRoofed, 3);
}

TEST_P(Picture, EverySettingOfThePictureShows)
{
    const FMaterialInstancePtr Style = MakeMaterial("Stylize"), Clouds = MakeMaterial("Clouds");
    const FMaterialInstancePtr Night = MakeMaterial("NightSky"), Ground = Materials[0];
    FPostProcess& Post = Frame.PostProcess;
    // Changes are made in this order and stay, so each picture is compared with the one just
    // before it. Cloud cover, for instance, can only show once the clouds are in the frame.
    // Opacity looks up the last material when it runs, which by then is the red box's.
    const std::pair<const char*, std::function<void()>> Changes[] = {
        {"detail", [&] { Ground->SetScalarParameterValue("Detail", 1); }},
        {"pattern", [&] { Ground->SetScalarParameterValue("Pattern", int32(ESurfacePattern::Cobbles)); }},
        {"metallic", [&] { Ground->SetScalarParameterValue("Metallic", 0.5); }},
        {"roughness", [&] { Ground->SetScalarParameterValue("Roughness", 0.2); }},
        {"emissive", [&] { Ground->SetScalarParameterValue("Emissive", 0.5); }},
        {"opacity", [&] { Materials.back()->SetScalarParameterValue("Opacity", 0.6); }},
        {"night sky", [&] { Night->SetScalarParameterValue("MoonGlow", 50); }},
        {"clouds", [&] { Frame.Clouds = Clouds.get(); }},
        {"cloud cover", [&] { Clouds->SetScalarParameterValue("Cloud_GlobalCoverage", 0.8); }},
        {"ground fog",
         [&] {
             Frame.Fog.SecondLayer = {0.2, 6};
         }},
        {"exposure", [&] { Post.AutoExposureBias = -0.5f; }},
        {"contrast", [&] { Post.ColorContrast = 1.2f; }},
        {"gain",
         [&] {
             Post.ColorGain = {1.2, 1, 0.8};
         }},
        {"shadow gain",
         [&] {
             Post.ColorGainShadows = {0.5, 1, 1.5};
         }},
        {"saturation", [&] { Post.ColorSaturation = 0.4f; }},
        {"bloom", [&] { Post.BloomIntensity = 3; }},
        {"vignette", [&] { Post.VignetteIntensity = 0.9f; }},
        {"grain", [&] { Post.FilmGrainIntensity = 0.35f; }},
        {"outline", [&] { Style->SetScalarParameterValue("Outline", 1); }},
        {"bands", [&] { Style->SetScalarParameterValue("Bands", 1); }},
        {"grime", [&] { Style->SetScalarParameterValue("Grime", 1); }},
        {"pixels", [&] { Style->SetScalarParameterValue("Pixel", 30); }},
        {"fringe", [&] { Post.SceneFringeIntensity = 20; }},
        {"depth of field", [&] { Post.DepthOfFieldFocalDistance = 15; }},
    };
    // The style material and the f-stop are in place before the first picture, so the steps that
    // depend on them are measured by their own value alone.
    Post.StylizeMaterial = Style;
    Post.DepthOfFieldFstop = 0.8f;
    AddShape("Sphere", {}, FVector(100), Night).bCastShadow = false;
    AddBox({600, 200, 150}, FVector(300), Green);
    AddBox({600, -200, 150}, FVector(200), Red);
    Draw();

    for (const auto& [Name, Change] : Changes)
    {
        // A copy, since the next Draw replaces Shot.
        const std::vector<uint8> Before = Shot.Pixels;
        Change();
        Draw();
        int32 Changed = 0;
        // Counts colour bytes, not pixels, and ignores differences of up to 2. Of the 73,728 bytes
        // in a picture, more than 300 have to change, that is 100 pixels if all three colours
        // differ.
        for (size_t Index = 0; Index < Before.size(); ++Index)
            Changed += std::abs(Before[Index] - Shot.Pixels[Index]) > 2;
        EXPECT_GT(Changed, 300) << Name;
    }
}

// Runs each Picture test for false and true and names the runs Cheap and Full.
INSTANTIATE_TEST_SUITE_P(Quality, Picture, testing::Bool(),
                         [](const auto& Info) { return Info.param ? "Full" : "Cheap"; });

TEST(MeshDetail, AFigureTakesTheCoarsestGridThatIsNoWiderThanAllowed)
{
    // A limit belongs to the coarser grid: 1.9 still takes the whole mesh and 2 already takes
    // Fine. The pairs at 12.9 and 13 and at 17.9 and 18 pin down two more of these edges.
    const std::pair<double, EMeshDetail> Cases[] = {
        {0, EMeshDetail::Whole},   {1.9, EMeshDetail::Whole},   {2, EMeshDetail::Fine},    {3, EMeshDetail::Near},
        {5, EMeshDetail::Reduced}, {6, EMeshDetail::Middle},    {9, EMeshDetail::Distant}, {12.9, EMeshDetail::Distant},
        {13, EMeshDetail::Remote}, {17.9, EMeshDetail::Remote}, {18, EMeshDetail::Far},    {1000, EMeshDetail::Far},
    };
    for (const auto& [CellCm, Detail] : Cases)
        EXPECT_EQ(ChooseMeshDetail(CellCm), Detail) << CellCm;
}

// Two facets of one paint that meet at a fold, each with corners of its own, as a faceted figure has them.
USkeletalMesh MakeFold(double FoldDegrees, const FLinearColor& SecondColor)
{
    const double Fold = FMath::DegreesToRadians(FoldDegrees);
    // Only the normal and not the corners follows FoldDegrees, so the crease has to be judged by
    // the normals. For 10 degrees the second one is about (0.17, 0, 0.98).
    const FVector3f Up(0, 0, 1), Tilted(FVector(std::sin(Fold), 0, std::cos(Fold)));
    USkeletalMesh Mesh;
    // Gives a triangle three vertices of its own, with a skin entry for each, so the fold starts
    // with 6 vertices even where corners coincide.
    const auto Add = [&](std::array<FVector3f, 3> Corners, const FVector3f& Normal, const FLinearColor& Color) {
        for (const FVector3f& Corner : Corners)
        {
            Mesh.Indices.push_back(Num(Mesh.Vertices));
            Mesh.Vertices.push_back({.Position = Corner, .Normal = Normal, .Color = Color});
            Mesh.Skin.emplace_back();
        }
    };
    Add({FVector3f(0, 0, 0), FVector3f(0, 10, 0), FVector3f(-10, 0, 0)}, Up, Grey);
    // The shared edge runs the other way round here, which makes both facets wind alike and face
    // up.
    Add({FVector3f(0, 10, 0), FVector3f(0, 0, 0), FVector3f(10, 0, -3)}, Tilted, SecondColor);
    Mesh.Slots.push_back({.Name = "Body", .FirstIndex = 0, .IndexCount = 6});
    return Mesh;
}

TEST(MeshDetail, CornersThatAreShadedAlikeBecomeOneVertex)
{
    struct FCase
    {
        double FoldDegrees;
        FLinearColor SecondColor;
        double CreaseDegrees;
        int32 Vertices;
    };
    const FCase Cases[] = {
        {10, Grey, 30, 4},              // the two corners on the fold are shared, with the mean normal
        {10, Grey.Scaled(1.06), 30, 4}, // a facet a little lighter is the same paint
        {10, Grey, 0, 6},               // a crease of 0 keeps every facet flat
        {40, Grey, 30, 6},              // a fold sharper than the crease stays sharp
        {10, Red, 30, 6},               // another paint keeps its corners
        {40, Red, 180, 4},              // welded for a shadow, whatever the normals and colours
    };
    for (const auto& [FoldDegrees, SecondColor, CreaseDegrees, Vertices] : Cases)
    {
        // Cells far finer than the triangles: none collapses, and only corners in one place can meet.
        const USkeletalMesh Coarse = MakeCoarseMesh(MakeFold(FoldDegrees, SecondColor), 0.5, CreaseDegrees);
        SCOPED_TRACE(testing::Message() << FoldDegrees << " degree fold, crease " << CreaseDegrees);
        // Both triangles survive, whether or not their corners were joined.
        EXPECT_EQ(Num(Coarse.Indices), 6);
        EXPECT_EQ(Num(Coarse.Vertices), Vertices);
        // Skin entries go with vertices by index, so joining corners must shorten both lists
        // alike.
        EXPECT_EQ(Coarse.Skin.size(), Coarse.Vertices.size());
        // The weld at 180 ignores how far the normals differ, so the mean is checked only for the
        // smaller creases.
        if (Vertices == 4 && CreaseDegrees < 180)
        {
            // The first index is the corner at the origin, which lies on the fold. The mean of
            // normals 0 and 10 degrees from upright leans 5, so its Z is about 0.996.
            const FVector3f& Shared = Coarse.Vertices[Coarse.Indices[0]].Normal;
            EXPECT_NEAR(Shared.Z, std::cos(FMath::DegreesToRadians(FoldDegrees / 2)), 1e-4);
        }
    }
}
} // namespace
