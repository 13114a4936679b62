#pragma once

#include "Engine/Devices/Renderer/GpuMesh.h"
#include "Engine/Devices/Renderer/RenderQuality.h"
#include "Engine/Devices/Renderer/ShaderLibrary.h"

// What the passes of a picture share. Between passes, blending, culling and the depth test are off.
class FRenderContext
{
public:
    explicit FRenderContext(const FRenderQuality& InQuality);

    void BeginFrame(const FSceneFrame& InFrame);
    const FSceneFrame& GetFrame() const { return *Frame; }
    // True for the first picture of a world.
    bool IsNewScene() const { return bNewScene; }
    double GetDeltaSeconds() const { return DeltaSeconds; }

    // The switches of a mesh shader that skin this draw in the pass: SKINNED and TWO_BONES.
    std::array<FShaderSwitch, 2> GetSkinning(const FMeshDraw& Draw, bool bForShadow);
    // Both with the program in use.
    void DrawMesh(const FGlProgram& Program, const FMeshDraw& Draw, const FDrawFilter& Filter);
    void DrawFullscreen();

    const FRenderQuality& Quality;
    FShaderLibrary Shaders;
    FRenderStats Stats;

private:
    void UploadSkins();
    EMeshDetail ChooseDetail(const FMeshDraw& Draw, bool bShadow) const;

    FGpuMeshCache Meshes;
    const FGlObject NoVertices{EGlObject::VertexArray};
    const FGlObject SkinBuffer{EGlObject::Buffer};
    // By a draw's first bone, where its run begins in the buffer.
    std::unordered_map<int32, GLintptr> SkinOffsets;

    const FSceneFrame* Frame = nullptr;
    std::optional<uint64> SceneId;
    double TimeSeconds = 0;
    double DeltaSeconds = 0;
    bool bNewScene = true;
};

// Switches an OpenGL capability on for a scope.
class FGlEnable : FNonCopyable
{
public:
    explicit FGlEnable(GLenum InCapability) : Capability(InCapability) { glEnable(Capability); }
    ~FGlEnable() { glDisable(Capability); }

private:
    const GLenum Capability;
};
