/*
 * Blends the puffs into a small target of their own, then lays that target over the scene's light
 * with one fullscreen draw. Blending stays on for both steps.
 */
#include "Engine/Devices/Renderer/SmokePass.h"

FSmokePass::FSmokePass(FRenderContext& InContext, FPixelSize Size)
    : Context(InContext), Smoke(Size / Context.Quality.SmokeDivisor, GL_RGBA16F)
{
}

void FSmokePass::Draw(const FDrawLists& Lists, const FSceneTarget& Scene)
{
    if (Lists.Smoke.empty())
        return;

    const FGlEnable Blend(GL_BLEND);
    // The colour counts as already multiplied by its alpha, so the gathered layer can be blended
    // over the scene by the same rule: an alpha of 0.25 keeps 0.75 of what is behind. This needs a
    // target that starts at zero in all channels.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Smoke.BeginDrawing();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    {
        const FGlEnable Culling(GL_CULL_FACE);
        // Only the far sides are drawn, so a puff does not vanish when the eye is inside it.
        glCullFace(GL_FRONT);
        for (const FMeshDraw* Puff : Lists.Smoke)
            DrawPuff(*Puff, Lists.Frustum);
        // The scope switches culling off but does not restore the face.
        glCullFace(GL_BACK);
    }

    Scene.Light.BeginDrawing();
    Smoke.Texture.Bind(SourceUnit);
    Context.Shaders.Use("Copy", {{"SHRINK", false}});
    Context.DrawFullscreen();
}

void FSmokePass::DrawPuff(const FMeshDraw& Puff, const FViewFrustum& Frustum)
{
    const UMaterial& Material = *Puff.Material;
    const FGlProgram& Program = Context.Shaders.Use("SmokePuff");
    Program.Set("TargetSize", FVector2D(Smoke.Texture.Size.Width, Smoke.Texture.Size.Height));
    Program.Set("Center", Puff.Bounds.GetCenter() - Context.GetFrame().Camera.Location);
    // Keeps each radius above zero, even for a flat mesh.
    Program.Set("Radii", Puff.Bounds.GetExtent().ComponentMax(FVector(KindaSmallNumber)));
    Program.Set("Color", Material.GetVector("Color", FLinearColor::White).WithAlpha(Material.GetScalar("Opacity", 1)));
    Program.Set("Seed", Material.GetScalar("Seed"));
    Program.Set("Emissive", Material.GetScalar("Emissive"));
    Context.DrawMesh(Program, Puff, {Frustum});
}
