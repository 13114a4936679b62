/*
 * Draws a scene in a fixed order: shadow maps, world, occlusion, smoke, and the finished picture.
 * What does not depend on the window's size lives in FPasses, and the targets that do live in
 * FSizedPasses. The sized passes keep references to the context inside FPasses, so they must be
 * destroyed before it. Each is made when Draw first needs it, and made again when the quality or
 * the size no longer fits.
 */
#include "Engine/Devices/Renderer/Renderer.h"

#include "Engine/Core/Log.h"
#include "Engine/Devices/Renderer/PostProcessPass.h"
#include "Engine/Devices/Renderer/ShadowPass.h"
#include "Engine/Devices/Renderer/SmokePass.h"
#include "Engine/Devices/Renderer/WorldPass.h"

struct FRenderer::FPasses
{
    explicit FPasses(const FRenderQuality& Quality) : Context(Quality)
    {
        Log::Info("[render] %s quality on %s", Quality.Name, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }

    void Upload(const FFrameUniforms& Uniforms) const
    {
        glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlock, UniformBuffer);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(Uniforms), &Uniforms, GL_STREAM_DRAW);
    }

    // Declared before the passes, because they take a reference to it as they are made.
    FRenderContext Context;
    FShadowPass Shadows{Context};
    FWorldPass World{Context};
    const FGlObject UniformBuffer{EGlObject::Buffer};
};

struct FRenderer::FSizedPasses
{
    FSizedPasses(FRenderContext& Context, FPixelSize Size)
        : Scene(Size, Context.Quality.Samples), Smoke(Context, Size), PostProcess(Context, Size)
    {
    }

    const FSceneTarget Scene;
    FSmokePass Smoke;
    FPostProcessPass PostProcess;
};

// Defined here, where both nested types are complete, since a unique_ptr can delete only a
// complete type.
FRenderer::FRenderer() = default;
FRenderer::~FRenderer() = default;

FRenderStats FRenderer::Draw(const FSceneFrame& Frame, FPixelSize Size)
{
    // The interface is drawn in between, with state of its own.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);

    if (const FRenderQuality& Quality = FRenderQuality::Choose(); !Passes || &Passes->Context.Quality != &Quality)
    {
        Sized.reset();
        Passes = std::make_unique<FPasses>(Quality);
    }
    if (!Sized || Sized->Scene.Depth.Size != Size)
        Sized = std::make_unique<FSizedPasses>(Passes->Context, Size);

    Passes->Context.BeginFrame(Frame);
    const FDrawLists Lists(Frame, Size.GetAspectRatio());
    FFrameUniforms Uniforms(Frame, Size.GetAspectRatio());
    Passes->Shadows.Update(Lists, Uniforms);
    // Only after the shadow pass has written its matrices and widths into the uniforms, and before
    // the world is drawn with them.
    Passes->Upload(Uniforms);

    const FSceneTarget& Scene = Sized->Scene;
    Sized->PostProcess.BindExposure();
    Scene.BeginDrawing();
    Passes->World.Draw(Lists, Size.Width);
    Scene.Resolve();

    // With several samples the depth texture is filled only by Resolve, and with one sample it is
    // being drawn into until then.
    Scene.Depth.Bind(DepthUnit);
    Sized->PostProcess.ApplyOcclusion(Scene);
    Sized->Smoke.Draw(Lists, Scene);
    Sized->PostProcess.Develop(Scene);
    glActiveTexture(GL_TEXTURE0);
    return Passes->Context.Stats;
}

void FRenderer::Clear(FPixelSize Size)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, Size.Width, Size.Height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
