/*
 * Draws depth maps of the surroundings, seen along the sunlight and from straight above, and tells
 * the shaders how to read them. Update redraws the cover map and the still shadows only when they
 * are stale, but the moving shadows each time. The views stay fixed in the world while shader
 * positions are relative to the eye, so Publish must write fresh matrices for every frame, even
 * for maps that were kept. KeptCenter and KeptTowardsSun have to be set before the views are made
 * from them.
 */
#include "Engine/Devices/Renderer/ShadowPass.h"

namespace
{
constexpr double StillWidthCm = 15000;
constexpr double CoverWidthCm = 18000;
constexpr double SunDepthCm = 60000;
constexpr double CoverDepthCm = 30000;

// The kept maps are drawn again when the eye has strayed this far from their middle, or the sun has moved this much.
constexpr double MaxStrayCm = 2500;
constexpr double MaxSunDriftDegrees = 0.15;

// Shadows are blurred as if everything hung this far above the ground.
constexpr double TypicalCasterHeightCm = 60;
constexpr double MaxShadowBlurCm = 13;

// Changes with the mesh, slot or centre of a caster and with the order of the list. The dot
// product folds a centre into one number: (100, 200, 0) gives 700. An empty list gives 0, which is
// also the first value of StillCastersHash, so the first drawing relies on IsNewScene.
uint64 HashCasters(const FDrawLists::FList& Casters)
{
    uint64 Hash = 0;
    for (const FMeshDraw* Draw : Casters)
        for (const uint64 Value : {uint64(reinterpret_cast<uintptr_t>(Draw->Mesh.get())), uint64(Draw->Slot),
                                   uint64(std::hash<double>()(Draw->Bounds.GetCenter().Dot({1, 3, 7})))})
            Hash = (Hash ^ Value) * 0x100000001B3;
    return Hash;
}

FPixelSize Square(int32 Side)
{
    return {Side, Side};
}

// Whole texels, so that the edges of shadows do not crawl as the map follows the eye.
FVector SnapToTexels(const FVector& Center, const FQuat& Rotation, double TexelCm)
{
    // X is the depth, which needs no snapping. With texels of 3.66 cm, a Y of 100 cm is 27.3
    // texels and becomes 27, or 98.9 cm.
    const FVector Local = Rotation.UnrotateVector(Center) / TexelCm;
    return Rotation.RotateVector(FVector(Local.X, std::round(Local.Y), std::round(Local.Z)) * TexelCm);
}
} // namespace

FGpuMatrix FShadowPass::FMapView::ToClip(const FVector& Eye) const
{
    // Takes a position relative to the eye. In a map 15000 cm wide, a point 7500 cm from the
    // centre along an axis lands on 1.
    const auto Row = [&](const FVector& Axis, double Size) {
        return FGpuVector(Axis * (2 / Size), Axis.Dot(Eye - Center) * (2 / Size));
    };
    return {Row(Rotation.GetAxisY(), WidthCm), Row(Rotation.GetAxisZ(), WidthCm), Row(Rotation.GetAxisX(), DepthCm),
            FGpuVector({}, 1)};
}

FGpuMatrix FShadowPass::FMapView::ToTexture(const FVector& Eye) const
{
    FGpuMatrix Matrix = ToClip(Eye);
    for (int32 Row = 0; Row < 3; ++Row)
        Matrix[Row] = {FVector(Matrix[Row].Xyz) / 2, (Matrix[Row].W + 1) / 2};
    return Matrix;
}

FShadowPass::FShadowPass(FRenderContext& InContext)
    : Context(InContext), StillShadows(Square(Context.Quality.StillShadowSize), GL_DEPTH_COMPONENT16),
      MovingShadows(Square(Context.Quality.MovingShadowSize), GL_DEPTH_COMPONENT16),
      Heights(Square(Context.Quality.CoverMapSize), GL_DEPTH_COMPONENT16, GL_NEAREST),
      Cover(Square(Context.Quality.CoverMapSize), GL_RGBA16F)
{
    StillShadows.Texture.MakeComparing();
    MovingShadows.Texture.MakeComparing();
}

void FShadowPass::Update(const FDrawLists& Lists, FFrameUniforms& Uniforms)
{
    const FSceneFrame& Frame = Context.GetFrame();
    const FVector& Eye = Frame.Camera.Location;

    const uint64 Hash = HashCasters(Lists.StillCasters);
    const bool bStale = Context.IsNewScene() || Hash != StillCastersHash || FVector::Dist(Eye, KeptCenter) > MaxStrayCm;
    if (bStale)
    {
        StillCastersHash = Hash;
        KeptCenter = Eye;
        DrawCover(Lists.StillCasters);
    }
    // A dot product of unit vectors below the cosine means a wider angle. The cover map does not
    // depend on the sun, so drift alone leaves it as it is.
    if (bStale || Frame.TowardsSun.Dot(KeptTowardsSun) < std::cos(FMath::DegreesToRadians(MaxSunDriftDegrees)))
    {
        KeptTowardsSun = Frame.TowardsSun;
        StillView = MakeSunView(KeptCenter, StillWidthCm, StillShadows);
        DrawDepth(StillShadows, StillView, Lists.StillCasters);
    }

    const double Width = Context.Quality.MovingShadowWidthCm;
    // Most of the map lies ahead of the eye. At a width of 9000 cm its centre is 3420 cm ahead,
    // which leaves 1080 cm behind when the view runs parallel to the map.
    MovingView = MakeSunView(Eye + Frame.Camera.Rotation.Vector() * (Width * 0.38), Width, MovingShadows);
    DrawDepth(MovingShadows, MovingView, Lists.MovingCasters);
    Publish(Uniforms);
}

