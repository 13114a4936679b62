/*
 * Each mesh goes through a Use method that picks a shader program, fills its uniforms from the
 * mesh's material and hands it to Context.DrawMesh. Draw fixes the order: first-person meshes, the
 * opaque world from near to far, the sky, and last the blended meshes and the lines. OpenGL state
 * is carried from step to step, above all the depth mask and the depth range, so moving a step
 * also changes the state it runs under.
 */
#include "Engine/Devices/Renderer/WorldPass.h"

#include "Engine/Devices/Renderer/FrameUniforms.h"

namespace
{
// Hashed once: every mesh asks for all of them in every frame.
const struct
{
    FName Color = "Color", Roughness = "Roughness", Metallic = "Metallic", Emissive = "Emissive", Opacity = "Opacity",
          Detail = "Detail", Pattern = "Pattern";
} Lit;

// The world is drawn in rings around the eye, all materials of one ring before the next, so that little is shaded only
// to be covered.
constexpr double RingsCm[] = {0, 800, 2000, 4000, INFINITY};

// Stands in for a missing Color, and for a missing SmokeTint.
constexpr FLinearColor DefaultColor{0.5, 0.5, 0.5};
constexpr float DefaultRoughness = 0.8f;
} // namespace

// Textures is built from the Context member, so Context must stay declared before it in the class.
FWorldPass::FWorldPass(FRenderContext& InContext) : Context(InContext), Textures(Context.Quality.bFineTextureFilter) {}

