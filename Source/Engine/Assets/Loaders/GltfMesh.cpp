/*
 * Decodes a binary glTF into a static or a skeletal mesh. Both walk the nodes parents first and
 * hand primitives to an FMeshReader, which appends vertices at once but holds indices back, sorted
 * by material, until Finish writes them with their slots. Finish therefore has to run once, after
 * the last Add. A static mesh has each node's scene transform baked into its vertices. A skeletal
 * mesh keeps vertices unplaced, and needs its skeleton first, because skin weights are translated
 * from joints to bones.
 */
#include "Engine/Assets/Loaders/Gltf.h"
#include "Engine/Assets/PhysicsAsset.h"
#include "Engine/Assets/SkeletalMesh.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace AssetLoaders
{
namespace
{
FLinearColor ToColor(std::vector<double> Factors)
{
    // Missing numbers become 1, so an emissive factor of {0.5, 0, 0} gets alpha 1.
    Factors.resize(4, 1);
    return FLinearColor(Factors[0], Factors[1], Factors[2], Factors[3]);
}

FMeshSlot MakeSlot(const FGltfFile& File, int MaterialIndex)
{
    FMeshSlot Slot;
    // A primitive without a material has index -1 and gets a default slot.
    if (MaterialIndex < 0)
        return Slot;
    const tinygltf::Material& Source = File.At(File.Model.materials, MaterialIndex);
    const tinygltf::PbrMetallicRoughness& Surface = Source.pbrMetallicRoughness;
    Slot.Name = FName(Source.name);
    // A material that is named by the path of a material asset stands for that asset.
    if (const UMaterial* Asset = Source.name.starts_with('/') ? LoadAsset<UMaterial>(Source.name) : nullptr)
    {
        Slot.Material = *Asset;
        return Slot;
    }
    // Also reached when the name is a path whose asset does not load; the file's own factors are
    // used then.
    Slot.Material.SetPathName(Source.name);
    Slot.Material.Scalars = {{"Roughness", Surface.roughnessFactor}, {"Metallic", Surface.metallicFactor}};
    Slot.Material.Vectors = {{"Color", ToColor(Surface.baseColorFactor)}};
    if (!Source.emissiveFactor.empty())
        Slot.Material.Vectors.emplace_back("Emissive", ToColor(Source.emissiveFactor));
    return Slot;
}

// Gathers the primitives of all nodes into one mesh with one slot per material.
class FMeshReader
{
public:
    FMeshReader(const FGltfFile& InFile, UMeshAsset& InMesh) : File(InFile), Mesh(InMesh) {}

    // Returns the number of vertices added.
    size_t Add(const tinygltf::Primitive& Primitive, const FTransform& Placement)
    {
        Require(Primitive.mode == TINYGLTF_MODE_TRIANGLES && Primitive.attributes.contains("POSITION"),
                "a primitive is not a list of triangles");
        // The file counts vertices from 0 in each primitive, so First is added to its indices:
        // corner 5 of a primitive that starts at vertex 100 becomes 105.
        const size_t First = Mesh.Vertices.size();
        AddVertices(Primitive, Placement);
        const size_t Count = Mesh.Vertices.size() - First;
        AddIndices(Primitive, First, Count);
        return Count;
    }

    void Finish()
    {
        Require(!Mesh.Vertices.empty(), "it holds no mesh");
        // The map is ordered, so slots come by ascending material index, with -1 for no material
        // in front. Two materials with 6 and 9 indices get slots that start at 0 and 6.
        for (const auto& [Material, Indices] : IndicesByMaterial)
        {
            FMeshSlot& Slot = Mesh.Slots.emplace_back(MakeSlot(File, Material));
            Slot.FirstIndex = static_cast<uint32>(Mesh.Indices.size());
            Slot.IndexCount = static_cast<uint32>(Indices.size());
            Mesh.Indices.insert(Mesh.Indices.end(), Indices.begin(), Indices.end());
        }
    }

    // Empty when the primitive lacks it.
    std::vector<float> Attribute(const tinygltf::Primitive& Primitive, const char* Name, int Width, size_t Count) const
    {
        const auto Found = Primitive.attributes.find(Name);
        if (Found == Primitive.attributes.end())
            return {};
        std::vector<float> Values = File.Read(Found->second, Width);
        // Count is the number of positions. Without this check a shorter attribute would be read
        // past its end.
        Require(Values.size() == Count * Width, "a primitive's attributes differ in length");
        return Values;
    }

private:
    void AddVertices(const tinygltf::Primitive& Primitive, const FTransform& Placement)
    {
        const std::vector<float> Positions = File.Read(Primitive.attributes.at("POSITION"), 3);
        const size_t Count = Positions.size() / 3;
        const std::vector<float> Normals = Attribute(Primitive, "NORMAL", 3, Count);
        const std::vector<float> Colors = Attribute(Primitive, "COLOR_0", 4, Count);
        const std::vector<float> UVs = Attribute(Primitive, "TEXCOORD_0", 2, Count);
        Require(!Normals.empty(), "a primitive has no normals");

        // Scaling a normal by the cofactors keeps it square to a surface that is stretched unevenly.
        const FVector Scale = Placement.Scale;
        // With a scale of (2, 1, 1) the factors are (1, 2, 2). A slope along (1, -1, 0) becomes
        // (2, -1, 0), and its normal (1, 1, 0) becomes (1, 2, 0), still at a right angle.
        const FVector NormalScale(Scale.Y * Scale.Z, Scale.X * Scale.Z, Scale.X * Scale.Y);
        for (size_t Index = 0; Index < Count; ++Index)
        {
            FMeshVertex& Vertex = Mesh.Vertices.emplace_back();
            const FVector Position = Placement.TransformPosition(File.ToLocation(&Positions[Index * 3]));
            // Scaling comes before the rotation, since the factors belong to the node's own axes.
            const FVector Normal = Placement.Rotation.RotateVector(File.ToAxes(&Normals[Index * 3]) * NormalScale);
            Vertex.Position = FVector3f(Position);
            Vertex.Normal = FVector3f(Normal.GetSafeNormal());
            // Without colours or UVs the vertex keeps its default values.
            if (!Colors.empty())
                Vertex.Color = {Colors[Index * 4], Colors[Index * 4 + 1], Colors[Index * 4 + 2], Colors[Index * 4 + 3]};
            if (!UVs.empty())
                std::copy_n(&UVs[Index * 2], 2, Vertex.UV.begin());
            Mesh.Bounds += Position;
        }
    }

    void AddIndices(const tinygltf::Primitive& Primitive, size_t FirstVertex, size_t VertexCount)
    {
        // Without an index list the vertices are taken in order, three to a triangle: 0, 1, 2,
        // then 3, 4, 5.
        std::vector<float> Corners(VertexCount);
        if (Primitive.indices >= 0)
            Corners = File.Read(Primitive.indices, 1);
        else
            std::iota(Corners.begin(), Corners.end(), 0.f);
        Require(Corners.size() % 3 == 0, "a triangle lacks a corner");

        std::vector<uint32>& Indices = IndicesByMaterial[Primitive.material];
        // The order of corners is kept. Swapping Y and Z mirrors the triangles, which gives the
        // file's counter-clockwise fronts the same winding as the built-in shapes, as long as the
        // placement does not mirror them again.
        for (const float Corner : Corners)
        {
            Require(Corner >= 0 && Corner < VertexCount, "a triangle names a vertex that is not there");
            Indices.push_back(static_cast<uint32>(FirstVertex) + static_cast<uint32>(Corner));
        }
    }

    // Both are references, so the file and the mesh must outlive the reader.
    const FGltfFile& File;
    UMeshAsset& Mesh;
    // Indices into the whole mesh, by the file's material index.
    std::map<int, std::vector<uint32>> IndicesByMaterial;
};

bool IsSocket(const tinygltf::Node& Node)
{
    // The last joint of a chain can pass this test too, so the skeletal decoder also checks that
    // the node became no bone.
    return Node.mesh < 0 && Node.children.empty() && !Node.name.empty();
}

// The joints, and whatever other nodes move them. Returns each node's bone, or -1.
std::vector<int32> ReadSkeleton(const FGltfFile& File, const tinygltf::Skin& Skin, FSkeleton& Skeleton)
{
    std::vector<bool> IsJoint(File.Parents.size()), CarriesJoint(File.Parents.size());
    for (const int Joint : Skin.joints)
    {
        // Marks the joint and all its ancestors. At checks the joint's index here, before IsJoint
        // is written with it.
        for (int Node = File.At(File.Parents, Joint); Node >= 0; Node = File.Parents[Node])
            CarriesJoint[Node] = true;
        IsJoint[Joint] = true;
    }

    std::vector<int32> BoneOfNode(File.Parents.size(), -1);
    // Parents come first in NodeOrder, so a parent's bone is known when its child asks for it.
    for (const int Node : File.NodeOrder)
    {
        const int32 Parent = File.Parents[Node] < 0 ? -1 : BoneOfNode[File.Parents[Node]];
        const FTransform Local = File.GetLocalTransform(Node);
        // Ancestors at the top that do not move anything are skipped, but below the first bone
        // every carrier becomes one, so the chain has no gaps. An identity root above the hips
        // leaves the hips as bone 0; a scaled root becomes bone 0 itself, with the hips as its
        // child.
        if (IsJoint[Node] || (CarriesJoint[Node] && (Parent >= 0 || Local != FTransform::Identity)))
            BoneOfNode[Node] = Skeleton.AddBone(FName(File.Model.nodes[Node].name), Parent, Local);
    }
    Require(Skeleton.Num() > 0 && Skeleton.Num() <= FSkeleton::MaxBones, "it has no bones, or too many");
    return BoneOfNode;
}

void ReadBindPose(const FGltfFile& File, const tinygltf::Skin& Skin, const std::vector<int32>& BoneOfNode,
                  USkeletalMesh& Mesh)
{
    // Bones that are not joints of the skin keep the default transform, as do all bones when the
    // file has no bind matrices.
    Mesh.InverseBindPose.resize(Mesh.Skeleton.Num());
    if (Skin.inverseBindMatrices < 0)
        return;
    const std::vector<float> Matrices = File.Read(Skin.inverseBindMatrices, 16);
    Require(Matrices.size() >= Skin.joints.size() * 16, "a joint has no bind matrix");
    // Matrices are in the order of the skin's joints, while the mesh wants them by bone. Each
    // joint has a bone, so the index is not -1.
    for (size_t Joint = 0; Joint < Skin.joints.size(); ++Joint)
        Mesh.InverseBindPose[BoneOfNode[Skin.joints[Joint]]] = File.ToTransform(&Matrices[Joint * 16]);
}

FSkinWeights MakeWeights(const float* Joints, const float* Weights, const tinygltf::Skin& Skin,
                         const std::vector<int32>& BoneOfNode)
{
    FSkinWeights Result;
    const float Total = Weights[0] + Weights[1] + Weights[2] + Weights[3];
    // The total is a divisor below. Weights of 2, 1, 1 and 0 become 0.5, 0.25, 0.25 and 0.
    Require(Total > 0, "a vertex has no weight");
    for (int Index = 0; Index < 4; ++Index)
    {
        // The range is checked before the cast, because a negative float has no valid unsigned
        // value. This holds for joints of weight 0 as well.
        Require(Joints[Index] >= 0 && Joints[Index] < Skin.joints.size(), "a vertex names a joint that is not there");
        // The cast needs bone numbers up to 255, so FSkeleton::MaxBones must not exceed 256.
        Result.Bones[Index] = static_cast<uint8>(BoneOfNode[Skin.joints[static_cast<size_t>(Joints[Index])]]);
        Result.Weights[Index] = Weights[Index] / Total;
    }
    return Result;
}

const UPhysicsAsset* FindPhysicsAsset(const FGltfFile& File, const std::string& MeshPath)
{
    // The first scene that names an asset decides; when that asset does not load, the result is
    // null and the default name is not tried.
    for (const tinygltf::Scene& Scene : File.Model.scenes)
        if (Scene.extras.Has("physicsAsset") && Scene.extras.Get("physicsAsset").IsString())
            return LoadAsset<UPhysicsAsset>(Scene.extras.Get("physicsAsset").Get<std::string>());
    // "/Game/Art/SK_Soldier.SK_Soldier" leads to "/Game/Art/SK_Soldier_PhysicsAsset".
    return LoadAsset<UPhysicsAsset>(MeshPath.substr(0, MeshPath.rfind('.')) + "_PhysicsAsset");
}
} // namespace

void Decode(std::string_view Bytes, UStaticMesh& Mesh)
{
    const FGltfFile File(Bytes);
    FMeshReader Reader(File, Mesh);
    for (const int NodeIndex : File.NodeOrder)
    {
        const tinygltf::Node& Node = File.Model.nodes[NodeIndex];
        // There are no bones here, so the socket's bone is -1 and its transform is relative to the
        // whole scene.
        if (IsSocket(Node))
            Mesh.Sockets.push_back({FName(Node.name), -1, File.GetSceneTransform(NodeIndex)});
        else if (Node.mesh >= 0)
            for (const tinygltf::Primitive& Primitive : File.At(File.Model.meshes, Node.mesh).primitives)
                Reader.Add(Primitive, File.GetSceneTransform(NodeIndex));
    }
    Reader.Finish();
}

void Decode(std::string_view Bytes, USkeletalMesh& Mesh)
{
    const FGltfFile File(Bytes);
    Require(!File.Model.skins.empty(), "it holds no skin");
    const tinygltf::Skin& Skin = File.Model.skins.front();
    const std::vector<int32> BoneOfNode = ReadSkeleton(File, Skin, Mesh.Skeleton);
    ReadBindPose(File, Skin, BoneOfNode, Mesh);

    FMeshReader Reader(File, Mesh);
    const auto AddSkinned = [&](const tinygltf::Primitive& Primitive) {
        // The node's own transform is left out, as glTF demands for skinned meshes: the bones
        // alone place them.
        const size_t Count = Reader.Add(Primitive, FTransform());
        const std::vector<float> Joints = Reader.Attribute(Primitive, "JOINTS_0", 4, Count);
        const std::vector<float> Weights = Reader.Attribute(Primitive, "WEIGHTS_0", 4, Count);
        Require(!Joints.empty() && !Weights.empty(), "a primitive has no skin weights");
        // One entry per vertex just added keeps Mesh.Skin in step with Mesh.Vertices.
        for (size_t Vertex = 0; Vertex < Count; ++Vertex)
            Mesh.Skin.push_back(MakeWeights(&Joints[Vertex * 4], &Weights[Vertex * 4], Skin, BoneOfNode));
    };
    for (const int NodeIndex : File.NodeOrder)
    {
        const tinygltf::Node& Node = File.Model.nodes[NodeIndex];
        const int32 ParentBone = File.Parents[NodeIndex] < 0 ? -1 : BoneOfNode[File.Parents[NodeIndex]];
        // Only the first skin was read, so meshes bound to another skin or to none are left out.
        if (Node.mesh >= 0 && Node.skin == 0)
            std::ranges::for_each(File.At(File.Model.meshes, Node.mesh).primitives, AddSkinned);
        else if (IsSocket(Node) && BoneOfNode[NodeIndex] < 0 && ParentBone >= 0)
            Mesh.Sockets.push_back({FName(Node.name), ParentBone, File.GetLocalTransform(NodeIndex)});
    }
    Reader.Finish();
    Mesh.PhysicsAsset = FindPhysicsAsset(File, Mesh.GetPathName());
}
} // namespace AssetLoaders
