/*
 * Prepares what the passes of a picture have in common and issues their draw calls. BeginFrame has
 * to run before anything else in a picture: it keeps a pointer to the caller's frame, works out
 * the time step and packs the bones of skinned draws into one uniform buffer. DrawMesh later finds
 * a draw's run there by its first bone. GetSkinning and DrawMesh choose the mesh detail in the
 * same way, so the shader variant fits the mesh only if both are told the same about shadows.
 */
#include "Engine/Devices/Renderer/RenderContext.h"

#include "Engine/Core/Printf.h"
#include "Engine/Devices/Renderer/GpuMath.h"

namespace
{
// The length of the shaders' array, and as many as a vertex can name.
constexpr size_t MaxBones = 256;
// A run of this many bones fills a multiple of 256 bytes, the coarsest alignment that a driver may ask for.
constexpr size_t BoneAlignment = 16;
} // namespace

FRenderContext::FRenderContext(const FRenderQuality& InQuality)
    : Quality(InQuality), Shaders(Printf("#define STILL_SHADOW_TAPS %d\n#define MOVING_SHADOW_TAPS %d\n",
                                         Quality.StillShadowTaps, Quality.MovingShadowTaps))
{
}

void FRenderContext::BeginFrame(const FSceneFrame& InFrame)
{
    Frame = &InFrame;
    // SceneId is empty before the first frame and so differs from any number, which makes the
    // first frame a new scene with a time step of 0.
    bNewScene = SceneId != Frame->SceneId;
    DeltaSeconds = bNewScene ? 0 : Frame->TimeSeconds - TimeSeconds;
    SceneId = Frame->SceneId;
    TimeSeconds = Frame->TimeSeconds;

    Stats = {};
    Meshes.Trim();
    UploadSkins();
}

void FRenderContext::UploadSkins()
{
    std::vector<FGpuTransform> Bones;
    SkinOffsets.clear();
    for (const FMeshDraw& Draw : Frame->Draws)
    {
        // Draws with the same first bone share one run, whose length comes from the first of them.
        if (Draw.BoneCount == 0 || !SkinOffsets.try_emplace(Draw.FirstBone, Bones.size() * sizeof(Bones[0])).second)
            continue;
        for (int32 Bone = 0; Bone < Draw.BoneCount; ++Bone)
            Bones.emplace_back(Frame->SkinTransforms[Draw.FirstBone + Bone]);
        // After a run of 20 bones the next one begins at bone 32.
        Bones.resize((Bones.size() + BoneAlignment - 1) / BoneAlignment * BoneAlignment);
    }

    // The range that is bound for the last run must still be as long as the shaders' array.
    Bones.resize(Bones.size() + MaxBones);
    glBindBuffer(GL_UNIFORM_BUFFER, SkinBuffer);
    glBufferData(GL_UNIFORM_BUFFER, Bones.size() * sizeof(Bones[0]), Bones.data(), GL_STREAM_DRAW);
}

EMeshDetail FRenderContext::ChooseDetail(const FMeshDraw& Draw, bool bShadow) const
{
    if (Draw.BoneCount == 0 || Quality.FigureDetailShare == 0)
        return EMeshDetail::Whole;
    if (bShadow)
        return EMeshDetail::Shadow;

    const double Distance = FVector::Dist(Draw.Bounds.GetCenter(), Frame->Camera.Location);
    // At 1000 cm and a field of view of 90 degrees the picture is 2000 cm wide, so a share of
    // 0.002 lets details under 4 cm go.
    const double PictureWidthCm = 2 * Distance * std::tan(FMath::DegreesToRadians(Frame->Camera.FieldOfView / 2));
    return ChooseMeshDetail(PictureWidthCm * Quality.FigureDetailShare);
}

std::array<FShaderSwitch, 2> FRenderContext::GetSkinning(const FMeshDraw& Draw, bool bForShadow)
{
    const bool bSkinned = Draw.BoneCount > 0;
    return {{{"SKINNED", bSkinned},
             {"TWO_BONES", bSkinned && Meshes.Get(Draw, ChooseDetail(Draw, bForShadow)).HasTwoBonesAtMost()}}};
}

void FRenderContext::DrawMesh(const FGlProgram& Program, const FMeshDraw& Draw, const FDrawFilter& Filter)
{
    const FGpuTransform Model(Draw.Transform, Frame->Camera.Location);
    glUniformMatrix3x4fv(Program.Find("Model"), 1, GL_FALSE, &Model.Rows[0].Xyz.X);
    if (Draw.BoneCount > 0)
        glBindBufferRange(GL_UNIFORM_BUFFER, SkinBlock, SkinBuffer, SkinOffsets[Draw.FirstBone],
                          MaxBones * sizeof(FGpuTransform));
    Meshes.Get(Draw, ChooseDetail(Draw, Filter.bForShadow)).Draw(Draw, Filter, Frame->Camera.Location, Stats);
}

void FRenderContext::DrawFullscreen()
{
    glBindVertexArray(NoVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++Stats.DrawCalls;
}