void FWorldPass::Draw(const FDrawLists& Lists, int32 Width)
{
    const FGlEnable DepthTest(GL_DEPTH_TEST);
    // Equal depth passes too, so a fragment at depth 1 still shows where the buffer was cleared to
    // 1.
    glDepthFunc(GL_LEQUAL);
    Textures.GetNoise().Bind(NoiseUnit);
    DrawOpaque(Lists);

    // From here on depth is tested but no longer written: opaque meshes hide what follows, while
    // the sky, blended meshes and lines cannot hide one another through the depth buffer.
    glDepthMask(GL_FALSE);
    DrawSky(Lists.NightSky);
    {
        const FGlEnable Blend(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawBlended(Lists);
        DrawLines(Width);
    }
    // The mask must be on again before the next depth clear, because glClear obeys it.
    glDepthMask(GL_TRUE);
    // DrawOpaque leaves the world's narrower range behind, which the sky, blended meshes and lines
    // still rely on.
    glDepthRange(0, 1);
}

void FWorldPass::DrawOpaque(const FDrawLists& Lists)
{
    const FGlEnable Culling(GL_CULL_FACE);
    // First-person meshes get the nearest slice of the depth range and the world gets the rest, so
    // a wall cannot cover them however close it is.
    glDepthRange(0, FirstPersonDepthRange);
    for (const FMeshDraw* Draw : Lists.FirstPerson)
        Context.DrawMesh(UseLit(*Draw), *Draw, {Lists.Frustum});

    glDepthRange(FirstPersonDepthRange, 1);
    // Five limits make four rings: ring 1 spans 0 to 800 cm, ring 4 everything from 4000 cm on.
    for (int32 Ring = 1; Ring < Num(RingsCm); ++Ring)
        DrawRing(Lists.Opaque, {Lists.Frustum, RingsCm[Ring - 1], RingsCm[Ring]});
}

void FWorldPass::DrawRing(const FDrawLists::FList& Draws, const FDrawFilter& Ring)
{
    const FVector& Eye = Context.GetFrame().Camera.Location;
    for (const FMeshDraw* Draw : Draws)
    {
        // The far side is estimated as the nearest distance plus the box's diagonal, which may be
        // too far but never too near. A mesh 700 cm away with a diagonal of 300 cm reaches 1000
        // cm, so it is handed to DrawMesh for the first ring and again for the second, each time
        // with that ring as the filter.
        const double Nearest = FVector::Dist(Draw->Bounds.GetClosestPointTo(Eye), Eye);
        if (Nearest < Ring.MaxDistanceCm && Nearest + Draw->Bounds.GetSize().Size() >= Ring.MinDistanceCm)
            Context.DrawMesh(UseLit(*Draw), *Draw, Ring);
    }
    // A software rasteriser can then fill this ring's pixels while this thread transforms the next ring's vertices.
    glFlush();
}

void FWorldPass::DrawBlended(const FDrawLists& Lists)
{
    for (const FMeshDraw* Draw : Lists.Blended)
    {
        // Declared outside the condition so that culling lasts through the draw below. Rain and
        // smoke are drawn without it and show both of their sides.
        std::optional<FGlEnable> Culling;
        if (GetShading(*Draw->Material) == EShading::Lit)
            Culling.emplace(GL_CULL_FACE);
        Context.DrawMesh(UseShading(*Draw), *Draw, {Lists.Frustum});
    }
}

const FGlProgram& FWorldPass::UseShading(const FMeshDraw& Draw)
{
    switch (GetShading(*Draw.Material))
    {
    case EShading::RainDrops: return UseRain(Draw, false);
    case EShading::RainSplash: return UseRain(Draw, true);
    case EShading::SmokeColumn: return UseSmokeColumn(*Draw.Material);
    default: return UseLit(Draw);
    }
}

const FGlProgram& FWorldPass::UseLit(const FMeshDraw& Draw)
{
    const UMaterial& Material = *Draw.Material;
    const float Detail = Material.GetScalar(Lit.Detail);
    const auto [Skinned, TwoBones] = Context.GetSkinning(Draw, false);
    // The switches select a variant of the shader, so meshes without detail and frames without
    // point lights do not pay for either.
    const FGlProgram& Program = Context.Shaders.Use(
        "Lit", {Skinned, TwoBones, {"DETAIL", Detail > 0}, {"POINT_LIGHTS", !Context.GetFrame().PointLights.empty()}});

    // A surface cannot throw back more light than it gets: a colour brighter than white glows.
    const FVector Color = ToRgb(Material.GetVector(Lit.Color, DefaultColor));
    // Dividing by the largest channel, but at least by 1, leaves ordinary colours alone. (2, 1,
    // 0.5) becomes an albedo of (1, 0.5, 0.25), and with no Emissive set it glows with its full
    // (2, 1, 0.5).
    const FVector Albedo = Color / FMath::Max(Color.GetMax(), 1);
    // The comparison counts as 1 for a colour above white. Emissive is read both as a scalar,
    // which scales the colour, and as a vector, which adds a colour of its own.
    const FVector Glow = Color * (Material.GetScalar(Lit.Emissive) + (Color.GetMax() > 1)) +
                         ToRgb(Material.GetVector(Lit.Emissive, FLinearColor::Black));

    Program.Set("Color", FLinearColor(Albedo.X, Albedo.Y, Albedo.Z, Material.GetScalar(Lit.Opacity, 1)));
    Program.Set("Emissive", Glow);
    Program.Set("Finish",
                FVector(Material.GetScalar(Lit.Roughness, DefaultRoughness), Material.GetScalar(Lit.Metallic), Detail));
    glUniform1i(Program.Find("bFirstPerson"), Draw.bFirstPerson);
    if (Detail > 0)
    {
        // Truncated and clamped to stay inside the array of patterns: 2.9 gives 2, and -1 gives 0.
        const int32 Pattern = FMath::TruncToInt(Material.GetScalar(Lit.Pattern));
        Textures.GetPattern(ESurfacePattern(FMath::Clamp(Pattern, 0, int32(ESurfacePattern::Count) - 1)))
            .Bind(PatternUnit);
    }
    return Program;
}

const FGlProgram& FWorldPass::UseRain(const FMeshDraw& Draw, bool bSplash)
{
    const UMaterial& Material = *Draw.Material;
    const auto Heights = Draw.Instance ? Draw.Instance->GetTexture("RainOcclusion") : nullptr;
    const FLinearColor Wind = Material.GetVector("Wind", FLinearColor::Black);
    if (Heights)
        BindData(Heights);

    const FGlProgram& Program = Context.Shaders.Use("Rain", {{"SPLASH", bSplash}});
    Program.Set("RainAmount", Material.GetScalar("RainAmount"));
    Program.Set("Wind", FVector2D(Wind.R, Wind.G));
    Program.Set("OccCenter", ToRgb(Material.GetVector("OccCenter", FLinearColor::Black)));
    Program.Set("OccSize", Material.GetScalar("OccSize", 1));
    // Without heights the data unit may hold nothing or an earlier texture, so occlusion is
    // switched off whatever the material says.
    Program.Set("OccOn", Heights ? Material.GetScalar("OccOn") : 0);
    return Program;
}

void FWorldPass::BindData(const std::shared_ptr<const FDataTexture>& Data)
{
    // Data must not be null. It is compared by pointer, so changed values are uploaded only when
    // they come in a new object. Holding the shared pointer also keeps the old address from being
    // reused for other data.
    if (Data != UploadedData)
    {
        UploadedData = Data;
        DataTexture.emplace(FPixelSize{Data->Width, Data->Height}, GL_R32F, GL_NEAREST, Data->Values.data());
    }
    DataTexture->Bind(DataUnit);
}

const FGlProgram& FWorldPass::UseSmokeColumn(const UMaterial& Material)
{
    const FGlProgram& Program = Context.Shaders.Use("SmokeColumn");
    Program.Set("Seed", Material.GetScalar("Seed"));
    Program.Set("Amount", Material.GetScalar("Amount"));
    Program.Set("FireGlow", Material.GetScalar("FireGlow"));
    Program.Set("SmokeTint", ToRgb(Material.GetVector("SmokeTint", DefaultColor)));
    return Program;
}
