/*
 * Turns the light of a finished scene into the picture in the window. ApplyOcclusion darkens the
 * light in place and so has to run before Develop. Develop shrinks the light step by step, takes
 * the exposure from the smallest copy and the bloom from the three smallest, then grades the full
 * picture with both. The exposure carries over from frame to frame in two targets that take turns.
 */
#include "Engine/Devices/Renderer/PostProcessPass.h"

#include "Engine/Devices/Renderer/GpuMath.h"

namespace
{
// The share of the picture's light that a bloom intensity of 1 spreads out.
constexpr double BloomShare = 0.09;
constexpr double AdaptationPerSecond = 2.5;
constexpr double DarkestBrightness = 0.001;

double GetBloomShare(const FPostProcess& Settings)
{
    // DrawBloom and Grade both take the share from here, so they agree on it. An intensity of 1
    // gives 0.09, and from about 11.1 on it stays at 1.
    return FMath::Clamp(Settings.BloomIntensity * BloomShare, 0, 1);
}

const UMaterial& GetStyle(const FPostProcess& Settings)
{
    // An empty material stands in where no style is set, so that each lookup falls back on its
    // default and callers need no null check.
    static const UMaterial NoStyle;
    return Settings.StylizeMaterial ? *Settings.StylizeMaterial : NoStyle;
}
} // namespace

FPostProcessPass::FPostProcessPass(FRenderContext& InContext, FPixelSize InSize)
    : Context(InContext), Size(InSize), Occlusion(Size / 2, GL_R8), Shrunken{{Size / 4, GL_RGBA16F},
                                                                             {Size / 8, GL_RGBA16F},
                                                                             {Size / 16, GL_RGBA16F},
                                                                             {Size / 32, GL_RGBA16F}},
      Bloom(Size / 8, GL_RGBA8), Exposures{{{1, 1}, GL_RGBA32F, GL_NEAREST}, {{1, 1}, GL_RGBA32F, GL_NEAREST}},
      Graded(Size, GL_RGBA8)
{
    // Gives the current exposure known contents before AdaptExposure has run for the first time.
    Exposures[Current].BeginDrawing();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void FPostProcessPass::ApplyOcclusion(const FSceneTarget& Scene)
{
    const float Intensity = Context.GetFrame().PostProcess.AmbientOcclusionIntensity;
    if (!Context.Quality.bScreenSpaceOcclusion || Intensity <= 0)
        return;

    Occlusion.BeginDrawing();
    Context.Shaders.Use("Occlusion").Set("Intensity", FMath::Min(Intensity, 1));
    Context.DrawFullscreen();

    // Switched on only now, so that the occlusion map itself was written and not blended.
    const FGlEnable Blend(GL_BLEND);
    // The result is the light already there times the colour drawn: a light of 2 under an
    // occlusion value of 0.7 becomes 1.4.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    Scene.Light.BeginDrawing();
    Occlusion.Texture.Bind(SourceUnit);
    // A texture with one channel reads as 0 in green and blue. Without these two lines the
    // multiplication would leave only the red of the scene.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
    Context.Shaders.Use("Copy", {{"SHRINK"}});
    Context.DrawFullscreen();
}

void FPostProcessPass::Develop(const FSceneTarget& Scene)
{
    // Each level reads the one before it, so they must be filled from large to small. A width of
    // 1920 becomes 480, 240, 120 and 60.
    for (int32 Level = 0; Level < Num(Shrunken); ++Level)
        Shrink(Level == 0 ? Scene.Light.Texture : Shrunken[Level - 1].Texture, Shrunken[Level]);
    // Comes before the bloom and the grading, so that this frame's exposure is the one bound while
    // they draw.
    AdaptExposure();
    DrawBloom();

    // With one sample per pixel, edges are smoothed afterwards by a filter. It has to read the
    // graded picture as a texture, so the grading goes to Graded first; otherwise it goes straight
    // to the window.
    const bool bSmoothEdges = Context.Quality.Samples == 1;
    bSmoothEdges ? Graded.BeginDrawing() : BeginWindow();
    Grade(Scene);
    if (bSmoothEdges)
    {
        BeginWindow();
        Graded.Texture.Bind(SourceUnit);
        Context.Shaders.Use("SmoothEdges");
        Context.DrawFullscreen();
    }
}

void FPostProcessPass::BeginWindow() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is not part of a framebuffer, so it would otherwise keep the size of an earlier
    // target.
    glViewport(0, 0, Size.Width, Size.Height);
}

