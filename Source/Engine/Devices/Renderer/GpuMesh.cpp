/*
 * Puts meshes into GL buffers and draws the parts of them that a pass wants. On construction, the
 * triangles of each slot are cut into clusters with bounds of their own, and the indices are
 * written cluster by cluster, so that Draw can pick ranges of the index buffer by distance and
 * view. The cache builds a mesh at the detail asked for on first use and keeps it until Trim finds
 * that the cache is its last owner.
 */
#include "Engine/Devices/Renderer/GpuMesh.h"

#include "Engine/Devices/Renderer/CoarseMesh.h"
#include "Engine/Scene/ViewFrustum.h"

#include <algorithm>
#include <bit>
#include <span>
#include <unordered_map>

namespace
{
constexpr size_t MaxClusterTriangles = 128;
// A mesh smaller than this is nearly always wholly in view or wholly out of it.
constexpr double MinSplitSizeCm = 800;

// The grid of each level, by EMeshDetail, and the crease below which the corners of one cell are shaded as one. A
// shadow has the distant grid, welded.
constexpr double CellsCm[] = {0, 2, 3, 4, 6, 9, 13, 18, 9};
constexpr double CreasesDegrees[] = {0, 0, 0, 30, 30, 45, 45, 45, 180};

struct FSortedTriangle
{
    std::array<uint32, 3> Indices;
    FBox Bounds;
};

// Copies a slot's triangles out with their bounds, so that Split can reorder them without touching
// the mesh.
std::vector<FSortedTriangle> GatherTriangles(const UMeshAsset& Mesh, const FMeshSlot& Slot)
{
    std::vector<FSortedTriangle> Triangles(Slot.IndexCount / 3);
    const uint32* Index = Mesh.Indices.data() + Slot.FirstIndex;
    for (FSortedTriangle& Triangle : Triangles)
    {
        for (uint32& Corner : Triangle.Indices)
        {
            Corner = *Index++;
            const auto& [X, Y, Z] = Mesh.Vertices[Corner].Position;
            Triangle.Bounds += FVector(X, Y, Z);
        }
    }
    return Triangles;
}

// Halves the triangles across their longest side until the pieces are small enough.
void Split(std::span<FSortedTriangle> Triangles, size_t MaxTriangles, const auto& AddCluster)
{
    FBox Bounds;
    for (const FSortedTriangle& Triangle : Triangles)
        Bounds += Triangle.Bounds;
    if (Triangles.size() <= MaxTriangles)
        return AddCluster(Triangles, Bounds);

    const FVector Size = Bounds.GetSize();
    const int32 Axis = Size.X == Size.GetMax() ? 0 : Size.Y == Size.GetMax() ? 1 : 2;
    // Halving by number rather than by position makes sure that each step shrinks the pieces, even
    // where all centres coincide. With a limit of 128, 300 triangles become 150 and 150, then four
    // clusters of 75.
    const size_t Half = Triangles.size() / 2;
    // Only the side of the middle matters, not the order within a half, so a full sort would be
    // wasted work.
    std::ranges::nth_element(Triangles, Triangles.begin() + Half, {},
                             [Axis](const FSortedTriangle& Triangle) { return Triangle.Bounds.GetCenter()[Axis]; });
    Split(Triangles.first(Half), MaxTriangles, AddCluster);
    Split(Triangles.subspan(Half), MaxTriangles, AddCluster);
}

// Leaves the buffer bound, which the attribute calls that follow rely on.
template <class T>
void Upload(GLenum Target, GLuint Buffer, const std::vector<T>& Elements)
{
    glBindBuffer(Target, Buffer);
    glBufferData(Target, Elements.size() * sizeof(T), Elements.data(), GL_STATIC_DRAW);
}

// What a shader reads of a vertex, bit for bit.
struct FVertexKey
{
    std::array<uint32, 10> Bits;

