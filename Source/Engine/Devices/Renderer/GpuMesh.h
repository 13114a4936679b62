#pragma once

#include "Engine/Devices/Gl.h"
#include "Engine/Devices/Renderer/Renderer.h"
#include "Engine/Scene/SceneFrame.h"

class FViewFrustum;

// Which of a mesh's clusters a pass wants.
struct FDrawFilter
{
    const FViewFrustum& Frustum;
    // From the eye to the cluster's nearest point.
    double MinDistanceCm = 0;
    double MaxDistanceCm = INFINITY;
    bool bForShadow = false;
};

// A mesh's buffers. The triangles of a large slot are sorted into clusters, so that what is out of view can be left
// out even where one slot spans a whole map.
class FGpuMesh
{
public:
    FGpuMesh(const UMeshAsset& Mesh, bool bSkinned);

    // Nearest cluster first.
    void Draw(const FMeshDraw& Draw, const FDrawFilter& Filter, const FVector& Eye, FRenderStats& Stats) const;
    // True when no vertex follows more than two bones, so that a cheaper shader can skin it.
    bool HasTwoBonesAtMost() const { return bTwoBonesAtMost; }

private:
    struct FCluster
    {
        uint32 FirstIndex = 0;
        uint32 IndexCount = 0;
        FBox Bounds;
    };

    // Fills the clusters, and gives the indices in their order.
    std::vector<uint32> SortIndices(const UMeshAsset& Mesh, bool bSplit);
    void UploadVertices(const std::vector<FMeshVertex>& Vertices) const;
    void UploadSkin(const UMeshAsset& Mesh);

    const FGlObject VertexArray{EGlObject::VertexArray};
    const FGlObject VertexBuffer{EGlObject::Buffer};
    const FGlObject SkinBuffer{EGlObject::Buffer};
    const FGlObject IndexBuffer{EGlObject::Buffer};
    std::vector<std::vector<FCluster>> ClustersBySlot;
    bool bTwoBonesAtMost = true;
};

// How much of a figure is drawn. Other meshes are always whole.
enum class EMeshDetail : uint8
{
    Whole,
    Fine,
    Near,
    Reduced,
    Middle,
    Distant,
    Remote,
    Far,
    Shadow,
    Count
};

// The coarsest level whose grid is no wider than that.
EMeshDetail ChooseMeshDetail(double LargestCellCm);

class FGpuMeshCache
{
public:
    const FGpuMesh& Get(const FMeshDraw& Draw, EMeshDetail Detail);
    // Frees the meshes that nobody else owns any more.
    void Trim();

private:
    struct FEntry
    {
        // Keeps the address from being used for another mesh.
        FMeshRef Source;
        std::array<std::unique_ptr<FGpuMesh>, static_cast<size_t>(EMeshDetail::Count)> Levels;
    };

    std::unordered_map<const UMeshAsset*, FEntry> Entries;
};