FShadowPass::FMapView FShadowPass::MakeSunView(const FVector& Center, double WidthCm, const FGlTarget& Map) const
{
    // The view looks away from the sun. Both shadow maps use the kept direction, so the moving
    // shadows turn only when the still ones do.
    const FQuat Rotation = (-KeptTowardsSun).Rotation().Quaternion();
    return {SnapToTexels(Center, Rotation, WidthCm / Map.Texture.Size.Width), Rotation, WidthCm, SunDepthCm};
}

void FShadowPass::DrawCover(const FDrawLists::FList& Casters)
{
    // The map's columns run along the world's Y, and its rows along X.
    const FQuat Down = FQuat::MakeFromXZ(FVector::DownVector, FVector::ForwardVector);
    CoverView = {SnapToTexels(KeptCenter, Down, CoverWidthCm / Cover.Texture.Size.Width), Down, CoverWidthCm,
                 CoverDepthCm};
    DrawDepth(Heights, CoverView, Casters);

    // Heights is complete by now and is the source from which this second step fills the map that
    // Publish binds.
    Cover.BeginDrawing();
    Heights.Texture.Bind(SourceUnit);
    const FGlProgram& Program = Context.Shaders.Use("Cover");
    Program.Set("WidthCm", CoverWidthCm);
    Program.Set("DepthCm", CoverDepthCm);
    Context.DrawFullscreen();
}

void FShadowPass::DrawDepth(const FGlTarget& Map, const FMapView& View, const FDrawLists::FList& Casters)
{
    // The eye must be the one that DrawMesh subtracts from the model's transform.
    const FGpuMatrix ToClip = View.ToClip(Context.GetFrame().Camera.Location);
    const FViewFrustum Frustum = FViewFrustum::Parallel(View.Center, View.Rotation, View.WidthCm / 2);
    // While the depth test is off, OpenGL writes no depth either.
    const FGlEnable DepthTest(GL_DEPTH_TEST);
    // Casters in front of or behind the box are flattened onto its ends instead of being cut away,
    // so they still leave their mark in the map.
    const FGlEnable DepthClamp(GL_DEPTH_CLAMP);

    Map.BeginDrawing();
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const FMeshDraw* Draw : Casters)
    {
        if (!Frustum.Intersects(Draw->Bounds))
            continue;
        const auto [Skinned, TwoBones] = Context.GetSkinning(*Draw, true);
        const FGlProgram& Program = Context.Shaders.Use("Depth", {Skinned, TwoBones});
        // The matrix is stored by rows, and GL_TRUE has OpenGL transpose it.
        glUniformMatrix4fv(Program.Find("ToClip"), 1, GL_TRUE, &ToClip[0].Xyz.X);
        Context.DrawMesh(Program, *Draw, {.Frustum = Frustum, .bForShadow = true});
    }
}

void FShadowPass::Publish(FFrameUniforms& Uniforms) const
{
    const FSceneFrame& Frame = Context.GetFrame();
    const FVector& Eye = Frame.Camera.Location;
    const double TexelCm = StillWidthCm / StillShadows.Texture.Size.Width;
    // A sun 0.5 degrees wide gives 0.26 cm. The clamp below raises that to 0.8 of a texel, which
    // is 2.93 cm in a still map of 4096 texels.
    const double PenumbraCm = TypicalCasterHeightCm * FMath::DegreesToRadians(Frame.Sun.LightSourceAngle) / 2;

    Uniforms.ToStillShadow = StillView.ToTexture(Eye);
    Uniforms.ToMovingShadow = MovingView.ToTexture(Eye);
    Uniforms.TowardsSunAndShadowBlur.W = static_cast<float>(FMath::Clamp(PenumbraCm, TexelCm * 0.8, MaxShadowBlurCm));
    Uniforms.SunLightAndStillShadowTexel.W = static_cast<float>(TexelCm);
    Uniforms.AmbientAboveAndStillShadowWidth.W = static_cast<float>(StillView.WidthCm);
    Uniforms.AmbientBelowAndMovingShadowWidth.W = static_cast<float>(MovingView.WidthCm);
    Uniforms.CoverOriginAndWidth = {CoverView.Center - Eye, CoverWidthCm};
    Uniforms.SunDiscAndCoverTexel.W = static_cast<float>(CoverWidthCm / Cover.Texture.Size.Width);

    StillShadows.Texture.Bind(StillShadowUnit);
    MovingShadows.Texture.Bind(MovingShadowUnit);
    Cover.Texture.Bind(CoverUnit);
}