    // Comparing bits and not values keeps equality in step with the hash, which reads the same
    // bytes. Zero and minus zero therefore count as different, which costs a vertex at most.
    explicit FVertexKey(const FMeshVertex& Vertex)
        : Bits(std::bit_cast<std::array<uint32, 10>>(
              std::array{Vertex.Position.X, Vertex.Position.Y, Vertex.Position.Z, Vertex.Normal.X, Vertex.Normal.Y,
                         Vertex.Normal.Z, Vertex.Color.R, Vertex.Color.G, Vertex.Color.B, Vertex.Color.A}))
    {
    }
    bool operator==(const FVertexKey&) const = default;
};

struct FVertexKeyHash
{
    size_t operator()(const FVertexKey& Key) const
    {
        return std::hash<std::string_view>()({reinterpret_cast<const char*>(Key.Bits.data()), sizeof(Key.Bits)});
    }
};

// Corners that are alike become one vertex, numbered in the order in which the triangles first use them: a software
// rasteriser then transforms a shared corner once for all its triangles.
std::vector<FMeshVertex> ShareCorners(const std::vector<FMeshVertex>& Vertices, std::vector<uint32>& Indices)
{
    std::vector<FMeshVertex> Shared;
    std::unordered_map<FVertexKey, uint32, FVertexKeyHash> Numbers;
    for (uint32& Index : Indices)
    {
        // Num(Shared) is the number that a new vertex will get, and a known one keeps its old
        // number. Indices 7, 9, 7 become 0, 1, 0 if vertices 7 and 9 differ. Vertices that no
        // index uses are left out.
        const auto [Found, bNew] = Numbers.try_emplace(FVertexKey(Vertices[Index]), Num(Shared));
        if (bNew)
            Shared.push_back(Vertices[Index]);
        Index = Found->second;
    }
    return Shared;
}
} // namespace

FGpuMesh::FGpuMesh(const UMeshAsset& Mesh, bool bSkinned)
{
    // Bound first, because the vertex array records the attributes and the index buffer that are
    // set while it is bound.
    glBindVertexArray(VertexArray);
    // Sorting comes before ShareCorners, which numbers the vertices in the sorted order. The
    // clusters count places in the index list and not vertices, so the new numbers leave them
    // valid. A skinned mesh stays in one piece per slot, as bounds taken from its unposed vertices
    // would not follow the bones.
    std::vector<uint32> Indices = SortIndices(Mesh, !bSkinned && Mesh.Bounds.GetSize().GetMax() > MinSplitSizeCm);
    // A skinned vertex is more than what the key holds.
    UploadVertices(bSkinned ? Mesh.Vertices : ShareCorners(Mesh.Vertices, Indices));
    if (bSkinned)
        UploadSkin(Mesh);
    Upload(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer, Indices);
}

void FGpuMesh::UploadVertices(const std::vector<FMeshVertex>& Vertices) const
{
    Upload(GL_ARRAY_BUFFER, VertexBuffer, Vertices);
    DescribeFloatAttribute(0, 3, sizeof(FMeshVertex), offsetof(FMeshVertex, Position));
    DescribeFloatAttribute(1, 3, sizeof(FMeshVertex), offsetof(FMeshVertex, Normal));
    DescribeFloatAttribute(2, 4, sizeof(FMeshVertex), offsetof(FMeshVertex, Color));
}

void FGpuMesh::UploadSkin(const UMeshAsset& Mesh)
{
    // With bSkinned set, the mesh must really be a USkeletalMesh, since the cast does not check.
    // Skin entries pair with vertices by position.
    const std::vector<FSkinWeights>& Skin = static_cast<const USkeletalMesh&>(Mesh).Skin;
    // Looks at the last two places only, so a vertex with weights in places 0 and 2 counts as
    // having more than two bones.
    bTwoBonesAtMost = std::ranges::all_of(
        Skin, [](const FSkinWeights& Weights) { return Weights.Weights[2] == 0 && Weights.Weights[3] == 0; });
    Upload(GL_ARRAY_BUFFER, SkinBuffer, Skin);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 4, GL_UNSIGNED_BYTE, sizeof(FSkinWeights), nullptr);
    DescribeFloatAttribute(4, 4, sizeof(FSkinWeights), offsetof(FSkinWeights, Weights));
}

std::vector<uint32> FGpuMesh::SortIndices(const UMeshAsset& Mesh, bool bSplit)
{
    std::vector<uint32> Indices;
    for (const FMeshSlot& Slot : Mesh.Slots)
    {
        std::vector<FCluster>& Clusters = ClustersBySlot.emplace_back();
        std::vector<FSortedTriangle> Triangles = GatherTriangles(Mesh, Slot);
        // A limit equal to the slot's size makes Split return at once with a single cluster, even
        // for an empty slot.
        const size_t MaxTriangles = bSplit ? MaxClusterTriangles : Triangles.size();
        Split(Triangles, MaxTriangles, [&](std::span<FSortedTriangle> Piece, const FBox& Bounds) {
            Clusters.push_back({static_cast<uint32>(Indices.size()), static_cast<uint32>(Piece.size() * 3), Bounds});
            for (const FSortedTriangle& Triangle : Piece)
                Indices.insert(Indices.end(), Triangle.Indices.begin(), Triangle.Indices.end());
        });
    }
    return Indices;
}

