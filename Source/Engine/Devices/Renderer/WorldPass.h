#pragma once

#include "Engine/Devices/Renderer/DrawLists.h"
#include "Engine/Devices/Renderer/RenderContext.h"
#include "Engine/Devices/Renderer/SurfaceTextures.h"

// Draws all that is tested against the depth buffer: meshes, the sky, rain, distant smoke and lines.
class FWorldPass
{
public:
    explicit FWorldPass(FRenderContext& InContext);

    // Into the bound target, which is that many pixels wide.
    void Draw(const FDrawLists& Lists, int32 Width);

private:
    void DrawOpaque(const FDrawLists& Lists);
    void DrawRing(const FDrawLists::FList& Draws, const FDrawFilter& Ring);
    void DrawBlended(const FDrawLists& Lists);
    void DrawSky(const UMaterial* NightSky);
    void DrawLines(int32 Width);

    const FGlProgram& UseShading(const FMeshDraw& Draw);
    const FGlProgram& UseLit(const FMeshDraw& Draw);
    const FGlProgram& UseRain(const FMeshDraw& Draw, bool bSplash);
    const FGlProgram& UseSmokeColumn(const UMaterial& Material);
    void SetClouds(const FGlProgram& Program, const UMaterial& Material);
    void BindData(const std::shared_ptr<const FDataTexture>& Data);

    FRenderContext& Context;
    const FSurfaceTextures Textures;
    const FGlObject LineArray{EGlObject::VertexArray};
    const FGlObject LineBuffer{EGlObject::Buffer};
    std::shared_ptr<const FDataTexture> UploadedData;
    std::optional<FGlTexture> DataTexture;
    // Summed frame by frame, so that a change of wind does not make the clouds jump.
    FVector2D CloudDrift;
};