void FPostProcessPass::Shrink(const FGlTexture& Source, const FGlTarget& Target)
{
    Target.BeginDrawing();
    Source.Bind(SourceUnit);
    Context.Shaders.Use("Copy", {{"SHRINK"}});
    Context.DrawFullscreen();
}

void FPostProcessPass::DrawBloom()
{
    const FPostProcess& Settings = Context.GetFrame().PostProcess;
    Bloom.BeginDrawing();
    Shrunken[1].Texture.Bind(BlurUnit);
    // BloomUnit holds an input here. Grade binds the finished bloom to the same unit later.
    Shrunken[2].Texture.Bind(BloomUnit);
    Shrunken[3].Texture.Bind(SourceUnit);

    const FGlProgram& Program = Context.Shaders.Use("Bloom");
    Program.Set("Bloom", GetBloomShare(Settings));
    Program.Set("Vignette", Settings.VignetteIntensity);
    Program.Set("Grime", GetStyle(Settings).GetScalar("Grime"));
    Context.DrawFullscreen();
}

void FPostProcessPass::AdaptExposure()
{
    const FPostProcess& Settings = Context.GetFrame().PostProcess;
    const double Darkest = FMath::Max(Settings.AutoExposureMinBrightness, DarkestBrightness);
    const bool bAtOnce = !bHasExposure || Context.IsNewScene();

    // Draws into the target that is not current, because GL does not define the result of reading
    // a texture while drawing to it. The two swap once the new value is there.
    Exposures[1 - Current].BeginDrawing();
    Shrunken[Num(Shrunken) - 1].Texture.Bind(SourceUnit);
    const FGlProgram& Program = Context.Shaders.Use("Exposure");
    // The upper end is raised to the lower one if need be, so the range is never reversed: 0.5 and
    // 0.2 become 0.5 and 0.5.
    Program.Set("BrightnessRange", FVector2D(Darkest, FMath::Max(Settings.AutoExposureMaxBrightness, Darkest)));
    Program.Set("Bias", Settings.AutoExposureBias);
    // The share of the way to the new exposure, which depends on time and not on the frame rate:
    // about 4% for a frame at 60 per second, about 92% over a whole second. The first exposure and
    // a new scene take it in full, having no earlier one worth blending from.
    Program.Set("Adaptation", bAtOnce ? 1 : 1 - std::exp(-AdaptationPerSecond * Context.GetDeltaSeconds()));
    Context.DrawFullscreen();

    Current = 1 - Current;
    bHasExposure = true;
    BindExposure();
}

void FPostProcessPass::Grade(const FSceneTarget& Scene)
{
    const FPostProcess& Settings = Context.GetFrame().PostProcess;
    const UMaterial& Style = GetStyle(Settings);
    const float Outline = Style.GetScalar("Outline"), Bands = Style.GetScalar("Bands");
    const float PixelSize = Style.GetScalar("Pixel");
    const bool bLens = Settings.SceneFringeIntensity > 0 || Settings.DepthOfFieldFocalDistance > 0;

    // Effects that are off are left out of the shader by its switches, so a plain picture does not
    // pay for them.
    const FGlProgram& Program = Context.Shaders.Use(
        "Develop", {{"LENS", bLens}, {"OUTLINE", Outline > 0}, {"BANDS", Bands > 0}, {"PIXELS", PixelSize > 0}});
    Program.Set("Bloom", GetBloomShare(Settings));
    Program.Set("Grain", Settings.FilmGrainIntensity);
    Program.Set("Saturation", Settings.ColorSaturation * Style.GetScalar("Saturation", 1));
    Program.Set("Contrast", Settings.ColorContrast);
    Program.Set("Gain", ToRgb(Settings.ColorGain * Style.GetVector("Tint", FLinearColor::White)));
    Program.Set("ShadowGain", ToRgb(Settings.ColorGainShadows));
    Program.Set("Fringe", Settings.SceneFringeIntensity);
    Program.Set("FocalDistance", Settings.DepthOfFieldFocalDistance);
    // Kept above zero, so that a setting of 0 cannot reach the shader as a divisor.
    Program.Set("Fstop", FMath::Max(Settings.DepthOfFieldFstop, KindaSmallNumber));
    Program.Set("Outline", Outline);
    Program.Set("OutlineThickness", Style.GetScalar("Thick", 1));
    Program.Set("OutlineColor", ToRgb(Style.GetVector("OutlineColor", FLinearColor::Black)));
    Program.Set("Bands", Bands);
    Program.Set("PixelSize", PixelSize);

    Scene.Light.Texture.Bind(SourceUnit);
    Bloom.Texture.Bind(BloomUnit);
    Context.DrawFullscreen();
}