void FGpuMesh::Draw(const FMeshDraw& Draw, const FDrawFilter& Filter, const FVector& Eye, FRenderStats& Stats) const
{
    const std::vector<FCluster>& Clusters = ClustersBySlot[Draw.Slot];
    // Only a lit surface stays where its vertices say; the other shadings move them about.
    static const FName Lit = "Lit";
    // Without culling, each cluster is given the bounds of the whole draw, so they all pass or
    // fail the distance test together and the view is not tested here.
    const bool bCull = Clusters.size() > 1 && Draw.Material->Shading == Lit && !Draw.bFirstPerson;

    std::vector<std::pair<double, const FCluster*>> Shown;
    for (const FCluster& Cluster : Clusters)
    {
        const FBox Bounds = bCull ? Draw.Transform.TransformBox(Cluster.Bounds) : Draw.Bounds;
        const double Distance = FVector::Dist(Bounds.GetClosestPointTo(Eye), Eye);
        // The near limit is included and the far one is not, so two passes whose ranges meet at
        // 500 do not both draw a cluster at exactly 500.
        if (Distance >= Filter.MinDistanceCm && Distance < Filter.MaxDistanceCm &&
            (!bCull || Filter.Frustum.Intersects(Bounds)))
            Shown.emplace_back(Distance, &Cluster);
    }
    if (Shown.empty())
        return;
    // Near clusters first lets the depth test reject what they hide. Equal distances fall back on
    // the pointers, which keeps the clusters in index order.
    std::ranges::sort(Shown);

    std::vector<GLsizei> Counts;
    std::vector<const void*> Offsets;
    for (const auto& [Distance, Cluster] : Shown)
    {
        Counts.push_back(Cluster->IndexCount);
        // With an index buffer bound, GL takes this pointer as an offset in bytes, not as an
        // address.
        Offsets.push_back(reinterpret_cast<const void*>(Cluster->FirstIndex * sizeof(uint32)));
        Stats.Triangles += Cluster->IndexCount / 3;
    }
    glBindVertexArray(VertexArray);
    glMultiDrawElements(GL_TRIANGLES, Counts.data(), GL_UNSIGNED_INT, Offsets.data(), Num(Counts));
    ++Stats.DrawCalls;
}

EMeshDetail ChooseMeshDetail(double LargestCellCm)
{
    // Starts at Far, so Shadow is never chosen here. For 10 cm, the grids of 18 and 13 are too
    // wide and the one of 9 fits, which gives Distant; below 2 cm the figure stays whole.
    int32 Level = static_cast<int32>(EMeshDetail::Far);
    while (Level > 0 && CellsCm[Level] > LargestCellCm)
        --Level;
    return static_cast<EMeshDetail>(Level);
}

const FGpuMesh& FGpuMeshCache::Get(const FMeshDraw& Draw, EMeshDetail Detail)
{
    const bool bSkinned = Draw.BoneCount > 0;
    FEntry& Entry = Entries.try_emplace(Draw.Mesh.get(), Draw.Mesh).first->second;
    // Meshes without bones share place 0 whatever detail is asked for, so they are uploaded once.
    std::unique_ptr<FGpuMesh>& Level = Entry.Levels[bSkinned ? static_cast<size_t>(Detail) : 0];
    if (Level)
        return *Level;

    if (!bSkinned || Detail == EMeshDetail::Whole)
        return *(Level = std::make_unique<FGpuMesh>(*Draw.Mesh, bSkinned));
    // Needed only until its buffers are filled, because FGpuMesh keeps no reference to the mesh it
    // is built from.
    const USkeletalMesh Coarse =
        MakeCoarseMesh(static_cast<const USkeletalMesh&>(*Draw.Mesh), CellsCm[static_cast<size_t>(Detail)],
                       CreasesDegrees[static_cast<size_t>(Detail)]);
    return *(Level = std::make_unique<FGpuMesh>(Coarse, true));
}

void FGpuMeshCache::Trim()
{
    // A count of 1 is the cache's own reference. References that Get returned for such a mesh end
    // here, so none may be held across a Trim.
    std::erase_if(Entries, [](const auto& Entry) { return Entry.second.Source.use_count() == 1; });
}
